/*
 * Fetches files over the network, keeps them in the cache and puts images on screen. Load tries
 * the cached file first and otherwise goes through Download, which starts the Downloading routine;
 * that hands the request to the UWRHandler and starts Watching beside it. Both share one Pending,
 * whose Finish passes the bytes to the callback or, when there is none, straight to SaveToLocal.
 * Save relies on that second way to fill the cache. Paths come from CachePath through Locate, so
 * lookups and writes agree on the place.
 */
#include "support/download/FileLoader.h"

#include <filesystem>
#include <span>
#include <system_error>

#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/ErrorHandler.h"
#include "net/Server.h"
#include "platform/camera/LoadTexture.h"
#include "shell/Scene.h"
#include "support/download/CachePath.h"

namespace korvane::main {
namespace {

namespace fs = std::filesystem;

engine::Result<CachePath::Location> Locate(const std::string& url) {
    return CachePath::Resolve(url, Server::baseUrl(),
                              engine::Engine::Get().application().persistentDataPath());
}

}  // namespace

// One download's outcome, reported exactly once: by the runner's answer, or by the watcher when the
// runner's request ended without one (its time limit).
struct FileLoader::Pending {
    std::string url;
    BytesCallback callback;
    std::string callerName;
    bool reported = false;

    // The first call settles the outcome and later ones do nothing. An answer that succeeds with
    // zero bytes counts as a failure, so it is recorded as one and no empty file is stored.
    void Finish(bool ok, const std::vector<uint8_t>& bytes) {
        if (reported) return;
        reported = true;
        bool success = ok && !bytes.empty();
        if (!success) {
            std::string message = ok ? "The download brought no bytes" : "The download failed";
            engine::Log::Debug(message);
            quil::ErrorHandler::Record(url, "Download Error", message, Scene::CurrentSceneName(), callerName);
        }
        // A callback takes over the bytes whole, saving included; they are stored from here only
        // when there is none.
        if (callback) {
            callback(success, success ? bytes : std::vector<uint8_t>{});
        } else if (success) {
            SaveToLocal(url, bytes);
        }
    }
};

engine::Ref<FileLoader>& FileLoader::Remembered() {
    static engine::Ref<FileLoader> instance;
    return instance;
}

FileLoader& FileLoader::Instance() {
    engine::Ref<FileLoader>& instance = Remembered();
    if (!instance) {
        auto& engine = engine::Engine::Get();
        FileLoader* found = engine.FindObjectOfType<FileLoader>();
        // Keeping a loader alive keeps its whole tree: one inside a screen would keep the screen.
        if (found && found->gameObject().root() != &found->gameObject()) found = nullptr;
        instance = found ? found : &engine::GameObject::Create("FileLoader").AddComponent<FileLoader>();
        engine.DontDestroyOnLoad(instance->gameObject());
    }
    return *instance;
}

bool FileLoader::GetLocalPath(const std::string& url, std::string& localPath, std::string& localDir) {
    auto location = Locate(url);
    if (!location) {
        engine::Log::Error("FileLoader: " + location.error());
        return false;
    }
    localPath = location.value().localPath;
    localDir = location.value().localDir;
    return true;
}

std::string FileLoader::CallerName(engine::GameObject* callerObject) {
    return callerObject ? callerObject->name() : "";
}

// An empty address ends here without a call to the callback. Otherwise the callback gets true once
// a file was read from disk; after a download it learns whether the bytes were saved, not whether
// they could be decoded.
void FileLoader::Load(const std::string& url, const engine::Ref<engine::ui::Image>& image,
                      LoadCallback callback) {
    if (url.empty()) return;
    auto report = [&callback](bool success) {
        if (callback) callback(success);
    };
    std::string localPath, localDir;
    if (!GetLocalPath(url, localPath, localDir)) return report(false);
    std::error_code ec;
    if (fs::is_regular_file(localPath, ec)) {
        auto contents = engine::ReadWholeFile(localPath);
        if (!contents) {
            engine::Log::Error("FileLoader: " + contents.error());
            return report(false);
        }
        const std::string& text = contents.value();
        LoadFromByteArray(std::vector<uint8_t>(text.begin(), text.end()), image.Get());
        return report(true);
    }
    Download(
        url,
        [url, image, callback](bool success, const std::vector<uint8_t>& bytes) {
            if (!success) {
                engine::Log::Debug("Failed to load image!");
                if (callback) callback(false);
                return;
            }
            // Shown before it is saved, so a failed write costs the cached copy but not the
            // picture.
            LoadFromByteArray(bytes, image.Get());
            bool saved = SaveToLocal(url, bytes);
            if (callback) callback(saved);
        },
        &gameObject());
}

engine::RoutineHandle FileLoader::Download(const std::string& fileUrl, BytesCallback callback,
                                           engine::GameObject* callerObject) {
    // The name is copied out now because the routine goes on in later frames, when the caller's
    // object may be gone.
    return StartRoutine(Downloading(fileUrl, std::move(callback), CallerName(callerObject)));
}

engine::RoutineHandle FileLoader::Save(const std::string& fileUrl, engine::GameObject* callerObject) {
    std::string localPath, localDir;
    // An empty handle means that nothing was started: the address was refused or its file is
    // already there.
    if (!GetLocalPath(fileUrl, localPath, localDir)) return {};
    std::error_code ec;
    if (fs::is_regular_file(localPath, ec)) return {};
    return Download(fileUrl, nullptr, callerObject);
}

// The parameters are taken by value because the routine outlives the call that started it;
// references could dangle after the first wait.
engine::Routine FileLoader::Downloading(std::string url, BytesCallback callback, std::string callerName) {
    co_await engine::NextFrame{};
    if (url.empty()) co_return;
    auto pending = std::make_shared<Pending>(Pending{url, std::move(callback), std::move(callerName)});
    UWRHandler* runner = UWRHandler::Instance();
    if (!runner) {
        pending->Finish(false, {});
        co_return;
    }
    engine::RoutineHandle request = runner->Upload(
        url, HttpMethod::GET, HttpForm{},
        BytesCallback([pending](bool ok, const std::vector<uint8_t>& bytes) { pending->Finish(ok, bytes); }),
        &gameObject(), true, true);
    StartRoutine(Watching(request, pending));
}

engine::Routine FileLoader::Watching(engine::RoutineHandle request, std::shared_ptr<Pending> pending) {
    co_await request;
    // Changes nothing when the runner has answered, since Finish ignores a second call; without an
    // answer, this is what tells the callback of the failure.
    pending->Finish(false, {});
}

// With no bytes, no image or undecodable data, the image keeps the sprite it has.
void FileLoader::LoadFromByteArray(const std::vector<uint8_t>& bytes, engine::ui::Image* image) {
    if (bytes.empty() || !image) return;
    auto texture = platform::LoadTexture(std::span<const uint8_t>(bytes.data(), bytes.size()));
    if (!texture) {
        engine::Log::Warning("FileLoader: " + texture.error());
        return;
    }
    engine::ui::Sprite sprite;
    sprite.texture = texture.value();
    sprite.pivot = {0.5f, 0.5f};
    sprite.pixelsPerUnit = kPixelsPerUnit;
    image->SetSprite(std::move(sprite));
}

bool FileLoader::SaveToLocal(const std::string& fileUrl, const std::vector<uint8_t>& bytes) {
    auto location = Locate(fileUrl);
    if (!location) {
        engine::Log::Error("FileLoader: " + location.error());
        return false;
    }
    if (location.value().isLocalFile) {
        engine::Log::Error("FileLoader: a local file is never overwritten by a download");
        return false;
    }
    std::error_code ec;
    // The error code is tested rather than the return value, which is also false when the folder
    // already exists.
    fs::create_directories(location.value().localDir, ec);
    if (ec) {
        engine::Log::Error("FileLoader: cannot create the cache folder: " + ec.message());
        return false;
    }
    std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Load and Save take any regular file at this path as complete, hence an atomic write instead
    // of a plain one.
    auto written = engine::WriteFileAtomically(location.value().localPath, contents);
    if (!written) {
        engine::Log::Error("FileLoader: cannot write the cache file: " + written.error());
        return false;
    }
    return true;
}

}  // namespace korvane::main
