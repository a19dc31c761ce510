// The start-up path on every real template with a scripted back-end, where each operation can fail in any
// way: which start-ups open home offline, which the notice and which stay as they were, how the offline
// mode looks for the back-end, and what it does when the back-end answers again.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "account/Account.h"
#include "engine/ui/UiSystems.h"
#include "fixtures/CaseName.h"
#include "fixtures/FakeHttp.h"
#include "fixtures/PopupDriver.h"
#include "fixtures/StoreFixture.h"
#include "net/KeptAnswers.h"
#include "net/Server.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "shell/SceneStack.h"
#include "shell/startup/MaintenanceCheck.h"
#include "shell/startup/OfflineMode.h"
#include "templates/Registry.h"
#include "ui/OfflineBanner.h"

namespace {

using namespace korvane::main;
using platform::HttpFailure;
using testing_support::ShownPopup;

// Starts the app on a fake HTTP system and decides by a table, from operation name to Ending, how
// each request ends. Frames is the pump: before every engine tick it passes new requests to that
// table and records their names, so requests are answered only while frames run. Tests change the
// table midway to take the back-end away or bring it back, then count requests and look at the
// scene, banner and popup. Waits are measured in frames of 1/60 s, so 300 frames are 5 seconds.
constexpr const char* kBase = "https://api.example.com";
constexpr const char* kClear = R"({"status":true,"message":"","data":{"status":"0","message":""}})";
// Differs from the clear answer in the inner status, "1" instead of "0", and in the outer message.
constexpr const char* kMaintenance =
    R"({"status":true,"message":"Sedang ada pemeliharaan","data":{"status":"1","message":""}})";
// Equal to the version SetUp gives the application, so no update is due; the next answer, 1.1.0,
// is newer.
constexpr const char* kCurrent = R"({"status":true,"message":"","data":{"platform":"","version":"1.0.0"}})";
constexpr const char* kNewer = R"({"status":true,"message":"","data":{"platform":"","version":"1.1.0"}})";
constexpr const char* kSignedIn =
    R"({"status":"success","message":"","data":{"nama":"Budi","role_name":"sales"}})";
// A refusal is sent with HTTP status 200 like a success; the body alone tells them apart.
constexpr const char* kRefused = R"({"status":"failed","message":"Password salah"})";

// How the scripted back-end ends a request.
using Ending = std::function<void(testing_support::FakeHttp&, size_t)>;
// The returned function keeps the pointer and not a copy of the text, so the body must outlive it,
// as the literals and constants used here do.
Ending Answer(const char* body, long status = 200) {
    return [body, status](testing_support::FakeHttp& http, size_t i) { http.Answer(i, status, body); };
}
Ending Fail(HttpFailure failure) {
    return
        [failure](testing_support::FakeHttp& http, size_t i) { http.Fail(i, "curl: error text", failure); };
}

class OfflineStartupTest : public account_test::StoreFixture {
protected:
    static void SetUpTestSuite() { templates::RegisterAll(); }
    // The base class comes first because it makes the engine the rest works on. The request
    // counter and the recorded names start again with the new HTTP system, and the default table
    // answers all three start-up requests well.
    void SetUp() override {
        StoreFixture::SetUp();
        engine::ui::InstallUi(*engine);
        engine->application().info.version = "1.0.0";
        http = &engine->AddSystem<testing_support::FakeHttp>();
        served_ = 0;
        sentOperations.clear();
        quil::scene::SceneStack::Clear();
        Server::Configure({kBase, "user:secret"});
        backEnd = {{"maintenance", Answer(kClear)},
                   {"app_version/getLatest", Answer(kCurrent)},
                   {"Auth/Sign_in", Answer(kSignedIn)}};
    }
    // A user who signed in on this device before.
    static void StoreUser() {
        Account::SetUsername("sales1");
        Account::SetPassword("demo1234");
        Account::SetType(AccountType::Sales);
        Account::SetNamaWarga("Budi Santoso");
    }
    void Start() {
        ASSERT_TRUE(engine->scenes().LoadScene("SplashScreen"));
        Frames();
    }
    // A stored user started without the back-end; whether home opened.
    bool StartOffline(HttpFailure failure = HttpFailure::NoConnection) {
        // User and failing answer are set before the start, because the start-up acts on both. The
        // check goes on failing until a test replaces the entry.
        StoreUser();
        backEnd["maintenance"] = Fail(failure);
        Start();
        return ReachScene("MenuHome");
    }
    // Each frame, every new request is ended as `backEnd` says for its operation; others stay unanswered.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The size is read again on each turn, so a request sent while another is being ended
            // is served in the same frame.
            for (; served_ < http->sent.size(); ++served_) {
                // Drops the base address and the five characters after it, 23 + 5 = 28 in all,
                // which leaves the operation name used as the table's key. A shorter URL would
                // make substr throw.
                std::string operation = http->sent[served_].request.url.substr(std::string(kBase).size() + 5);
                sentOperations.push_back(operation);
                // An operation missing from the table is still recorded but stays open, which the
                // test of the user's own requests relies on.
                if (auto found = backEnd.find(operation); found != backEnd.end())
                    found->second(*http, served_);
            }
            engine->Tick(1.0 / 60);
        }
    }
    bool ReachScene(const std::string& name, double seconds = 10) {
        // Ten seconds allow up to 600 frames. The loop ends early once the scene is there, and the
        // caller must check the result, as running out of time is not a failure in itself.
        for (int i = 0; i < seconds * 60 && Scene::CurrentSceneName() != name; ++i) Frames();
        return Scene::CurrentSceneName() == name;
    }
    int Sent(const std::string& operation) const {
        return static_cast<int>(std::count(sentOperations.begin(), sentOperations.end(), operation));
    }
    static std::string Banner() {
        // Existing does not bring up a banner, so an absent one reads as an empty text.
        auto* banner = quil::ui::OfflineBanner::Existing();
        return banner ? banner->ShownText() : "";
    }
    std::string Notice() const { return DataMenu::Instance().GetDataCacheMenu("MenuMaintenance.message"); }

    testing_support::FakeHttp* http = nullptr;
    std::map<std::string, Ending> backEnd;
    std::vector<std::string> sentOperations;

