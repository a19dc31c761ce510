// Who is asking: the session token of a sign-in, on the API and on the live channel's handshake, with the
// server in its default mode (no --allow-tokenless unless a test says so).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixtures/HttpsClient.h"
#include "fixtures/LiveClient.h"
#include "fixtures/ServerProcess.h"

namespace server_tests {
namespace {

using testing_support::ServerProcess;

// The message each refused API call in these tests carries, whether the token is absent, another
// user's, made up or already signed out, so the answer does not tell these cases apart.
const std::string kInvalid = "Sesi tidak valid";

// Reads in binary so that database bytes reach the search unchanged. A file that cannot be opened
// gives an empty string, not an error.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SessionTest : public ::testing::Test {
protected:
    // Each test calls this first, because client_ is null until then. Arguments go in before the
    // server starts, and the client comes after, since it takes the running server's address, CA
    // file and credential.
    void Start(const std::vector<std::string>& arguments = {}) {
        server_.AddArguments(arguments);
        ASSERT_EQ(server_.Start(), "") << FileText(server_.stderrFile());
        client_ = std::make_unique<HttpsClient>(server_.baseUrl(), server_.caFile(), server_.Credential());
    }

    // Checks only the length, 64 characters. A wrong length marks the test as failed but still
    // returns the token, so the test goes on.
    std::string SignIn(const std::string& user) {
        std::string token = client_->SignIn(user);
        EXPECT_EQ(token.size(), 64u) << user;
        return token;
    }

