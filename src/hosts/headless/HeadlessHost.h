#pragma once
// The headless host: runs the engine without a display. Without automation it runs the real clock until the
// app quits or the process gets SIGINT or SIGTERM. With automation it serves the JSON-lines protocol on
// stdin/stdout (answers only on stdout; logs go to stderr): on the virtual clock frames run only when a
// command runs them, on the real clock frames keep running between requests. The end of stdin, `quit` and an
// app quit end the run with exit code 0. Run starts with one frame, which loads the first scene.

#include <memory>

#include "engine/Engine.h"
#include "hosts/headless/Automation.h"
#include "hosts/headless/ClockMode.h"
#include "hosts/headless/FrameRunner.h"
#include "hosts/headless/WallClock.h"

namespace hosts {

struct HeadlessOptions {
    ClockMode clock = ClockMode::Real;
    bool automation = false;
    engine::Vector2 screenSize{1080, 2400};  // the phone's screen, as the window host lays out for
    int inputFd = 0;
    int outputFd = 1;
};

class HeadlessHost {
public:
    HeadlessHost(engine::Engine& engine, HeadlessOptions options);
    ~HeadlessHost();

    // Null without automation. The host wiring fills in its hooks before Run.
    Automation* automation() { return automation_.get(); }

    // Returns the process exit code.
    int Run();

    // SIGINT and SIGTERM end the run between frames; the host calls it as the process starts, so that a
    // signal during start-up also ends the run cleanly.
    static void InstallSignals();

private:
    int RunFrames();
    int Serve();
    bool Send(const std::string& answer);

    HeadlessOptions options_;
    SteadyWallClock clock_;
    FrameRunner frames_;                      // uses clock_
    std::unique_ptr<Automation> automation_;  // uses frames_
};

}  // namespace hosts