private:
    size_t served_ = 0;
};

// One start-up with a single operation that gets no usable answer, and the scene it must lead to.
// The notice text is compared for the maintenance scene only, so the home cases leave it empty.
struct NoAnswer {
    const char* name;
    bool storedUser;
    const char* failingOperation;
    Ending ending;
    const char* scene;
    const char* notice;  // for the notice
};

class NoAnswerAtStartUpTest : public OfflineStartupTest, public ::testing::WithParamInterface<NoAnswer> {};

TEST_P(NoAnswerAtStartUpTest, NoAnswerAtStartUpOpensHomeOfflineForAStoredUserAndTheNoticeForAnyoneElse) {
    const NoAnswer& c = GetParam();
    if (c.storedUser) StoreUser();
    // Replaces one entry; the other operations keep the good answers from SetUp.
    backEnd[c.failingOperation] = c.ending;
    Start();
    ASSERT_TRUE(ReachScene(c.scene));
    // Half a second more, so that a popup coming up after the scene change would be seen too.
    Frames(30);
    EXPECT_FALSE(ShownPopup().shown) << ShownPopup().title << ": " << ShownPopup().message;
    bool offline = std::string(c.scene) == "MenuHome";
    EXPECT_EQ(OfflineMode::IsActive(), offline);
    if (offline) {
        EXPECT_EQ(Banner(), OfflineMode::kBannerText);
        EXPECT_EQ(Account::Type(), AccountType::Sales) << "the stored user";
        EXPECT_TRUE(quil::scene::SceneStack::GetList().empty());
    } else {
        EXPECT_EQ(DataMenu::Instance().MenuType, SceneEnum::MenuMaintenance);
        EXPECT_EQ(Notice(), c.notice);
        EXPECT_EQ(Banner(), "");
    }
}

// A 502 and a page that is not the expected JSON count as no answer and open home for a stored
// user, but a 401 leads to the notice even for that user. For a visitor the failure chooses the
// text: no connection and unreachable have different ones.
INSTANTIATE_TEST_SUITE_P(
    Endings, NoAnswerAtStartUpTest,
    ::testing::Values(
        NoAnswer{"no connection", true, "maintenance", Fail(HttpFailure::NoConnection), "MenuHome", ""},
        NoAnswer{"unreachable", true, "maintenance", Fail(HttpFailure::Unreachable), "MenuHome", ""},
        NoAnswer{"certificate", true, "maintenance", Fail(HttpFailure::Certificate), "MenuHome", ""},
        NoAnswer{"server error", true, "maintenance", Answer("Bad Gateway", 502), "MenuHome", ""},
        NoAnswer{"a login page", true, "maintenance", Answer("<html>Wi-Fi</html>"), "MenuHome", ""},
        NoAnswer{"sign-in not answered", true, "Auth/Sign_in", Fail(HttpFailure::TooSlow), "MenuHome", ""},
        NoAnswer{"refused by HTTP", true, "maintenance", Answer("Unauthorized", 401), "MenuMaintenance",
                 MaintenanceCheck::kUnreachable},
        NoAnswer{"visitor, no connection", false, "maintenance", Fail(HttpFailure::NoConnection),
                 "MenuMaintenance", MaintenanceCheck::kNoConnection},
        NoAnswer{"visitor, unreachable", false, "maintenance", Fail(HttpFailure::Unreachable),
                 "MenuMaintenance", MaintenanceCheck::kUnreachable}),
    [](const auto& info) { return testing_support::CaseName(info.param.name); });

