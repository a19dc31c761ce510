/*
 * Forks and executes a program, then talks to it line by line through two pipes while its stderr
 * goes to a file. Whatever asks about the child's end goes through Reap, which collects the exit
 * status once and records that in reaped_. After that no signal is sent, since the system may give
 * the pid to another process.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace testing_support {

// If either pipe can't be made, pid_ stays -1 and started() is false. A program that can't be
// executed is different: the fork succeeded, so started() is true and the child exits with 127.
ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const Environment& environment, const std::string& stderrFile) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    std::vector<std::string> envText;
    for (auto& [key, value] : environment) envText.push_back(key + "=" + value);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // These pointers refer into envText, so it must be complete before they are taken; growing it
    // later could move the strings. Everything is built before the fork, leaving the child only
    // system calls to make.
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    int err = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);

    pid_ = ::fork();
    // dup2 clears close-on-exec on the copies, so descriptors 0 to 2 survive execve while the
    // original pipe ends close. A child still holding the write end of its own stdin would never
    // see that input end.
    if (pid_ == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        if (err >= 0) ::dup2(err, 2);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    if (err >= 0) ::close(err);
    input_ = in[1];
    output_ = out[0];
    ::signal(SIGPIPE, SIG_IGN);  // a child that died must fail a write, not kill the test
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !reaped_) Kill();
    if (input_ >= 0) ::close(input_);
    if (output_ >= 0) ::close(output_);
}

// A write may take only part of the text, so the loop goes on from where it stopped. False means
// the line was not delivered in full.
bool ChildProcess::WriteLine(const std::string& line) {
    std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(input_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The child reads end of input after this. The -1 keeps the destructor from closing the descriptor
// a second time.
void ChildProcess::CloseInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
}

// One read can bring several lines. After "a\nb\n" the first call returns "a" and the next finds
// "b" in buffer_ without reading. Buffered lines are looked for before the deadline, so they are
// returned even when no time is left.
std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    timedOut_ = false;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (size_t newline = buffer_.find('\n'); newline != std::string::npos) {
            std::string line = buffer_.substr(0, newline);
            buffer_.erase(0, newline + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut_ = true;
            return std::nullopt;
        }
        pollfd fd{output_, POLLIN, 0};
        int ready = ::poll(&fd, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        // Goes back to the deadline check, which is the one place that sets timedOut_.
        if (ready <= 0) continue;
        char chunk[65536];
        ssize_t n = ::read(output_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

// With WNOHANG this only looks; with 0 it blocks until the child ends. exitCode_ stays empty when
// a signal ended it.
bool ChildProcess::Reap(int options) {
    if (reaped_) return true;
    int status = 0;
    if (::waitpid(pid_, &status, options) != pid_) return false;
    reaped_ = true;
    if (WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
    return true;
}

bool ChildProcess::Running() { return pid_ > 0 && !Reap(WNOHANG); }

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    if (Reap(WNOHANG)) return exitCode_;
    // Readable once the child has exited: the wait ends the moment it does, without polling for it.
    int exited = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    if (exited < 0) {
        Reap(0);
        return exitCode_;
    }
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!Reap(WNOHANG)) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::close(exited);
            Kill();
            return std::nullopt;
        }
        // The extra millisecond makes up for the fraction that duration_cast cut off.
        pollfd fd{exited, POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(left.count()) + 1);
    }
    ::close(exited);
    return exitCode_;
}

void ChildProcess::Signal(int signal) {
    if (pid_ > 0 && !reaped_) ::kill(pid_, signal);
}

void ChildProcess::Kill() {
    if (pid_ <= 0 || reaped_) return;
    ::kill(pid_, SIGKILL);
    Reap(0);
}

ChildProcess::Environment ChildProcess::CurrentEnvironment(const Environment& changes) {
    Environment env;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string text = *entry;
        size_t eq = text.find('=');
        // Splits at the first '=' only, so "A=b=c" gives the name "A" and the value "b=c".
        if (eq != std::string::npos) env[text.substr(0, eq)] = text.substr(eq + 1);
    }
    for (auto& [key, value] : changes) {
        if (value.empty())
            env.erase(key);
        else
            env[key] = value;
    }
    return env;
}

}  // namespace testing_support
