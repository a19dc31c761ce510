// Sign-in with the seeded users, the user agreement, and the start-up switches (maintenance, latest version)
// flipped at run time.

#include <filesystem>
#include <fstream>
#include <thread>

#include "ServerFixture.h"

namespace server_tests {
namespace {

using AccountAndStartupTest = ServerFixture;

TEST_F(AccountAndStartupTest, EachDemoUserSignsInWithItsRoleAndProfile) {
    struct Case {
        const char* username;
        const char* role;
    };
    const Case cases[] = {
        {"sales1", "Sales"},  {"sales2", "Sales"}, {"sup1", "Supervisor"},
        {"emp1", "Karyawan"}, {"drv1", "Driver"},
    };
    // The whole vector is compared, so a missing, extra or moved key fails the test.
    const std::vector<std::string> keys = {
        "nama",       "alamat",          "no_telp",         "username",
        "first_join", "file_path_photo", "file_name_photo", "role_name",
        "role_id",    "id_user",         "kode_list_depo",  "session_token"};
    for (const Case& c : cases) {
        auto answer = client_->Envelope("Auth/Sign_in", {{"username", c.username}, {"password", "demo1234"}});
        // Stops at the first user without a JSON object, since the lines below index into the
        // answer.
        ASSERT_TRUE(answer.is_object()) << c.username;
        EXPECT_EQ(answer["status"], "success") << c.username;
        const auto& data = answer["data"];
        EXPECT_EQ(data["role_name"], c.role) << c.username;
        EXPECT_EQ(data["username"], c.username);
        EXPECT_FALSE(data["nama"].get<std::string>().empty()) << c.username;
        EXPECT_FALSE(data["role_id"].get<std::string>().empty()) << c.username;
        std::vector<std::string> order;
        for (auto& item : data.items()) order.push_back(item.key());
        EXPECT_EQ(order, keys) << c.username;
        EXPECT_FALSE(data.contains("password_hash"));
    }
}

// Equal messages keep the answer from telling whether a username exists.
TEST_F(AccountAndStartupTest, WrongPasswordAndUnknownUserGetTheSameRefusal) {
    // This is the right password with one more character, so comparing only the beginning would
    // wrongly accept it.
    auto wrong = client_->Envelope("Auth/Sign_in", {{"username", "sales1"}, {"password", "demo12345"}});
    auto unknown = client_->Envelope("Auth/Sign_in", {{"username", "nobody"}, {"password", "demo1234"}});
    auto caseChanged = client_->Envelope("Auth/Sign_in", {{"username", "sales1"}, {"password", "DEMO1234"}});
    for (const auto* answer : {&wrong, &unknown, &caseChanged}) {
        ASSERT_TRUE(answer->is_object());
        EXPECT_EQ((*answer)["status"], "failed");
        EXPECT_FALSE(answer->contains("data"));
    }
    EXPECT_FALSE(wrong["message"].get<std::string>().empty());
    EXPECT_EQ(wrong["message"], unknown["message"]);

    // A missing field is a different kind of refusal: its message has to name the field.
    auto missing = client_->Envelope("Auth/Sign_in", {{"username", "sales1"}});
    EXPECT_EQ(missing["status"], "failed");
    EXPECT_NE(missing["message"].get<std::string>().find("password"), std::string::npos) << missing.dump();
}

TEST_F(AccountAndStartupTest, SignInsAtOnceAreAllAnsweredWithASingleIoThread) {
    // The number of I/O threads is fixed when the process starts, so this test runs a server of
    // its own next to the fixture's.
    ServerProcess single;
    single.AddArguments({"--io-threads", "1"});
    ASSERT_EQ(single.Start(), "");
    HttpsClient client(single.baseUrl(), single.caFile(), single.Credential());
    std::vector<std::thread> callers;
    std::vector<std::string> outcomes(16);
    for (size_t i = 0; i < outcomes.size(); ++i)
        callers.emplace_back([&, i] {
            // The remainder by 2 picks the password and the remainder by 4 the user: callers 0 and
            // 1 are sales1, 2 and 3 are sales2, and in each pair the first is right and the second
            // wrong.
            bool right = i % 2 == 0;
            auto answer = client.Envelope("Auth/Sign_in", {{"username", i % 4 < 2 ? "sales1" : "sales2"},
                                                           {"password", right ? "demo1234" : "wrong"}});
            // Each thread writes only its own slot of a vector that was sized beforehand, so no
            // lock is needed.
            outcomes[i] = answer.is_object() ? answer["status"].get<std::string>() : "no answer";
        });
    // Sent while sign-ins may still be running, to show that they do not block other requests. It
    // must stay an EXPECT: an ASSERT would leave before the joins, and destroying a joinable
    // std::thread ends the process.
    EXPECT_EQ(client.Envelope("maintenance")["status"], true);
    // The outcomes may only be read once every writer has been joined.
    for (auto& caller : callers) caller.join();
    for (size_t i = 0; i < outcomes.size(); ++i)
        EXPECT_EQ(outcomes[i], i % 2 == 0 ? "success" : "failed") << i;
}

TEST_F(AccountAndStartupTest, MaintenanceFollowsTheAdminFileWhileRunning) {
    // There are two statuses here. The outer boolean says that the request worked and stays true
    // throughout, while the inner "0" or "1" says whether maintenance is on.
    auto off = client_->Envelope("maintenance");
    ASSERT_TRUE(off.is_object());
    EXPECT_EQ(off["status"], true);
    EXPECT_EQ(off["data"]["status"], "0");

    std::filesystem::create_directories(server_.dataDirectory() + "/admin");
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next request. The file's line, without its line break, becomes the message.
    std::ofstream(server_.dataDirectory() + "/admin/maintenance") << "Server libur sampai jam 10\n";
    auto on = client_->Envelope("maintenance");
    EXPECT_EQ(on["status"], true);
    EXPECT_EQ(on["data"]["status"], "1");
    EXPECT_EQ(on["message"], "Server libur sampai jam 10");

    // Removing the file is enough to switch maintenance off again, without a restart.
    std::filesystem::remove(server_.dataDirectory() + "/admin/maintenance");
    EXPECT_EQ(client_->Envelope("maintenance")["data"]["status"], "0");
}

TEST_F(AccountAndStartupTest, LatestVersionPerPlatformWithARunTimeOverride) {
    // The empty platform is a valid case too: it gets the same version and is echoed back as it
    // was sent.
    for (const char* platform : {"android", "ios", "windows", ""}) {
        auto answer = client_->Envelope("app_version/getLatest", {{"platform", platform}});
        ASSERT_TRUE(answer.is_object()) << platform;
        EXPECT_EQ(answer["status"], true) << platform;
        EXPECT_EQ(answer["data"]["platform"], platform);
        EXPECT_EQ(answer["data"]["version"], FIELDSALES_VERSION) << platform;
    }
    // A platform the server does not know is refused, unlike an empty one.
    auto unknown = client_->Envelope("app_version/getLatest", {{"platform", "toaster"}});
    EXPECT_EQ(unknown["status"], false);
    EXPECT_FALSE(unknown.contains("data"));

    std::filesystem::create_directories(server_.dataDirectory() + "/admin");
    // The file replaces the built-in version from the next request on, and its line break must not
    // end up in the answer.
    std::ofstream(server_.dataDirectory() + "/admin/latest_version") << "9.8.7\n";
    EXPECT_EQ(client_->Envelope("app_version/getLatest", {{"platform", "android"}})["data"]["version"],
              "9.8.7");
}

TEST_F(AccountAndStartupTest, AgreementIsServedAndItsAcceptanceKeptPerId) {
    auto first = client_->Envelope("User_agreement/get_agreement", {{"id_warga", "1"}});
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["status"], true);
    std::vector<std::string> keys;
    for (auto& item : first["data"].items()) keys.push_back(item.key());
    // The keys are compared in order, so moving one counts as a change.
    EXPECT_EQ(keys, (std::vector<std::string>{"id_warga", "nama_warga", "file_url", "status_agreement"}));
    EXPECT_EQ(first["data"]["nama_warga"], "Budi Santoso");
    EXPECT_EQ(first["data"]["status_agreement"], 0);
    std::string url = first["data"]["file_url"];
    // The answer holds a full address on this server's own base URL, which is why it can be passed
    // to Send unchanged below.
    EXPECT_EQ(url, server_.baseUrl() + "/uploads/agreement/user_agreement.txt");

