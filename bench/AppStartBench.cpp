// Start-up of the real binary, headless on the automation protocol: from the fork to the splash screen's
// first frame drawn. The driver asks for the scene and a screenshot as soon as the process exists; the
// scene's answer comes after the first frame has run (the first scene loaded), the screenshot's after that
// scene was started, laid out and drawn, and saved as a PNG. The save, which the app logs, is taken off, so
// the figure ends where the frame was drawn. References in the same iterations: the same binary printing
// its --help (loading, linking and static set-up, no engine) and /bin/true (what any process start costs).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "AppDriver.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Fork to exit of a process that needs no input; -1 when it did not end cleanly.
double RunToExit(bench::AppDriver& driver, const std::vector<std::string>& arguments,
                 const std::string& program) {
    auto t0 = Clock::now();
    if (!driver.Start(arguments, program)) return -1;
    while (driver.child().ReadLine(std::chrono::seconds(10))) {
    }
    if (driver.child().WaitForExit(std::chrono::seconds(10)) != 0) return -1;
    return Ms(Clock::now() - t0);
}

// What the app logged about its last screenshot: the time it took to draw and to save, in ms.
bool ScreenshotTimes(bench::AppDriver& driver, double& drawMs, double& saveMs) {
    auto log = driver.Command({{"cmd", "log"}, {"count", 50}});
    if (!log) return false;
    for (auto it = log->rbegin(); it != log->rend(); ++it) {
        std::string text = it->value("text", "");
        if (std::sscanf(text.c_str(), "screenshot: drawn in %lf ms, saved in %lf ms", &drawMs, &saveMs) == 2)
            return true;
    }
    return false;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    bench::AppDriver driver;
    if (!driver.ok()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::string shot = driver.directory() + "/first-frame.png";
    // One untimed start creates the data directory and brings the binary and its libraries into the page
    // cache, so every timed start is a second start, as on a phone.
    if (!driver.StartAutomation() || !driver.Quit()) {
        state.SkipWithError(("the app did not start: " + driver.error()).c_str());
        return;
    }

    double firstFrameMs = 0, sceneMs = 0, answerMs = 0, drawMs = 0, saveMs = 0, helpMs = 0, trueMs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        bool written = driver.StartAutomation() && driver.Write({{"id", 1}, {"cmd", "scene"}}) &&
                       driver.Write({{"id", 2}, {"cmd", "screenshot"}, {"file", shot}});
        auto scene = written ? driver.Read() : std::nullopt;
        auto t1 = Clock::now();
        auto screenshot = scene ? driver.Read() : std::nullopt;
        auto t2 = Clock::now();
        double draw = 0, save = 0;
        if (!screenshot || !ScreenshotTimes(driver, draw, save)) {
            state.SkipWithError(("no first frame: " + driver.error()).c_str());
            break;
        }
        if (scene->value("result", "") != "SplashScreen") {
            state.SkipWithError(("the first scene is " + scene->dump()).c_str());
            break;
        }
        if (driver.Quit() != 0) {
            state.SkipWithError(("the app did not quit cleanly: " + driver.error()).c_str());
            break;
        }
        double frame = Ms(t2 - t0) - save;
        double help = RunToExit(driver, {"--help"}, FIELDSALES_BINARY);
        double bare = RunToExit(driver, {}, "/bin/true");
        if (help < 0 || bare < 0) {
            state.SkipWithError("a reference process did not run to a clean exit");
            break;
        }
        state.SetIterationTime(frame / 1e3);
        firstFrameMs += frame;
        sceneMs += Ms(t1 - t0);
        answerMs += Ms(t2 - t0);
        drawMs += draw;
        saveMs += save;
        helpMs += help;
        trueMs += bare;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = firstFrameMs / n;
    state.counters["first_scene_loaded_ms"] = sceneMs / n;
    state.counters["screenshot_answer_ms"] = answerMs / n;
    state.counters["draw_ms"] = drawMs / n;
    state.counters["png_save_ms"] = saveMs / n;
    state.counters["help_ms"] = helpMs / n;
    state.counters["bin_true_ms"] = trueMs / n;
    state.counters["first_frame_vs_help"] = helpMs > 0 ? firstFrameMs / helpMs : 0;
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
