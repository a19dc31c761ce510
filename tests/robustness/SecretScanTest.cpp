// A whole run of the real binary against the reference back-end, with every log line written to the file:
// sign in as sales1, send an order through the order form, quit. Then the log (the file, stderr and the
// in-memory ring) and every file of the data directory, raw and with stored values decoded, are searched for
// the password, the API credential in any form it travels in, and the regional-data key.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "account/DataSecure.h"
#include "platform/keystore/Base64.h"
#include "robustness/AppRunFixture.h"

namespace robustness_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kPassword = "demo1234";

class SecretScanTest : public AppRunFixture {
protected:
    // Each secret in the forms it could be found in: as written, Base64 (a stored value), as the header.
    std::vector<std::pair<std::string, std::string>> Secrets() const {
        std::vector<std::pair<std::string, std::string>> secrets;
        auto add = [&](const std::string& what, const std::string& secret) {
            ASSERT_FALSE(secret.empty()) << what;
            secrets.emplace_back(what, secret);
            secrets.emplace_back(what + " in Base64", platform::EncodeBase64(secret));
        };
        add("the password", kPassword);
        add("the API credential", server.Credential());
        std::string credential = server.Credential();
        add("the API credential's password", credential.substr(credential.find(':') + 1));
        add("the regional key", server.RegionalKey());
        return secrets;
    }
};

TEST_F(SecretScanTest, ASignInAndAnOrderLeaveNoSecretInTheLogOrTheDataDirectory) {
    StartAutomation({"--config", server.clientConfigFile(), "--log-level", "debug"});
    ASSERT_TRUE(SignIn("sales1", kPassword));
    ASSERT_TRUE(WaitFor({{"active", "MenuOrdersBtn"}}));
    Settle();

    ASSERT_TRUE(Tap({{"name", "MenuOrdersBtn"}}));
    ASSERT_TRUE(WaitFor({{"scene", "MenuOrders"}}));
    ASSERT_TRUE(WaitFor({{"active", "ORD-0001"}})) << "the list has loaded";
    Settle();
    ASSERT_TRUE(Tap({{"name", "CreateOrderBtn"}}));
    ASSERT_TRUE(WaitFor({{"active", "ChooseBtn"}}));
    Settle();
    ASSERT_TRUE(Tap({{"name", "ChooseBtn"}}));
    ASSERT_TRUE(WaitFor({{"text", "Toko Sumber Rejeki (0213456701)"}}));
    Settle();
    ASSERT_TRUE(Tap({{"name", "Toko Sumber Rejeki"}}));
    ASSERT_TRUE(WaitFor({{"active", "AddBtn"}}));
    ASSERT_TRUE(Tap({{"name", "AddBtn"}}));
    ASSERT_TRUE(WaitFor({{"text", "Beras Premium 5 kg"}}));
    Settle();
    ASSERT_TRUE(Tap({{"text", "Beras Premium 5 kg"}}));
    ASSERT_TRUE(Tap({{"name", "SubmitBtn"}}));
    ASSERT_TRUE(WaitFor({{"active", "PayBtn"}}));
    ASSERT_TRUE(Tap({{"name", "PayBtn"}}));
    ASSERT_TRUE(WaitFor({{"popup", true}}));
    Settle();
    Json popup = Command({{"cmd", "popup"}});
    ASSERT_EQ(popup["buttons"], Json::array({"Selesai"})) << popup.dump() << " (the order went through)";
    Json ring = Command({{"cmd", "log"}, {"count", 1000}});
    Command({{"cmd", "quit"}});
    EXPECT_EQ(child->WaitForExit(10s), 0);

    std::vector<std::pair<std::string, std::string>> places{{"the log ring", ring.dump()},
                                                            {"stderr", Contents(dir / "stderr.txt")}};
    size_t files = 0;
    for (auto& entry : fs::recursive_directory_iterator(dir / "data")) {
        if (!entry.is_regular_file()) continue;
        ++files;
        std::string raw = Contents(entry.path());
        places.emplace_back(entry.path().string(), raw);
        if (entry.path().extension() == ".r")
            if (auto decoded = quil::data::DataSecure::Decode(raw))
                places.emplace_back(entry.path().string() + " decoded", decoded.value());
    }
    ASSERT_TRUE(fs::exists(dir / "data" / "debug.log"));
    EXPECT_NE(Contents(dir / "data" / "debug.log").find("Budi Santoso"), std::string::npos)
        << "the log took the debug lines, so the scan saw everything";
    EXPECT_GT(files, 10u) << "the account and the screens stored their values";
    EXPECT_TRUE(std::any_of(places.begin(), places.end(), [](const auto& place) {
        return place.first.ends_with(" decoded") && place.second == "sales1";
    })) << "stored values were decoded, so a secret stored in Base64 would show";
    for (const auto& [what, secret] : Secrets())
        for (const auto& [where, text] : places)
            EXPECT_EQ(text.find(secret), std::string::npos) << what << " appears in " << where;
}

}  // namespace
}  // namespace robustness_test