    // No credential is set, so the document has to be served without one, unlike the operations
    // under /api.
    RequestOptions get;
    get.method = "GET";
    get.caFile = server_.caFile();
    get.contentType = "";
    HttpResult document = HttpsClient::Send(url, "", get);
    EXPECT_EQ(document.status, 200);
    EXPECT_NE(document.body.find("Perjanjian Pengguna"), std::string::npos);

    auto accepted =
        client_->Envelope("User_agreement/update_agreement", {{"id_warga", "1"}, {"status", "1"}});
    EXPECT_EQ(accepted["status"], true);
    EXPECT_EQ(
        client_->Envelope("User_agreement/get_agreement", {{"id_warga", "1"}})["data"]["status_agreement"],
        1);
    // Accepting for id 1 must leave id 2 as it was.
    EXPECT_EQ(
        client_->Envelope("User_agreement/get_agreement", {{"id_warga", "2"}})["data"]["status_agreement"],
        0);

    // The order matters to the two loops below. The first three entries have a bad or missing id
    // and fail for both operations. The last two have a good id and fail only for the update, one
    // with a status of 2 and one with none.
    const Fields refusals[] = {{{"id_warga", "satu"}},
                               {{"id_warga", "-1"}},
                               {},
                               {{"id_warga", "1"}, {"status", "2"}},
                               {{"id_warga", "1"}}};
    // Stops after three entries because the remaining two would be valid requests for
    // get_agreement.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(client_->Envelope("User_agreement/get_agreement", refusals[i])["status"], false) << i;
    for (const Fields& fields : refusals)
        EXPECT_EQ(client_->Envelope("User_agreement/update_agreement", fields)["status"], false)
            << HttpsClient::Encode(fields);
    // The stored acceptance must survive the refused updates, among them those sent for this same
    // id.
    EXPECT_EQ(
        client_->Envelope("User_agreement/get_agreement", {{"id_warga", "1"}})["data"]["status_agreement"],
        1);
}

}  // namespace
}  // namespace server_tests