TEST_F(OfflineStartupTest, ARefusedSignInIsNotOffline) {
    StoreUser();
    backEnd["Auth/Sign_in"] = Answer(kRefused);
    Start();
    // Waits up to 600 frames, or 10 seconds, for the popup; the check below reports it if it did
    // not come.
    for (int i = 0; i < 600 && ShownPopup().title != "Sign in Failed"; ++i) Frames();
    EXPECT_EQ(ShownPopup().title, "Sign in Failed");
    EXPECT_EQ(ShownPopup().message, "Password salah");
    EXPECT_FALSE(OfflineMode::IsActive());
    ASSERT_TRUE(testing_support::PressPopupButton("Tutup"));
    EXPECT_TRUE(ReachScene("SignIn"));
}

TEST_F(OfflineStartupTest, OfflineTheBackEndIsAskedQuietlyAfter5SecondsThenTwiceAsLongUpTo5Minutes) {
    StoreUser();
    backEnd["maintenance"] = Fail(HttpFailure::NoConnection);
    Start();
    // The frame of each maintenance request, the start-up's own first.
    std::vector<int> asked;
    // Nine requests have eight waits between them, 915 seconds in all, so the limit of 1000
    // seconds leaves some room and still ends the loop if the requests stop.
    for (int frame = 0; asked.size() < 9 && frame < 1000 * 60; ++frame) {
        // The count is compared before the frame runs, so each request is noted one step late. The
        // delay is the same for all and drops out of the differences.
        if (Sent("maintenance") > static_cast<int>(asked.size())) asked.push_back(frame);
        Frames();
        // One minute in, three retries have failed, after 5, 15 and 35 seconds, and the user must
        // have noticed nothing: still home, no popup and no sign-in.
        if (frame == 60 * 60) {
            EXPECT_EQ(Scene::CurrentSceneName(), "MenuHome");
            EXPECT_FALSE(ShownPopup().shown) << ShownPopup().title;
            EXPECT_EQ(Sent("Auth/Sign_in"), 0);
        }
    }
    ASSERT_EQ(asked.size(), 9u);
    // Each wait doubles until 160; the next would be 320 and is held at 300, which then repeats.
    const double waits[] = {5, 10, 20, 40, 80, 160, 300, 300};
    // Seconds become frames with 60 per second, and three frames of tolerance, 0.05 s, cover the
    // handling of a request.
    for (size_t i = 0; i < std::size(waits); ++i)
        EXPECT_NEAR(asked[i + 1] - asked[i], waits[i] * 60, 3) << "wait " << i;
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuHome");
    EXPECT_TRUE(OfflineMode::IsActive());
    EXPECT_FALSE(ShownPopup().shown) << ShownPopup().title;
}

// The two answers given once the back-end is back, and where they lead. A menu type of None stands
// for staying at home with no notice.
struct AnswerAgain {
    const char* name;
    const char* maintenance;
    const char* version;
    const char* scene;
    SceneEnum menuType;
};

class BackEndAnswersAgainTest : public OfflineStartupTest,
                                public ::testing::WithParamInterface<AnswerAgain> {};

