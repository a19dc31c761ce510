// The road of a sales user through the real binaries: the app against the reference back-end, from the
// splash screen through sign-in and home to the profile and out again, and the next start after the back-end
// went away.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "fixtures/AppProcessFixture.h"
#include "fixtures/ServerProcess.h"

namespace {

using namespace e2e_test;

class SignInE2ETest : public AppProcessFixture {
protected:
    void SetUp() override {
        AppProcessFixture::SetUp();
        ASSERT_EQ(server.Start(), "");
    }
    void ExpectNoPopup() { EXPECT_EQ(Command({{"cmd", "popup"}})["shown"], false); }
    // Lets the app run (bounded) until the server's log has `line`.
    bool ServerLogShows(const std::string& line) {
        for (int i = 0; i < 75; ++i) {
            std::ifstream in(server.stderrFile());
            std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (log.find(line) != std::string::npos) return true;
            Command({{"cmd", "advance"}, {"seconds", 0.2}});
        }
        return false;
    }

    testing_support::ServerProcess server;
};

TEST_F(SignInE2ETest, ASalesUserSignsInReachesTheProfileAndSignsOut) {
    StartAutomation({"--config", server.clientConfigFile()});
    SignIn("sales1");

    Command({{"cmd", "tap"}, {"name", "MenuProfileBtn"}});
    WaitFor({{"scene", "MenuProfile"}});
    WaitFor({{"text", "sales1"}}, 5);

    Command({{"cmd", "tap"}, {"path", "Canvas/ParentList/Content/LogoutBtn"}});
    WaitFor({{"popup", true}}, 5);
    EXPECT_EQ(Command({{"cmd", "popup"}})["message"], "Do you want to logout ?");
    Settle();
    Command({{"cmd", "tap"}, {"label", "Yes, sure"}});
    WaitFor({{"scene", "SignIn"}});
    EXPECT_TRUE(ServerLogShows("POST /api/Auth/Sign_out 200")) << "the session is ended on the back-end";

    // Signed out for good: a new start goes to the sign-in screen, not home.
    Command({{"cmd", "quit"}});
    EXPECT_EQ(child->WaitForExit(10s), 0);
    StartAutomation({"--config", server.clientConfigFile()});
    WaitFor({{"scene", "SignIn"}});
}

TEST_F(SignInE2ETest, WithoutTheBackEndTheNextStartWorksOnWithTheKeptOrders) {
    StartAutomation({"--config", server.clientConfigFile()});
    SignIn("sales1");
    Command({{"cmd", "tap"}, {"name", "MenuOrdersBtn"}});
    WaitFor({{"text", "Toko Sumber Rejeki"}});
    Settle();
    Command({{"cmd", "quit"}});
    EXPECT_EQ(child->WaitForExit(10s), 0);

    ASSERT_EQ(server.Terminate(), 0);
    StartAutomation({"--config", server.clientConfigFile()});
    WaitFor({{"scene", "MenuHome"}});
    WaitFor({{"text", "Offline - menunggu koneksi"}}, 5);
    Settle();
    ExpectNoPopup();

    Command({{"cmd", "tap"}, {"name", "MenuOrdersBtn"}});
    WaitFor({{"text", "Toko Sumber Rejeki"}});
    Settle();
    std::string banner = Command({{"cmd", "text"}, {"path", "CanvasOffline/Panel/Text"}}).get<std::string>();
    EXPECT_EQ(banner.rfind("Offline - data dari ", 0), 0u) << banner;
    ExpectNoPopup();
}

}  // namespace
