// What the tracking screen tells about sharing, on the real templates: the status card through a recording
// (time, points, distance, the track's upload delivered, kept or refused), the missing position source, the
// question before leaving while sharing, and the live channel coming back with the newest position.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "OrderTrackFixture.h"
#include "fixtures/PopupDriver.h"
#include "sales/ordertrack/SharingStatus.h"
#include "sales/ordertrack/SharingStatusPanel.h"
#include "shell/ChangeScene.h"
#include "shell/Scene.h"

namespace ordertrack_test {
namespace {

using korvane::main::SharingStatus;

TEST(SharingStatusTextTest, ElapsedTimeAndDistanceReadTheIndonesianWay) {
    const std::vector<std::pair<double, std::string>> elapsed = {
        {0, "00:00"},      {59.99, "00:59"},    {65, "01:05"},       {3599.9, "59:59"},
        {3600, "1:00:00"}, {3725.5, "1:02:05"}, {36000, "10:00:00"}, {-3, "00:00"},
    };
    for (auto& [seconds, text] : elapsed) EXPECT_EQ(SharingStatus::ElapsedText(seconds), text) << seconds;
    const std::vector<std::pair<double, std::string>> distance = {
        {0, "0 m"},       {349.6, "350 m"}, {999.4, "999 m"},   {999.6, "1,0 km"},
        {1234, "1,2 km"}, {1250, "1,3 km"}, {15049, "15,0 km"}, {123456, "123,5 km"},
    };
    for (auto& [metres, text] : distance) EXPECT_EQ(SharingStatus::DistanceText(metres), text) << metres;
}

class SharingStatusTest : public OrderTrackFixture {
protected:
    // The card's lines ("" while one is hidden).
    static std::string Line(const engine::Ref<engine::ui::Text>& text) {
        if (!text) {
            ADD_FAILURE() << "no status line";
            return "";
        }
        return text->gameObject().activeInHierarchy() ? text->text() : "";
    }
    korvane::main::SharingStatusPanel& Card() {
        auto* card = engine->FindObjectOfType<korvane::main::SharingStatusPanel>();
        EXPECT_NE(card, nullptr);
        return *card;
    }
    std::string State() { return Line(Card().stateText); }
    std::string Channel() { return Line(Card().channelText); }
    std::string Stats() { return Line(Card().statsText); }
    std::string Notice() { return Line(Card().noticeText); }
    bool Usable(const char* control) {
        return engine->FindByPath(std::string("Canvas/") + control)
            ->GetComponent<engine::ui::Button>()
            ->IsInteractable();
    }
    // Positions sent on the connection `connection`, as their latitudes.
    static std::vector<double> LatitudesSentOn(const FakeWebSocket::Connection& connection) {
        std::vector<double> found;
        for (const std::string& text : connection.sent) {
            auto envelope = korvane::main::CustomExtension::FromJson<DataWSBase>(text);
            if (envelope.category == "maps.sales")
                found.push_back(korvane::main::CustomExtension::FromJson<DataWSMaps>(envelope.data).latitude);
        }
        return found;
    }
    std::string Scene() { return engine->scenes().activeSceneName(); }
};

TEST_F(SharingStatusTest, TheCardFollowsARecordingAndTheFateOfItsTrack) {
    // 0.001 degree of latitude is 111.2 m on the mean earth.
    struct Step {
        double waitSeconds;
        double lat;
        std::string stats;
    };
    const std::vector<Step> steps = {
        {5, -6.200, "00:05  \u00b7  1 titik  \u00b7  0 m"},
        {60, -6.197, "01:05  \u00b7  2 titik  \u00b7  334 m"},
        {3600, -6.190, "1:01:05  \u00b7  3 titik  \u00b7  1,1 km"},
    };
    struct Ending {
        const char* name;
        std::function<void(testing_support::FakeHttp&, size_t)> answer;
        std::string notice;
    };
    // The kept one last: a later track would wait behind it.
    const std::vector<Ending> endings = {
        {"delivered",
         [](testing_support::FakeHttp& http, size_t i) {
             http.Answer(i, 200, R"({"status":"success","message":"ok","data":{"id":"T-9"}})");
         },
         "Rute terkirim"},
        {"refused",
         [](testing_support::FakeHttp& http, size_t i) {
             http.Answer(i, 200, R"({"status":"failed","message":"Order tidak ditemukan","data":{}})");
         },
         "Rute ditolak server: Order tidak ditemukan"},
        {"no network",
         [](testing_support::FakeHttp& http, size_t i) {
             http.Fail(i, "Could not resolve host", platform::HttpFailure::NoConnection);
         },
         "Rute disimpan, akan dikirim saat koneksi tersedia"},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        http->sent.clear();
        Open();
        EXPECT_EQ(State(), "Berbagi lokasi tidak aktif");
        EXPECT_EQ(Channel(), "Terhubung") << "the screen listens from its start";
        EXPECT_EQ(Stats(), "") << "nothing recorded yet";
        EXPECT_EQ(Notice(), "");
        EXPECT_TRUE(Usable(MenuOrdersTrack::kStartSharingPath));
        EXPECT_FALSE(Usable(MenuOrdersTrack::kStopSharingPath));

        Press(MenuOrdersTrack::kStartSharingPath);
        EXPECT_EQ(State(), "Berbagi lokasi aktif");
        EXPECT_FALSE(Usable(MenuOrdersTrack::kStartSharingPath));
        EXPECT_TRUE(Usable(MenuOrdersTrack::kStopSharingPath));
        for (const Step& step : steps) {
            Seconds(step.waitSeconds);
            Push(106.8, step.lat);
            EXPECT_EQ(Stats(), step.stats);
        }

        Press(MenuOrdersTrack::kStopSharingPath);
        EXPECT_EQ(State(), "Berbagi lokasi tidak aktif");
        EXPECT_EQ(Channel(), "Tidak terhubung");
        EXPECT_EQ(Notice(), "Mengirim rute...");
        auto uploads = SentTo("Track/send");
        ASSERT_EQ(uploads.size(), 1u);
        ending.answer(*http, uploads[0]);
        Frames(3);
        EXPECT_EQ(Notice(), ending.notice);
        Seconds(30);
        EXPECT_EQ(Stats(), steps.back().stats) << "the time stops with the recording";
    }
}

TEST_F(SharingStatusTest, NoPositionForTenSecondsSaysTheGpsIsMissingUntilOneArrives) {
    Open();
    Press(MenuOrdersTrack::kStartSharingPath);
    Seconds(9.5);
    EXPECT_EQ(Notice(), "") << "not before ten seconds";
    Seconds(0.75);
    EXPECT_EQ(Notice(), "GPS tidak tersedia");
    EXPECT_EQ(State(), "Berbagi lokasi aktif");
    Push(106.8, -6.2);
    EXPECT_EQ(Notice(), "");
    Seconds(30);
    EXPECT_EQ(Notice(), "") << "standing still is not a missing GPS";

    // A new round asks again.
    Press(MenuOrdersTrack::kStopSharingPath);
    http->Answer(SentTo("Track/send")[0], 200, R"({"status":"success","message":"ok","data":{"id":"T-1"}})");
    Press(MenuOrdersTrack::kStartSharingPath);
    EXPECT_EQ(Notice(), "") << "the last round's upload is forgotten";
    Seconds(10.25);
    EXPECT_EQ(Notice(), "GPS tidak tersedia");
}

TEST_F(SharingStatusTest, LeavingWhileSharingAsksAndStopsOnlyWhenConfirmed) {
    const std::string question = "Berbagi lokasi masih aktif. Berhenti berbagi dan keluar?";
    auto opened = [&] {
        quil::scene::SceneStack::Clear();
        quil::scene::SceneStack::SetLatest("MenuOrders");
        Open();
        return engine->FindObjectOfType<MenuOrdersTrack>();
    };

    // Not sharing: the back key goes straight back.
    opened();
    BackKey();
    Frames(2);
    EXPECT_EQ(Scene(), "MenuOrders");
    EXPECT_FALSE(testing_support::ShownPopup().shown);

    struct Way {
        const char* name;
        std::function<void()> leave;
        std::string target;
    };
    const std::vector<Way> ways = {
        {"back key", [&] { BackKey(); }, "MenuOrders"},
        {"bar",
         [&] {
             for (auto* bar : engine->FindObjectsOfType<korvane::main::ChangeScene>())
                 if (bar->targetScene == korvane::main::SceneEnum::MenuHome)
                     bar->gameObject().GetComponent<engine::ui::Button>()->Click();
             Frames(2);
         },
         "MenuHome"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        http->sent.clear();
        MenuOrdersTrack* screen = opened();
        ASSERT_NE(screen, nullptr);
        Press(MenuOrdersTrack::kStartSharingPath);
        Push(106.8272, -6.1754);

        way.leave();
        Frames(20);
        auto popup = testing_support::ShownPopup();
        ASSERT_TRUE(popup.shown);
        EXPECT_EQ(popup.message, question);
        EXPECT_EQ(popup.buttons, (std::vector<std::string>{"Berhenti & Keluar", "Batal"}));
        ASSERT_TRUE(testing_support::PressPopupButton("Batal"));
        Frames(30);
        EXPECT_EQ(Scene(), "MenuOrdersTrack");
        EXPECT_TRUE(screen->IsSharing()) << "cancelled: sharing goes on";
        EXPECT_TRUE(SentTo("Track/send").empty());

        way.leave();
        Frames(20);
        ASSERT_TRUE(testing_support::ShownPopup().shown);
        ASSERT_TRUE(testing_support::PressPopupButton("Berhenti & Keluar"));
        Frames(3);
        EXPECT_EQ(Scene(), way.target);
        EXPECT_EQ(SentTo("Track/send").size(), 1u) << "the track is saved and queued as the stop button does";
        EXPECT_EQ(live->Latest()->state(), platform::WebSocketState::Closed);
        EXPECT_FALSE(location->IsRunning());
        // Delivered, so the next track does not wait behind this one.
        if (auto uploads = SentTo("Track/send"); !uploads.empty())
            http->Answer(uploads[0], 200, R"({"status":"success","message":"ok","data":{"id":"T-2"}})");
        Frames(30);
    }
}

TEST_F(SharingStatusTest, TheChannelComesBackWithBackoffAndCarriesOnlyTheNewestPosition) {
    Open();
    Press(MenuOrdersTrack::kStartSharingPath);
    Push(106.8, -6.200);
    FakeWebSocket::Connection* first = live->Latest();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LatitudesSentOn(*first).size(), 1u);

    live->unreachable = true;
    first->Drop();
    Frames(2);
    EXPECT_EQ(Channel(), "Menyambung ulang...");
    Push(106.8, -6.201);
    Push(106.8, -6.202);  // the newest while the channel is down

    // Attempts 1 s, 2 s and 4 s apart while the server stays out of reach.
    std::vector<double> attempts;
    size_t known = live->connections.size();
    for (int frame = 0; frame < 60 * 8 && attempts.size() < 3; ++frame) {
        Frames();
        if (live->connections.size() != known) {
            known = live->connections.size();
            attempts.push_back(engine->time().unscaledTime);
        }
    }
    ASSERT_EQ(attempts.size(), 3u);
    EXPECT_NEAR(attempts[1] - attempts[0], 2, 0.1);
    EXPECT_NEAR(attempts[2] - attempts[1], 4, 0.1);
    EXPECT_EQ(Channel(), "Menyambung ulang...");

    live->unreachable = false;
    for (int frame = 0; frame < 60 * 10 && Channel() != "Terhubung"; ++frame) Frames();
    EXPECT_EQ(Channel(), "Terhubung");
    FakeWebSocket::Connection* back = live->Latest();
    ASSERT_NE(back, first);
    std::vector<double> sent = LatitudesSentOn(*back);
    ASSERT_EQ(sent.size(), 1u) << "only the newest position waits for the channel";
    EXPECT_NEAR(sent[0], -6.202, 1e-5);
    Push(106.8, -6.203);
    EXPECT_EQ(LatitudesSentOn(*back).size(), 2u) << "then positions go out as they come";

    // A drop after an open waits 1 s again.
    double droppedAt = engine->time().unscaledTime;
    back->Drop();
    size_t before = live->connections.size();
    for (int frame = 0; frame < 60 * 3 && live->connections.size() == before; ++frame) Frames();
    EXPECT_NEAR(engine->time().unscaledTime - droppedAt, 1, 0.1);

    // Once the screen is gone nothing comes back, and what waited then is not sent on a later connection.
    Frames(2);
    live->unreachable = true;
    live->Latest()->Drop();
    Frames(2);
    Push(106.8, -6.204);
    ASSERT_TRUE(engine->scenes().LoadScene("MenuOrders"));
    Frames(3);
    ASSERT_EQ(engine->FindObjectOfType<MenuOrdersTrack>(), nullptr);
    before = live->connections.size();
    Seconds(120);
    EXPECT_EQ(live->connections.size(), before) << "no attempt after the screen was left";
    live->unreachable = false;
    Open();
    ASSERT_EQ(Channel(), "Terhubung");
    EXPECT_TRUE(LatitudesSentOn(*live->Latest()).empty()) << "an old position is not news";
}

}  // namespace
}  // namespace ordertrack_test
