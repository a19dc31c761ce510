#pragma once
// The real fieldsales binary against a reference back-end of its own, driven over the automation protocol,
// with the steps a finger takes (wait, settle, tap, sign in) and readers for what the run leaves on disk.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fixtures/AppProcessFixture.h"
#include "fixtures/ServerProcess.h"

namespace robustness_test {

using e2e_test::Json;

inline std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The permission bits; 07777 when the path does not exist. A link is not followed.
inline mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 07777;
}

class AppRunFixture : public e2e_test::AppProcessFixture {
protected:
    void SetUp() override {
        AppProcessFixture::SetUp();
        ASSERT_EQ(server.Start(), "");
    }
    Json Command(Json request) {
        request["id"] = ++id;
        return Ok(request);
    }
    // Each step says whether it worked; a failed step fails the test, so the caller can stop there.
    bool WaitFor(const Json& condition, double seconds = 20) {
        Command({{"cmd", "wait"}, {"until", condition}, {"timeout", seconds}});
        return !HasFailure();
    }
    // Lets the overlay and popup animations end, as a finger waits for them.
    void Settle() { Command({{"cmd", "advance"}, {"seconds", 1}}); }
    bool Tap(const Json& selector) {
        Json request = selector;
        request["cmd"] = "tap";
        Command(request);
        Settle();
        return !HasFailure();
    }
    bool SignIn(const std::string& user, const std::string& password) {
        if (!WaitFor({{"scene", "SignIn"}})) return false;
        Settle();
        Command({{"cmd", "type"}, {"name", "UsernameIF"}, {"text", user}});
        Command({{"cmd", "type"}, {"name", "PasswordIF"}, {"text", password}});
        return Tap({{"name", "SignInBtn"}}) && WaitFor({{"scene", "MenuHome"}});
    }

    testing_support::ServerProcess server;
    int id = 0;
};

}  // namespace robustness_test
