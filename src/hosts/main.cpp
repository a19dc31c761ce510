// fieldsales: loads the settings, prepares the data directory and the debug log, builds the engine with the
// interface systems and the app's templates, loads the first scene and hands the engine to the window host
// or the headless host. Exit codes: 0 normal end, 1 the host could not start, 2 bad command line or settings.

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "account/LocalStorage.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/UiSystems.h"
#include "hosts/headless/CommandLine.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/sdl/SdlFontMetrics.h"
#include "hosts/sdl/WindowHost.h"
#include "net/Server.h"
#include "platform/Settings.h"
#include "platform/camera/LoadTexture.h"
#include "platform/camera/SourceCamera.h"
#include "platform/http/CurlHttp.h"
#include "platform/language/Language.h"
#include "platform/location/InstallLocation.h"
#include "platform/map/MapView.h"
#include "platform/map/TileDecoder.h"
#include "platform/map/UrlTileSource.h"
#include "platform/websocket/BeastWebSocket.h"
#include "shell/ScreenRequestUi.h"
#include "shell/startup/MenuMaintenance.h"
#include "templates/Registry.h"
#include "tracking/live/WSHandler.h"
#include "tracking/pathlog/MapsLogsPath.h"
#include "ui/PopupProbe.h"

namespace {

constexpr int kBadUsage = 2;

// The lowest level the log file takes. Debug lines carry personal data (answers, positions, channel texts),
// so a release build leaves them out unless the log_level setting asks for them.
engine::LogLevel FileLogLevel(const std::string& setting) {
    if (setting == "debug") return engine::LogLevel::Debug;
    if (setting == "warning") return engine::LogLevel::Warning;
    if (setting == "error") return engine::LogLevel::Error;
#ifdef NDEBUG
    return engine::LogLevel::Warning;
#else
    return engine::LogLevel::Debug;
#endif
}

// Creates the missing directories of `path`, each readable by the user only.
engine::Result<void> MakePrivateDirectory(const std::filesystem::path& path) {
    std::filesystem::path partial;
    for (const auto& part : path) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return engine::Error{"cannot create " + partial.string() + ": " + std::strerror(errno)};
    }
    if (!std::filesystem::is_directory(path)) return engine::Error{path.string() + " is not a directory"};
    return {};
}

// The back-end's address and credential. Without a readable credential the app still starts: requests then
// go without one and the back-end refuses them, which the screens report.
void ConfigureServer(const platform::Settings& settings) {
    auto credential = settings.ApiCredential();
    if (!credential) engine::Log::Warning(credential.error());
    auto regionalKey = settings.RegionalKey();
    if (!regionalKey) engine::Log::Warning(regionalKey.error());
    korvane::main::Server::Configure(
        {settings.baseUrl, credential.value_or(""), settings.regionalBase, regionalKey.value_or("")});
}

void ApplyApplicationInfo(engine::Engine& engine, const platform::Settings& settings) {
    engine::AppInfo& info = engine.application().info;
    info.productName = settings.productName;
    info.version = settings.version;
    info.packageId = settings.packageId;
    info.persistentDataPath = settings.dataDir;
    if (!settings.storeUrl.empty()) korvane::main::MenuMaintenance::storeUrl = settings.storeUrl;
}

// The automation's view of the app's one popup.
hosts::PopupState ReadPopup() {
    quil::ui::PopupSnapshot shown = quil::ui::ProbePopup();
    return {shown.shown, shown.title, shown.message, shown.notice, shown.buttons};
}

int RunHost(engine::Engine& engine, const hosts::CommandLine& line, const platform::Settings& settings) {
    if (!line.headless) {
        hosts::WindowOptions window;
        window.width = settings.windowSize.width;
        window.height = settings.windowSize.height;
        // The reference for measuring what resting saves: every frame drawn as if it had changed.
        const char* everyFrame = std::getenv("FIELDSALES_REDRAW_EVERY_FRAME");
        window.redrawEveryFrame = everyFrame && std::string(everyFrame) == "1";
        return hosts::WindowHost(engine, window).Run();
    }
    hosts::HeadlessOptions options;
    options.clock = line.clock;
    options.automation = line.automation;
    hosts::HeadlessHost host(engine, options);
    if (hosts::Automation* automation = host.automation()) {
        automation->hooks().popup = ReadPopup;
        automation->hooks().location = platform::PushLocation;
        if (auto* camera = engine.GetSystem<platform::SourceCamera>()) {
            automation->hooks().cameraFile = [camera](const std::string& file) {
                return camera->Supply(file);
            };
            automation->hooks().cameraCancel = [camera] { return camera->Cancel(); };
        }
    }
    return host.Run();
}

}  // namespace