TEST_P(BackEndAnswersAgainTest, WhenTheBackEndAnswersAgainTheChecksRunAndTheirNoticesOpen) {
    const AnswerAgain& c = GetParam();
    ASSERT_TRUE(StartOffline(HttpFailure::Unreachable));
    // One second into the first wait of five, the table is changed; nothing is asked until that
    // wait is over.
    Frames(60);
    backEnd["maintenance"] = Answer(c.maintenance);
    backEnd["app_version/getLatest"] = Answer(c.version);
    // Counted before the wait ends, so the check below sees just the sign-ins caused by the
    // back-end's return.
    int signIns = Sent("Auth/Sign_in");
    Frames(5 * 60);
    ASSERT_TRUE(ReachScene(c.scene, 2));
    Frames(30);
    EXPECT_FALSE(OfflineMode::IsActive());
    EXPECT_EQ(Banner(), "");
    EXPECT_FALSE(ShownPopup().shown) << ShownPopup().title;
    // Only with both checks clear does the sign-in follow, exactly once; a notice stops the
    // sequence before it.
    if (c.menuType == SceneEnum::None) {
        EXPECT_EQ(Sent("Auth/Sign_in"), signIns + 1) << "signed in again where the user is";
    } else {
        EXPECT_EQ(DataMenu::Instance().MenuType, c.menuType);
        EXPECT_EQ(Sent("Auth/Sign_in"), signIns);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, BackEndAnswersAgainTest,
                         ::testing::Values(AnswerAgain{"all clear", kClear, kCurrent, "MenuHome",
                                                       SceneEnum::None},
                                           AnswerAgain{"maintenance", kMaintenance, kCurrent,
                                                       "MenuMaintenance", SceneEnum::MenuMaintenance},
                                           AnswerAgain{"a newer version", kClear, kNewer, "MenuMaintenance",
                                                       SceneEnum::MenuUpdateApp}),
                         [](const auto& info) { return testing_support::CaseName(info.param.name); });

TEST_F(OfflineStartupTest, AFreshListAnswerEndsTheWaitAtOnce) {
    ASSERT_TRUE(StartOffline());
    Frames(60);
    backEnd["maintenance"] = Answer(kClear);
    backEnd["order/getAllList"] = Answer(R"({"status":"success","data":[]})");
    // An ordinary list request of the user, answered by the entry above; its success shows that
    // the back-end is there again.
    Server::GetSalesOrders([](bool, const std::string&) {}, nullptr);
    Frames(10);
    // One request from the start-up and one now, about 70 frames in, while the regular wait would
    // have taken 300.
    EXPECT_EQ(Sent("maintenance"), 2) << "asked again before the 5 s were up";
    // Ten more frames let the version check and the sign-in finish, after which the offline mode
    // must be over.
    Frames(10);
    EXPECT_FALSE(OfflineMode::IsActive());
}

TEST_F(OfflineStartupTest, TheLookWaitsForTheUsersOwnRequestsToEnd) {
    ASSERT_TRUE(StartOffline());
    int polls = Sent("maintenance");
    Server::GetListDepo([](bool, const std::string&) {}, nullptr);  // unanswered for now
    // Fifteen seconds are three times the first wait, so a look that ignored the open request
    // would have shown up by now.
    Frames(15 * 60);
    EXPECT_EQ(Sent("maintenance"), polls);
    // No look went out in the meantime, so the last request sent is still the open one. Ending it,
    // even with a failure, is enough to let the look go out.
    http->Fail(http->sent.size() - 1, "curl: error text", HttpFailure::NoConnection);
    Frames(10);
    EXPECT_EQ(Sent("maintenance"), polls + 1);
}

// The operation that fails after the maintenance check has succeeded, and how many sign-ins were
// sent by then.
struct LaterCheck {
    const char* name;
    const char* operation;
    int signIns;
};

class LaterCheckTest : public OfflineStartupTest, public ::testing::WithParamInterface<LaterCheck> {};

TEST_P(LaterCheckTest, ALaterCheckOrSignInWithoutAnAnswerKeepsTheAppOffline) {
    const LaterCheck& c = GetParam();
    ASSERT_TRUE(StartOffline());
    backEnd["maintenance"] = Answer(kClear);
    backEnd[c.operation] = Fail(HttpFailure::CutOff);
    // Five seconds for the wait and half a second for the chain of requests. When the version
    // check fails the sign-in is not reached, so its count is 0; when the sign-in itself fails it
    // is 1.
    Frames(5 * 60 + 30);
    EXPECT_EQ(Sent("Auth/Sign_in"), c.signIns);
    EXPECT_TRUE(OfflineMode::IsActive());
    EXPECT_EQ(Banner(), OfflineMode::kBannerText);
    EXPECT_FALSE(ShownPopup().shown) << ShownPopup().title;
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuHome");
    int polls = Sent("maintenance");
    Frames(5 * 60 + 30);
    // One more look within 5.5 seconds proves that the wait began again at 5; a doubled wait of 10
    // would have given none.
    EXPECT_EQ(Sent("maintenance"), polls + 1) << "looking again from the first wait";
}

INSTANTIATE_TEST_SUITE_P(Requests, LaterCheckTest,
                         ::testing::Values(LaterCheck{"version check", "app_version/getLatest", 0},
                                           LaterCheck{"sign-in", "Auth/Sign_in", 1}),
                         [](const auto& info) { return testing_support::CaseName(info.param.name); });

TEST_F(OfflineStartupTest, SigningOutEndsTheOfflineMode) {
    ASSERT_TRUE(StartOffline());
    Scene::Next(SceneEnum::Logout, true);
    ASSERT_TRUE(ReachScene("SignIn"));
    EXPECT_FALSE(OfflineMode::IsActive());
    EXPECT_EQ(Banner(), "");
    int polls = Sent("maintenance");
    // Ten seconds would cover the first wait of five, so a look still planned after signing out
    // would be counted here.
    Frames(10 * 60);
    EXPECT_EQ(Sent("maintenance"), polls);
}

}  // namespace