    // Declared before client_, so it is destroyed after it: the client goes while the server
    // object still exists.
    ServerProcess server_;
    std::unique_ptr<HttpsClient> client_;
};

// The position is JSON inside JSON: "data" holds the dumped text of the inner object, not an
// object.
std::string Position(const std::string& sender, const std::string& nama) {
    nlohmann::json position{{"longitude", 106.8}, {"latitude", -6.2}, {"nama", nama}};
    return nlohmann::json{{"category", "maps.sales"}, {"id_sender", sender}, {"data", position.dump()}}
        .dump();
}

TEST_F(SessionTest, EachSignInGetsItsOwnTokenWhichIsNeitherStoredNorLogged) {
    Start();
    // The same user signs in twice, so a token derived from the user name alone would repeat here.
    std::string first = SignIn("sales1"), second = SignIn("sales1");
    EXPECT_NE(first, second);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(client_->Envelope("order/getAllList", {{"sales", "sales1"}}, first)["status"], "success");
    // Searched after the first token has also been used for a request, so the log covers signing
    // in and asking.
    for (const std::string& token : {first, second})
        EXPECT_EQ(FileText(server_.stderrFile()).find(token), std::string::npos);
    // Both stores take the same hashed value; the embedded one is the one a test can read as a file.
    std::string error;
    if (!server_.DatabaseUrl(error).starts_with("sqlite:")) return;
    std::string stored;
    // The prefix also takes in files beside the main one, such as server.db-wal, where SQLite can
    // hold writes not yet moved into server.db.
    for (const auto& entry : std::filesystem::directory_iterator(server_.dataDirectory()))
        if (entry.path().filename().string().starts_with("server.db")) stored += FileText(entry.path());
    // Without this, finding no files would pass the check below, as empty text contains no token.
    ASSERT_FALSE(stored.empty());
    for (const std::string& token : {first, second}) EXPECT_EQ(stored.find(token), std::string::npos);
}

TEST_F(SessionTest, AnOperationThatNamesAUserRunsOnlyForThatUsersToken) {
    Start();
    const std::string sales1 = SignIn("sales1"), sales2 = SignIn("sales2");
    const std::string product = R"([{"kode_product":"PRD-004","id_kode_outlet":"1","qty":1}])";
    // The user is named by a different field from one operation to the next: "sales", "user_id" or
    // "id_user". A session check that knew only one of them would let some of these through.
    const std::vector<std::pair<std::string, Fields>> operations = {
        {"order/getAllList", {{"sales", "sales1"}}},
        {"List_depo/getListDepoAndProductBySales", {{"user_id", "sales1"}, {"id_outlet", "OTL-0001"}}},
        {"Outlet/getAllList", {{"id_user", "sales1"}}},
        {"order/send_pesanan", {{"id_outlet", "OTL-0001"}, {"sales", "sales1"}, {"product", product}}},
    };
    // The made-up token has the right length and only hexadecimal characters, so it has to be
    // refused for being unknown and not for its form.
    const std::pair<const char*, std::string> strangers[] = {
        {"no token", ""}, {"another user's token", sales2}, {"a made-up token", std::string(64, 'a')}};
    for (const auto& [operation, fields] : operations) {
        for (const auto& [who, token] : strangers) {
            auto answer = client_->Envelope(operation, fields, token);
            EXPECT_EQ(answer["status"], "failed") << operation << ", " << who;
            EXPECT_EQ(answer["message"], kInvalid) << operation << ", " << who;
            EXPECT_FALSE(answer.contains("data")) << operation << ", " << who;
        }
        // The owner goes last with the very same fields, which shows that the token alone caused
        // the three refusals before it.
        EXPECT_EQ(client_->Envelope(operation, fields, sales1)["status"], "success") << operation;
    }
    // Naming a second user beside one's own does not help, and the refused orders wrote nothing.
    auto mixed = client_->Envelope("order/getAllList", {{"sales", "sales1"}, {"user_id", "sales2"}}, sales1);
    // The caller's own name is in "sales" and the other user's in "user_id", so a check that
    // stopped at the first matching field would accept this.
    EXPECT_EQ(mixed["message"], kInvalid);
    // The 3 include the order placed in the loop with sales1's own token. The three refused
    // send_pesanan calls would have raised the count.
    EXPECT_EQ(client_->Envelope("order/getAllList", {{"sales", "sales1"}}, sales1)["data"].size(), 3u);
    // Operations that name nobody need no token.
    EXPECT_EQ(client_->Envelope("Category_market/getAllList")["status"], "success");
}

TEST_F(SessionTest, SignOutEndsOnlyItsOwnSession) {
    Start();
    // Two live sessions of one user: revoking has to go by token, because revoking by user would
    // also end the tablet's.
    std::string phone = SignIn("sales1"), tablet = SignIn("sales1");
    const Fields mine = {{"sales", "sales1"}};
    EXPECT_EQ(client_->Envelope("Auth/Sign_out", {}, phone)["status"], "success");
    EXPECT_EQ(client_->Envelope("order/getAllList", mine, phone)["message"], kInvalid);
    EXPECT_EQ(client_->Envelope("order/getAllList", mine, tablet)["status"], "success");
    // A second sign-out with the same token fails like one with no token, so signing out is not
    // silently repeatable.
    for (const std::string& token : {phone, std::string()}) {
        auto again = client_->Envelope("Auth/Sign_out", {}, token);
        EXPECT_EQ(again["status"], "failed");
        EXPECT_EQ(again["message"], kInvalid);
    }
}

TEST_F(SessionTest, AllowTokenlessLetsOnlyRequestsWithoutATokenThrough) {
    Start({"--allow-tokenless"});
    std::string sales2 = SignIn("sales2");
    const Fields mine = {{"sales", "sales1"}};
    EXPECT_EQ(client_->Envelope("order/getAllList", mine)["status"], "success");
    // The option covers only a missing token. One that is sent is still checked, so sales2's valid
    // token cannot ask for sales1 and an unknown token does not fall back to tokenless access.
    EXPECT_EQ(client_->Envelope("order/getAllList", mine, sales2)["message"], kInvalid);
    EXPECT_EQ(client_->Envelope("order/getAllList", mine, "not-a-token")["message"], kInvalid);
    LiveClient tokenless(server_.liveHost(), server_.caFile());
    // Open returns an empty string on success and a reason otherwise. The refusal's HTTP status is
    // read separately.
    EXPECT_EQ(tokenless.Open("/?id=sales1"), "");
    LiveClient impostor(server_.liveHost(), server_.caFile());
    EXPECT_NE(impostor.Open("/?id=sales1", sales2), "");
    EXPECT_EQ(impostor.refusalStatus(), 401u);
}

TEST_F(SessionTest, TheLiveHandshakeNeedsTheTokenOfItsId) {
    Start();
    std::string sales1 = SignIn("sales1"), sales2 = SignIn("sales2");
    const std::pair<const char*, std::string> refused[] = {
        {"no token", ""}, {"another user's token", sales2}, {"a made-up token", std::string(64, 'b')}};
    // A new client for each attempt, so that each status belongs to its own handshake.
    for (const auto& [who, token] : refused) {
        LiveClient client(server_.liveHost(), server_.caFile());
        EXPECT_NE(client.Open("/?id=sales1", token), "") << who;
        EXPECT_EQ(client.refusalStatus(), 401u) << who;
    }
    LiveClient own(server_.liveHost(), server_.caFile());
    EXPECT_EQ(own.Open("/?id=sales1", sales1), "");
    ASSERT_EQ(client_->Envelope("Auth/Sign_out", {}, sales1)["status"], "success");
    // The same id and token opened a channel just above, so only the sign-out in between can
    // explain this refusal.
    LiveClient revoked(server_.liveHost(), server_.caFile());
    EXPECT_NE(revoked.Open("/?id=sales1", sales1), "");
    EXPECT_EQ(revoked.refusalStatus(), 401u);
}

TEST_F(SessionTest, AListenerWithoutATokenHearsNothingAndAnImpersonatorIsNotRelayed) {
    Start();
    std::string sales1 = SignIn("sales1"), sales2 = SignIn("sales2");
    LiveClient a(server_.liveHost(), server_.caFile()), b(server_.liveHost(), server_.caFile());
    ASSERT_EQ(a.Open("/?id=sales1", sales1), "");
    ASSERT_EQ(b.Open("/?id=sales2", sales2), "");
    LiveClient listener(server_.liveHost(), server_.caFile());
    EXPECT_NE(listener.Open("/?id=anything"), "");
    EXPECT_EQ(listener.refusalStatus(), 401u);
    // A wait of zero is enough, since the handshake was already refused.
    EXPECT_FALSE(listener.Receive(std::chrono::milliseconds(0)).has_value());

    // sales2 speaking as sales1 is dropped: a's next message is sales2's own position that follows.
    ASSERT_TRUE(b.Send(Position("sales1", "forged")));
    // Sent second on the same connection, this message acts as a marker: had the forged one been
    // relayed, it would be received first. That avoids waiting for a silence.
    ASSERT_TRUE(b.Send(Position("sales2", "genuine")));
    auto received = a.Receive();
    ASSERT_TRUE(received.has_value());
    auto message = nlohmann::json::parse(*received);
    EXPECT_EQ(message["id_sender"], "sales2");
    // "nama" is read from the top level, though it was sent inside the "data" text: the relayed
    // message has the position's fields beside "id_sender".
    EXPECT_EQ(message["nama"], "genuine");
}

}  // namespace
}  // namespace server_tests
