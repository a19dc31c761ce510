/*
 * Runs the engine without a window, either as a plain frame loop or as a server that reads request
 * lines and writes answers. Run installs the signal handlers, runs a first frame and then picks
 * the loop by whether an Automation was made. Everything happens in one loop: in real mode,
 * waiting for input is cut off when the next frame is due, so frames and requests take turns. A
 * signal only sets a flag, which the loops test between steps.
 */
#include "hosts/headless/HeadlessHost.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>

#include "engine/Log.h"
#include "hosts/headless/Interrupt.h"
#include "hosts/headless/LineReader.h"

namespace hosts {
namespace {

void OnSignal(int) { InterruptFlag() = 1; }

}  // namespace

void HeadlessHost::InstallSignals() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read of stdin returns so that the loop sees the flag
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A driver that goes away must not kill us in the middle of a write; the failed write ends the run.
    std::signal(SIGPIPE, SIG_IGN);
}

namespace {

// Spaces and tabs only; an empty line counts as blank too.
bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

HeadlessHost::HeadlessHost(engine::Engine& engine, HeadlessOptions options)
    : options_(options), frames_(engine, options.clock, options.screenSize, clock_) {
    if (options.automation) automation_ = std::make_unique<Automation>(frames_);
}

HeadlessHost::~HeadlessHost() = default;

int HeadlessHost::Run() {
    InstallSignals();
    // One frame first, so that the scene asked for at start-up is loaded before the first request.
    frames_.Frame();
    return automation_ ? Serve() : RunFrames();
}

int HeadlessHost::RunFrames() {
    engine::Engine& engine = frames_.engine();
    while (!engine.application().quitRequested() && !InterruptRequested()) frames_.Frame();
    return 0;
}

bool HeadlessHost::Send(const std::string& answer) {
    std::string line = answer + "\n";
    const char* data = line.data();
    size_t left = line.size();
    // write may take only part of the line, so the rest is sent in further rounds; a call broken
    // off by a signal is simply repeated.
    while (left > 0) {
        ssize_t n = ::write(options_.outputFd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            engine::Log::Error("automation: cannot write an answer; the driver has gone");
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

int HeadlessHost::Serve() {
    LineReader reader(options_.inputFd);
    std::string line;
    while (!InterruptRequested()) {
        // -1 waits without limit, which suits virtual time: nothing moves between requests.
        int timeoutMs = -1;
        if (options_.clock == ClockMode::Real) {
            // The cast drops the fraction: with 16.67 ms left the reader waits 16 ms, and Frame
            // sleeps the rest in its own slot wait. The value is worked out anew in each round
            // because a command may have run frames.
            auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(frames_.UntilNextFrame());
            timeoutMs = static_cast<int>(wait.count());
        }
        switch (reader.Next(line, timeoutMs)) {
            case LineReader::Status::Line:
                // A blank line gets no answer, so a driver must not wait for one.
                if (IsBlank(line)) break;
                if (!Send(automation_->Handle(line))) return 1;
                break;
            case LineReader::Status::TooLong:
                // The line was never parsed, so there is no id to send back and null takes its
                // place. The session goes on.
                if (!Send(ErrorAnswer(nullptr, "request line longer than 16 MiB"))) return 1;
                break;
            case LineReader::Status::Timeout:
                if (options_.clock == ClockMode::Real) frames_.Frame();
                break;
            case LineReader::Status::End:
                return 0;
            case LineReader::Status::Interrupted:
                break;
        }
        // Tested after the answer has been sent, so quit is answered before the loop ends; it also
        // catches an app that quit during a frame run here.
        if (automation_->quitRequested()) return 0;
    }
    return 0;
}

}  // namespace hosts
