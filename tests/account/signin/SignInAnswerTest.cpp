#include <gtest/gtest.h>

#include "account/Account.h"
#include "account/LocalStorage.h"
#include "account/signin/Authentication.h"
#include "engine/Log.h"
#include "fixtures/RunnerFixture.h"
#include "net/Server.h"

using namespace korvane::main;
using testing_support::ShownPopup;

namespace {

// Answers the back-end never gives but a proxy or a broken deployment does.
class SignInAnswerTest : public net_test::RunnerFixture {
protected:
    void SignIn() {
        auto& holder = engine::GameObject::Create("Auth");
        holder.AddComponent<Authentication>().SignIn("sales1", "demo1234", false, SceneEnum::MenuHome,
                                                     nullptr, false);
        ASSERT_EQ(http->sent.size(), 1u);
        EXPECT_EQ(http->sent[0].request.url, Api("Auth/Sign_in"));
        EXPECT_EQ(http->sent[0].Field("username"), "sales1");
        EXPECT_EQ(http->sent[0].Field("password"), "demo1234");
    }
};

TEST_F(SignInAnswerTest, AnHtmlPageIsAFailedSignInNotAStuckScreen) {
    SignIn();
    http->Answer(0, 200, "<!DOCTYPE html><html><body>Bad gateway</body></html>");
    Frames(40);
    EXPECT_EQ(ShownPopup().title, "Connection Error") << "the runner finds no answer in the page";
    EXPECT_TRUE(engine::Log::Contains("not JSON"));
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Account::Type(), AccountType::Guest);
}

TEST_F(SignInAnswerTest, AnHttpErrorIsAConnectionError) {
    SignIn();
    // The body is HTML here too; the status 500 is what makes it a connection error.
    http->Answer(0, 500, "<html>Internal Server Error</html>");
    Frames(40);
    EXPECT_EQ(ShownPopup().title, "Connection Error");
    EXPECT_EQ(ShownPopup().message, "Can't to connecting to server");
    EXPECT_FALSE(LoadingShown());
}

TEST_F(SignInAnswerTest, RoleNamesMapInAnyLetterCase) {
    SignIn();
    http->Answer(0, 200,
                 R"({"status":"SUCCESS","message":"ok","data":{"nama":"Ani","role_name":"SaLeS","role_id":2,)"
                 R"("alamat":"Jl. Mawar 1","no_telp":"0812"}})");
    Frames(3);
    EXPECT_EQ(Account::Type(), AccountType::Sales);
    EXPECT_EQ(Account::IdJabatan(), "2") << "a number where a text is expected reads as its text";
    EXPECT_EQ(Account::NamaWarga(), "Ani");
    EXPECT_EQ(Account::Alamat(), "Jl. Mawar 1");
    EXPECT_EQ(Account::NoTelp(), "0812");
}

TEST_F(SignInAnswerTest, TheAnswersSessionTokenIsKeptSealedAndAnAnswerWithoutOneLeavesNone) {
    const std::string token(64, 'e');
    SignIn();
    http->Answer(
        0, 200,
        R"({"status":"success","message":"ok","data":{"nama":"Ani","role_name":"sales","session_token":")" +
            token + R"("}})");
    Frames(3);
    EXPECT_EQ(Account::SessionToken(), token);
    EXPECT_EQ(quil::LocalStorage::Load(Account::kSessionTokenKey, std::string_view()).find(token),
              std::string::npos);

    // A back-end that issues no token: the earlier one is not sent on.
    http->sent.clear();
    auto& again = engine::GameObject::Create("Auth again");
    again.AddComponent<Authentication>().SignIn("sales1", "demo1234", false, SceneEnum::MenuHome, nullptr,
                                                false);
    http->Answer(0, 200, R"({"status":"success","message":"ok","data":{"nama":"Ani","role_name":"sales"}})");
    Frames(3);
    EXPECT_EQ(Account::SessionToken(), "");
    EXPECT_TRUE(LogNeverShows(token));
}

TEST_F(SignInAnswerTest, EndingTheSessionCarriesTheTokenAndIsQuietWhateverTheAnswer) {
    const std::string token(64, 'f');
    struct Case {
        const char* name;
        int status;  // 0: no answer at all
        const char* body;
    };
    const Case cases[] = {
        {"a back-end without the operation", 404, R"({"status":"failed","message":"Unknown operation"})"},
        {"a token already ended", 200, R"({"status":"failed","message":"Sesi tidak valid"})"},
        {"no connection", 0, ""},
    };
    for (const Case& c : cases) {
        Account::SetSessionToken(token);
        http->sent.clear();
        Server::SignOutSession();
        Account::SetSessionToken("");  // the local sign-out that follows at once
        ASSERT_EQ(http->sent.size(), 1u) << c.name;
        EXPECT_EQ(http->sent[0].request.url, Api("Auth/Sign_out")) << c.name;
        EXPECT_EQ(http->sent[0].Header("X-Session-Token"), token) << c.name;
        if (c.status)
            http->Answer(0, c.status, c.body);
        else
            http->Fail(0, "Couldn't connect to server");
        Frames(40);
        EXPECT_FALSE(ShownPopup().shown) << c.name;
        EXPECT_FALSE(LoadingShown()) << c.name;
    }
}

}  // namespace
