/*
 * Turns one request line into one answer line: the line is parsed, its command is looked up in a
 * map, the arguments are checked against the registered list, and the handler's Json is wrapped as
 * the answer. The constructor fills that map through the group functions, so it is complete before
 * Handle can be called. A scene listener records the frame of the latest load, and SettleNewScene
 * compares it with the current frame.
 */
#include "hosts/headless/Automation.h"

#include "engine/Log.h"
#include "hosts/headless/Commands.h"
#include "hosts/headless/ScreenCapture.h"

namespace hosts {

Automation::Automation(FrameRunner& frames) : frames_(frames) {
    // The listener captures this, so the destructor has to remove it, or a later scene load would
    // call into a destroyed object.
    sceneListener_ = engine().scenes().sceneLoaded.AddListener(
        [this](const std::string&, engine::LoadSceneMode) { sceneLoadFrame_ = engine().time().frameCount; });
    RegisterCoreCommands(*this);
    RegisterQueryCommands(*this);
    RegisterInputCommands(*this);
    RegisterDeviceCommands(*this);
}

Automation::~Automation() { engine().scenes().sceneLoaded.RemoveListener(sceneListener_); }

void Automation::SettleNewScene() {
    // With a load recorded at frame 42, a frame runs while the count is still 42 and none once it
    // is 43. Zero stands for no load seen yet.
    if (sceneLoadFrame_ != 0 && engine().time().frameCount == sceneLoadFrame_) frames_.Frame();
}

void Automation::Register(const std::string& name, std::vector<std::string> arguments, Handler handler) {
    commands_[name] = {std::move(arguments), std::move(handler)};
}

std::vector<std::string> Automation::CommandNames() const {
    std::vector<std::string> names;
    for (auto& [name, command] : commands_) names.push_back(name);
    return names;
}

ScreenCapture& Automation::capture() {
    if (!capture_) capture_ = std::make_unique<ScreenCapture>();
    return *capture_;
}

bool Automation::quitRequested() const { return quit_ || frames_.engine().application().quitRequested(); }

std::string Automation::Handle(std::string_view line) {
    Json id;
    auto request = ParseRequest(line, id);
    if (!request) return ErrorAnswer(id, request.error());
    auto it = commands_.find(request.value().cmd);
    if (it == commands_.end()) {
        std::string known;
        for (auto& name : CommandNames()) known += (known.empty() ? "" : ", ") + name;
        return ErrorAnswer(id, "unknown cmd '" + request.value().cmd + "' (known: " + known + ")");
    }
    Arguments arguments(request.value().cmd, std::move(request.value().arguments));
    try {
        // Checked before the handler runs, so a request with a misspelt argument is refused before
        // the command has changed anything.
        arguments.Only(it->second.arguments);
        return OkAnswer(id, it->second.handler(arguments));
    } catch (const CommandError& e) {
        return ErrorAnswer(id, e.what());
    } catch (const std::exception& e) {
        // A fault inside a command must not end the session: report it and keep serving.
        engine::Log::Error("automation " + arguments.cmd() + " failed: " + e.what());
        return ErrorAnswer(id, arguments.cmd() + " failed: " + e.what());
    }
}

}  // namespace hosts
