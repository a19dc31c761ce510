#pragma once
// The automation protocol's dispatcher: it reads one request line, runs the command against the engine (which
// may run frames through the FrameRunner) and returns the one answer line. Commands are registered by name
// with the arguments they take; every failure, from unreadable JSON to a command that cannot be carried out,
// becomes an error answer and never escapes. See docs/automation.md for the commands.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "hosts/headless/Arguments.h"
#include "hosts/headless/AutomationHooks.h"
#include "hosts/headless/FrameRunner.h"
#include "hosts/headless/Protocol.h"

namespace hosts {

class ScreenCapture;

class Automation {
public:
    using Handler = std::function<Json(const Arguments&)>;

    // Registers every command of the protocol.
    explicit Automation(FrameRunner& frames);
    ~Automation();
    Automation(const Automation&) = delete;
    Automation& operator=(const Automation&) = delete;

    // One answer for one request line, without the line break.
    std::string Handle(std::string_view line);

    // `arguments` lists what the command accepts; anything else in the request is an error.
    void Register(const std::string& name, std::vector<std::string> arguments, Handler handler);
    std::vector<std::string> CommandNames() const;

    engine::Engine& engine() { return frames_.engine(); }
    FrameRunner& frames() { return frames_; }
    AutomationHooks& hooks() { return hooks_; }
    ScreenCapture& capture();
    // The popup as the popup hook reports it; none shown while no hook is set.
    PopupState popup() const { return hooks_.popup ? hooks_.popup() : PopupState{}; }

    // A scene is started and laid out only in the frame after the one that loaded it, so a command that looks
    // at the screen or acts on it as a person would (find, text, tree, popup, tap, type, screenshot) first
    // runs that frame when it has not run yet.
    void SettleNewScene();

    // Set by `quit`, or when the app asked to quit; the host exits after sending the answer.
    bool quitRequested() const;
    void RequestQuit() { quit_ = true; }

private:
    struct Command {
        std::vector<std::string> arguments;
        Handler handler;
    };

    FrameRunner& frames_;
    AutomationHooks hooks_;
    std::map<std::string, Command> commands_;
    std::unique_ptr<ScreenCapture> capture_;  // made on the first screenshot
    engine::Event<const std::string&, engine::LoadSceneMode>::ListenerId sceneListener_ = 0;
    uint64_t sceneLoadFrame_ = 0;  // the engine frame that loaded the current scene
    bool quit_ = false;
};

}  // namespace hosts
