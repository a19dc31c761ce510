#pragma once
// Runs one test of this binary again inside a private D-Bus session with its own gnome-keyring-daemon and a
// throw-away home, so that a real Secret Service can be tested without touching the user's keyring. The
// re-run sees kSessionVariable set to the mode and does the checks; the outer run reports its outcome.

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

namespace account_test {

constexpr const char* kSessionVariable = "ACCOUNT_TEST_SECRET_SERVICE";

enum class KeyringState { Unlocked, Locked };

// The mode this process was started in, when it is the re-run inside a session.
inline std::optional<std::string> SessionMode() {
    if (const char* mode = ::getenv(kSessionVariable)) return std::string(mode);
    return std::nullopt;
}

inline bool OnPath(const std::string& program) {
    std::stringstream path(::getenv("PATH") ? ::getenv("PATH") : "");
    for (std::string dir; std::getline(path, dir, ':');)
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

inline std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct SessionOutcome {
    std::optional<std::string> skipped;  // why the session could not be had
    int exitStatus = -1;
    std::string output;
};

// Re-runs the current test in a new session with the keyring in `state`.
inline SessionOutcome RunCurrentTestInSession(KeyringState state, const std::string& home) {
    SessionOutcome outcome;
    for (const char* tool : {"dbus-run-session", "gnome-keyring-daemon", "timeout"})
        if (!OnPath(tool)) {
            outcome.skipped = std::string(tool) + " is not installed";
            return outcome;
        }
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string(test->test_suite_name()) + "." + test->name();
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const char* mode = state == KeyringState::Unlocked ? "unlocked" : "locked";
    std::string daemon =
        state == KeyringState::Unlocked
            ? "eval \"$(printf %s throwaway | gnome-keyring-daemon --unlock --components=secrets)\""
            : "eval \"$(gnome-keyring-daemon --start --components=secrets)\"";
    std::filesystem::create_directories(home + "/run");
    std::filesystem::permissions(home + "/run", std::filesystem::perms::owner_all);
    std::string command =
        "cd " + Quoted(home) + " && env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS" +
        " HOME=" + Quoted(home) + " XDG_DATA_HOME=" + Quoted(home + "/data") +
        " XDG_CONFIG_HOME=" + Quoted(home + "/config") + " XDG_CACHE_HOME=" + Quoted(home + "/cache") +
        " XDG_RUNTIME_DIR=" + Quoted(home + "/run") + " " + kSessionVariable + "=" + mode +
        " timeout -k 5 60 dbus-run-session -- sh -c " +
        Quoted(daemon + " >/dev/null || exit 77; exec \"$0\" --gtest_filter=\"$1\"") + " " + Quoted(self) +
        " " + Quoted(filter) + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        outcome.skipped = "cannot start a shell";
        return outcome;
    }
    char buffer[4096];
    for (size_t n; (n = ::fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.output.append(buffer, n);
    int status = ::pclose(pipe);
    outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (outcome.exitStatus == 77) outcome.skipped = "gnome-keyring-daemon did not start:\n" + outcome.output;
    if (outcome.output.find("[  SKIPPED ]") != std::string::npos)
        outcome.skipped = "inside the session:\n" + outcome.output;
    return outcome;
}

// The outer half of a session test: skip, pass or fail as the re-run did.
#define EXPECT_SESSION_PASSES(state, home)                                                            \
    do {                                                                                              \
        auto outcome_ = ::account_test::RunCurrentTestInSession(state, home);                         \
        if (outcome_.skipped) GTEST_SKIP() << *outcome_.skipped;                                      \
        EXPECT_EQ(outcome_.exitStatus, 0) << outcome_.output;                                         \
        EXPECT_NE(outcome_.output.find("[  PASSED  ] 1 test"), std::string::npos) << outcome_.output; \
    } while (false)

}  // namespace account_test
