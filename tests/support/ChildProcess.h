#pragma once
// A child process with pipes to its stdin and stdout and its stderr in a file, for tests that drive a real
// binary. Every read has a deadline, so a hung child fails the test instead of hanging it; a child still
// running when the object goes away is killed.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class ChildProcess {
public:
    using Environment = std::map<std::string, std::string>;

    // Starts `program` with `arguments`; `environment` replaces the whole environment.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const Environment& environment, const std::string& stderrFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    bool WriteLine(const std::string& line);
    void CloseInput();
    // The next line of stdout, or nullopt at its end or when the deadline passes (timedOut() tells which).
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    bool timedOut() const { return timedOut_; }
    // The exit code, or nullopt when it has not exited in time (it is killed then) or died of a signal.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    void Kill();
    void Signal(int signal);
    // Whether it is still running (it is not killed).
    bool Running();

    // The current environment with `changes` applied; an empty value removes the variable.
    static Environment CurrentEnvironment(const Environment& changes);

private:
    bool Reap(int options);

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffer_;
    bool timedOut_ = false;
    std::optional<int> exitCode_;
    bool reaped_ = false;
};

}  // namespace testing_support