int main(int argc, char** argv) try {
    std::string program = std::filesystem::path(argc > 0 ? argv[0] : "fieldsales").filename().string();
    auto line = hosts::CommandLine::Parse(argc, argv);
    if (!line) {
        std::cerr << program << ": " << line.error() << "\n(see " << program << " --help)\n";
        return kBadUsage;
    }
    if (line.value().help) {
        std::cout << hosts::CommandLine::Usage(program);
        return 0;
    }
    if (line.value().headless) hosts::HeadlessHost::InstallSignals();
    std::vector<const char*> settingsArgv;
    for (auto& arg : line.value().settingsArguments) settingsArgv.push_back(arg.c_str());
    auto settings = platform::Settings::Load(static_cast<int>(settingsArgv.size()), settingsArgv.data(),
                                             platform::Settings::CurrentEnvironment());
    if (!settings) {
        std::cerr << program << ": " << settings.error() << "\n";
        return kBadUsage;
    }
    const platform::Settings& s = settings.value();
    if (auto made = MakePrivateDirectory(s.dataDir); !made) {
        std::cerr << program << ": data_dir: " << made.error() << "\n";
        return kBadUsage;
    }
    engine::Log::SetFileLevel(FileLogLevel(s.logLevel));
    engine::Log::OpenFile((std::filesystem::path(s.dataDir) / "debug.log").string());
    engine::Log::Debug("fieldsales " + s.version + " starting with settings:\n" + s.Describe());

    if (line.value().headless) {
        // The window host installs the same metrics itself; headless, screenshots and layout must agree too.
        auto metrics = hosts::SdlFontMetrics::Create();
        if (metrics)
            engine::ui::FontMetrics::Set(std::move(metrics.value()));
        else
            engine::Log::Warning("no fonts, text is measured approximately and not drawn: " +
                                 metrics.error());
    }

    engine::Engine engine({(std::filesystem::path(s.dataDir) / "preferences.json").string()});
    ApplyApplicationInfo(engine, s);
    quil::LocalStorage::RemoveStaleTemporaryFiles();
    engine::ui::InstallUi(engine);
    engine.AddSystem<korvane::main::ScreenRequestUi>();
    if (auto language = platform::InstallLanguage(engine, s.language); !language) {
        std::cerr << program << ": language: " << language.error() << "\n";
        return kBadUsage;
    }
    engine.AddSystem<platform::CurlHttp>(platform::CurlHttpOptions{s.caFile});
    engine.AddSystem<platform::BeastWebSocket>(platform::BeastWebSocketOptions{s.caFile});
    korvane::main::WSHandler::Configure(s.liveHost);
    korvane::main::MapsLogsPath::Configure({s.supportEmail, s.productPage});
    engine.AddSystem<platform::SourceCamera>(s.cameraSource);
    platform::InstallLocation(engine, s.locationSource);
    platform::MapView::SetDefaultTileSource(s.mapTiles);
    platform::UrlTileSource::Configure({s.UserAgent(), static_cast<uint64_t>(s.mapTileCacheMb) << 20});
    platform::TileDecoder::Install(platform::LoadTexture);
    ConfigureServer(s);
    templates::RegisterAll();
    if (!engine.scenes().LoadScene(line.value().scene)) {
        std::cerr << program << ": no scene named " << line.value().scene << "\n";
        return kBadUsage;
    }
    int code = RunHost(engine, line.value(), s);
    engine::Log::Debug("fieldsales exits with " + std::to_string(code));
    return code;
} catch (const std::exception& e) {
    // Nothing is meant to escape the hosts: one that does is logged, where an abort would say nothing.
    engine::Log::Error(std::string("fieldsales stops on an unexpected error: ") + e.what());
    return EXIT_FAILURE;
}
