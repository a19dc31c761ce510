// The road of a sales user through the real binaries: the app against the reference back-end, from the
// splash screen through sign-in and home to the profile and out again.

#include <gtest/gtest.h>

#include "AppProcessFixture.h"
#include "support/ServerProcess.h"

namespace {

using namespace e2e_test;

class SignInE2ETest : public AppProcessFixture {
protected:
    void SetUp() override {
        AppProcessFixture::SetUp();
        ASSERT_EQ(server.Start(), "");
    }
    // Waits in real time for `condition`, failing the test when it does not come.
    void WaitFor(const Json& condition, double seconds = 30) {
        Ok({{"id", ++id}, {"cmd", "wait"}, {"until", condition}, {"timeout", seconds}});
    }
    // The loading overlay shrinks away half a second after the last request, and a popup slides in: a finger
    // waits for them.
    void Settle() { Command({{"cmd", "advance"}, {"seconds", 1}}); }
    Json Command(Json request) {
        request["id"] = ++id;
        return Ok(request);
    }

    testing_support::ServerProcess server;
    int id = 0;
};

TEST_F(SignInE2ETest, ASalesUserSignsInReachesTheProfileAndSignsOut) {
    StartAutomation({"--config", server.clientConfigFile()});
    WaitFor({{"scene", "SignIn"}});
    Settle();
    Command({{"cmd", "type"}, {"name", "UsernameIF"}, {"text", "sales1"}});
    Command({{"cmd", "type"}, {"name", "PasswordIF"}, {"text", "demo1234"}});
    Command({{"cmd", "tap"}, {"name", "SignInBtn"}});
    WaitFor({{"scene", "MenuHome"}});
    WaitFor({{"active", "MenuOrdersBtn"}}, 5);
    Settle();

    Command({{"cmd", "tap"}, {"name", "MenuProfileBtn"}});
    WaitFor({{"scene", "MenuProfile"}});
    WaitFor({{"text", "sales1"}}, 5);

    Command({{"cmd", "tap"}, {"path", "Canvas/ParentList/Content/LogoutBtn"}});
    WaitFor({{"popup", true}}, 5);
    EXPECT_EQ(Command({{"cmd", "popup"}})["message"], "Do you want to logout ?");
    Settle();
    Command({{"cmd", "tap"}, {"label", "Yes, sure"}});
    WaitFor({{"scene", "SignIn"}});

    // Signed out for good: a new start goes to the sign-in screen, not home.
    Command({{"cmd", "quit"}});
    EXPECT_EQ(child->WaitForExit(10s), 0);
    StartAutomation({"--config", server.clientConfigFile()});
    WaitFor({{"scene", "SignIn"}});
}

}  // namespace
