// A signed-in sales user whose back-end goes away, through the real binaries: the next start opens home in
// offline mode, and the orders list shows the orders of the last visit under the banner, without popups.

#include <gtest/gtest.h>

#include <string>

#include "AppProcessFixture.h"
#include "support/ServerProcess.h"

namespace {

using namespace e2e_test;

// Holds the back-end for a whole test and numbers the requests, so one test can stop the server
// and start the app twice.
class OfflineE2ETest : public AppProcessFixture {
protected:
    void SetUp() override {
        AppProcessFixture::SetUp();
        ASSERT_EQ(server.Start(), "");
    }
    void WaitFor(const Json& condition, double seconds = 30) {
        Ok({{"id", ++id}, {"cmd", "wait"}, {"until", condition}, {"timeout", seconds}});
    }
    // Takes the request by value so that it can stamp the next id on it. The counter runs on
    // across app restarts: the first request has id 1, and the second app continues where the
    // first one ended.
    Json Command(Json request) {
        request["id"] = ++id;
        return Ok(request);
    }
    void Settle() { Command({{"cmd", "advance"}, {"seconds", 1}}); }
    void ExpectNoPopup() { EXPECT_EQ(Command({{"cmd", "popup"}})["shown"], false); }

    testing_support::ServerProcess server;
    int id = 0;
};

TEST_F(OfflineE2ETest, WithoutTheBackEndTheNextStartWorksOnWithTheKeptOrders) {
    StartAutomation({"--config", server.clientConfigFile()});
    WaitFor({{"scene", "SignIn"}});
    Settle();
    Command({{"cmd", "type"}, {"name", "UsernameIF"}, {"text", "sales1"}});
    Command({{"cmd", "type"}, {"name", "PasswordIF"}, {"text", "demo1234"}});
    Command({{"cmd", "tap"}, {"name", "SignInBtn"}});
    WaitFor({{"scene", "MenuHome"}});
    WaitFor({{"active", "MenuOrdersBtn"}}, 5);
    Settle();
    Command({{"cmd", "tap"}, {"name", "MenuOrdersBtn"}});
    // The outlet's name on screen shows that the orders arrived while the back-end was up; the
    // second run relies on them.
    WaitFor({{"text", "Toko Sumber Rejeki"}});
    Settle();
    Command({{"cmd", "quit"}});
    EXPECT_EQ(child->WaitForExit(10s), 0);

    // The first app has exited before the server stops, so only a fresh start meets the missing
    // back-end. The same configuration file still points at it.
    ASSERT_EQ(server.Terminate(), 0);
    StartAutomation({"--config", server.clientConfigFile()});
    // No credentials are typed this time: home has to open from what the first run left behind.
    WaitFor({{"scene", "MenuHome"}});
    WaitFor({{"text", "Offline - menunggu koneksi"}}, 5);
    Settle();
    ExpectNoPopup();

    Command({{"cmd", "tap"}, {"name", "MenuOrdersBtn"}});
    WaitFor({{"text", "Toko Sumber Rejeki"}});
    Settle();
    std::string banner = Command({{"cmd", "text"}, {"path", "CanvasOffline/Panel/Text"}}).get<std::string>();
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the banner open.
    EXPECT_EQ(banner.rfind("Offline - data dari ", 0), 0u) << banner;
    ExpectNoPopup();
}

}  // namespace
