// The track-history screen on its real template against a scripted back-end, on 20 March 2024: rows and
// stored track files, the month and owner filter, opening a track, filter changes while loading, failures,
// and the filter form each platform shows.

#include <filesystem>

#include "PinnedToday.h"
#include "account/DataSecure.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "fixtures/ListScreenFixture.h"
#include "fixtures/PopupDriver.h"
#include "net/json/CustomExtension.h"
#include "shell/DataMenu.h"
#include "support/Tools.h"
#include "tracking/calendar/DatePickerManager.h"
#include "tracking/history/MenuHistory.h"
#include "tracking/pathlog/TrackFile.h"
#include "ui/GenerateDropdownMonth.h"
#include "ui/GenerateDropdownYear.h"

namespace {

using namespace korvane::main;

constexpr const char* kList = "Canvas/Container/Viewport/Content";
constexpr const char* kOperation = "Track/getAllList";
constexpr const char* kViewport = "Canvas/Container/Viewport";

std::string Log(const std::string& start, const std::string& end, const std::string& user,
                const std::string& log) {
    DataWSSalesLogs record{start, end, user, log, "ORD-0001", "Sales Satu"};
    return CustomExtension::ToJson(record);
}

// The entries are JSON already and are pasted in as they are, with a comma before each one but the
// first; an empty vector gives an empty data array.
std::string Answer(const std::vector<std::string>& logs) {
    std::string data;
    for (const auto& log : logs) data += (data.empty() ? "" : ",") + log;
    return R"({"status":"Success","message":"Data found","data":[)" + data + "]}";
}

class HistoryListTest : public lists_test::ListScreenFixture {
protected:
    void OpenHistory() {
        Open(SceneEnum::MenuHistory);
        ASSERT_EQ(SentTo(kOperation).size(), 1u);
    }
    MenuHistory& Screen() { return *engine->FindObjectOfType<MenuHistory>(); }
    // The note over the list, when shown.
    std::string Note() {
        engine::ui::Text* note = Screen().noteText.Get();
        if (!note) return "<no note>";
        EXPECT_EQ(note->gameObject().parent()->parent(), engine->FindByPath(kViewport))
            << "the note sits over the list";
        return note->gameObject().activeInHierarchy() ? note->text() : "";
    }
    void Back() {
        input.keysPressed = {engine::Key::Back};
        engine->Tick(1.0 / 60, input);
        input.keysPressed.clear();
        Frames(3);
    }
    engine::FrameInput input;
    history_test::PinnedToday today{{2024, 3, 20}};
};

TEST_F(HistoryListTest, EveryListedTrackIsStoredAndShownAsARow) {
    // A supervisor, who sees every user's tracks.
    Account::SetType(AccountType::Supervisor);
    // A user name whose file name has a "/" in Base64, and two records that share one file name.
    const std::string slashName = "2024-03-05 08:00:00_2024-03-05 09:00:00_a?";
    ASSERT_NE(quil::data::DataSecure::Encode(slashName).find('/'), std::string::npos);
    OpenHistory();
    AnswerLatest(kOperation,
                 Answer({Log("2024-03-06 10:00:00", "2024-03-06 11:00:00", "sales1", "Rmlyc3Q="),
                         Log("2024-03-05 08:00:00", "2024-03-05 09:00:00", "a?", "U2xhc2g="),
                         Log("2024-03-06 10:00:00", "2024-03-06 11:00:00", "sales1", "TGF0ZXI=")}));
    auto rows = Rows(kList);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->name(), "2024-03-06 10:00:00_2024-03-06 11:00:00_sales1");
    EXPECT_EQ(TextOf(*rows[0], "PanelTitle/Name"), "sales1");
    EXPECT_EQ(TextOf(*rows[0], "PanelTitle/Time"), "2024-03-06 10:00:00");
    EXPECT_EQ(TextOf(*rows[0], "Status"), "");
    EXPECT_EQ(rows[1]->name(), slashName);
    // The rows start under the filter band, where a finger can reach the first one.
    Frames(30);
    engine::GameObject* band = engine->FindByPath("Canvas/Container/Viewport/Period");
    ASSERT_NE(band, nullptr);
    engine::Rect first = rows[0]->transform().WorldRect();
    EXPECT_LE(first.y + first.height, band->transform().WorldRect().y + 0.5f)
        << "the first row lies under the filter";

    // Written as received (already stored form); the later of two equal names wins.
    EXPECT_EQ(ReadRaw(TrackFile::PathOf(rows[0]->name())), "TGF0ZXI=");
    EXPECT_EQ(ReadRaw(TrackFile::PathOf(slashName)), "U2xhc2g=");
    EXPECT_EQ(TrackFile::Load(slashName).value(), "Slash");
    EXPECT_FALSE(Screen().isLoading);
}

TEST_F(HistoryListTest, ARowOpensItsTrackOnTheMapsScreenAndBackReturns) {
    OpenHistory();
    AnswerLatest(kOperation, Answer({Log("2024-03-06 10:00:00", "2024-03-06 11:00:00", "sales1", "eA==")}));
    Tap(*Rows(kList).at(0));
    Frames(3);
    EXPECT_EQ(DataMenu::Instance().GetDataCacheMenu("MenuMaps.hidePlayerLocation"), "true");
    EXPECT_EQ(DataMenu::Instance().GetDataCacheMenu("MenuMaps.tracks.filename"),
              "2024-03-06 10:00:00_2024-03-06 11:00:00_sales1");
    EXPECT_EQ(DataMenu::Instance().GetDataCacheMenu("MenuMaps.tracks.id_order"), "ORD-0001");
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuMaps");
    Back();
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuHistory");
}

TEST_F(HistoryListTest, FilterChangesDuringALoadAreIgnoredAndAReloadReplacesTheRows) {
    OpenHistory();
    // A change of year regenerates the months too: both reactions ask for a reload.
    auto* year = engine->FindObjectOfType<GenerateDropdownYear>();
    ASSERT_NE(year, nullptr);
    year->SetValue(1);
    year->SetValue(0);
    Frames(2);
    EXPECT_EQ(SentTo(kOperation).size(), 1u) << "changes while loading start nothing";

    std::string one = Answer({Log("2024-03-06 10:00:00", "2024-03-06 11:00:00", "sales1", "eA==")});
    AnswerLatest(kOperation, one);
    ASSERT_EQ(Rows(kList).size(), 1u);
    year->SetValue(2);
    // And back while loading: the answer is filtered by the choice shown, March 2024.
    year->SetValue(0);
    Frames(2);
    ASSERT_EQ(SentTo(kOperation).size(), 2u);
    AnswerLatest(kOperation, one);
    Frames(2);
    EXPECT_EQ(Rows(kList, false).size(), 1u) << "the list is rebuilt, not appended to";
}

TEST_F(HistoryListTest, AnswersWithoutTracksListNothing) {
    struct Case {
        const char* name;
        long status;
        std::string body;
        const char* logged;
        const char* popup;  // "": none
    };
    const std::vector<Case> cases = {
        {"empty list", 200, R"({"status":"success","message":"Data found","data":[]})", "", ""},
        {"failed", 200, R"({"status":"failed","message":"Tidak ada data"})", "Tidak ada data", ""},
        {"not json", 200, "<html>", "not JSON", "Jawaban server tidak dapat dibaca"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::ClearRecent();
        http->sent.clear();
        OpenHistory();
        AnswerLatest(kOperation, c.body, c.status);
        EXPECT_TRUE(Rows(kList).empty());
        if (*c.logged) {
            EXPECT_TRUE(engine::Log::Contains(c.logged));
        }
        EXPECT_EQ(testing_support::ShownPopup().shown, *c.popup != '\0');
        EXPECT_EQ(testing_support::ShownPopup().message, c.popup);
        EXPECT_FALSE(Screen().isLoading);
        if (*c.popup) {
            engine::Engine::Get().FindObjectOfType<quil::ui::PopupManager>()->Hide();
            Frames(20);
        }
    }
}

TEST_F(HistoryListTest, ATransportFailureShowsItsErrorInAPopup) {
    OpenHistory();
    http->Fail(SentTo(kOperation).back(), "Could not connect to server");
    Frames(3);
    EXPECT_TRUE(engine::Log::Contains("Can't access server!"));
    auto popup = testing_support::ShownPopup();
    EXPECT_TRUE(popup.shown);
    EXPECT_EQ(popup.title, "");
    EXPECT_EQ(popup.message, "Koneksi terputus");
    EXPECT_TRUE(Rows(kList).empty());
    EXPECT_FALSE(Screen().isLoading) << "the filter can try again";
}

TEST_F(HistoryListTest, EachPlatformShowsItsOwnFilter) {
    struct Case {
        engine::RuntimePlatform platform;
        bool picker;
    };
    for (Case c :
         {Case{engine::RuntimePlatform::LinuxPlayer, false}, Case{engine::RuntimePlatform::Android, true},
          Case{engine::RuntimePlatform::IPhonePlayer, true}}) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        engine->application().info.platform = c.platform;
        http->sent.clear();
        OpenHistory();
        engine::GameObject* viewport = engine->FindByPath("Canvas/Container/Viewport");
        ASSERT_NE(viewport, nullptr);
        ASSERT_NE(viewport->Find("Filter"), nullptr);
        ASSERT_NE(viewport->Find("Period"), nullptr);
        EXPECT_EQ(viewport->Find("Filter")->activeSelf(), c.picker);
        EXPECT_EQ(viewport->Find("Period")->activeSelf(), !c.picker);
    }
}

// The list shows the tracks that start in the chosen month and year, only the account's own for anyone but
// a supervisor, and says so when none is left; tracks it does not show are not stored either.
TEST_F(HistoryListTest, TheListShowsTheChosenMonthsTracksOfTheAccount) {
    const std::vector<std::string> listed = {
        Log("2024-03-31 23:59:59", "2024-04-01 00:30:00", "sales1", "eA=="),  // last second of March
        Log("2024-04-01 00:00:00", "2024-04-01 01:00:00", "sales1", "eA=="),  // first second of April
        Log("2024-03-10 09:00:00", "2024-03-10 10:00:00", "sales2", "eA=="),  // a colleague's
        Log("2024-03-01 00:00:00", "2024-03-01 01:00:00", "sales1", "eA=="),  // first second of March
        Log("2024-02-29 23:59:59", "2024-03-01 00:10:00", "sales1", "eA=="),  // last second of February
        Log("2023-03-15 10:00:00", "2023-03-15 11:00:00", "sales1", "eA=="),  // March of another year
        Log("kemarin", "2024-03-05 11:00:00", "sales1", "eA=="),              // no date to place it by
    };
    struct Case {
        const char* name;
        AccountType type;
        engine::RuntimePlatform platform;
        int year;                         // chosen in the dropdowns; 0 keeps the first (2024)
        int month;                        // 1 to 12 in the dropdowns, 0 keeps March
        const char* picked;               // a date picker result on phones; "" keeps today
        std::vector<std::string> starts;  // the rows' start dates, in the answer's order
    };
    const std::vector<Case> cases = {
        {"sales, March",
         AccountType::Sales,
         engine::RuntimePlatform::LinuxPlayer,
         0,
         0,
         "",
         {"2024-03-31 23:59:59", "2024-03-01 00:00:00"}},
        {"supervisor, March",
         AccountType::Supervisor,
         engine::RuntimePlatform::LinuxPlayer,
         0,
         0,
         "",
         {"2024-03-31 23:59:59", "2024-03-10 09:00:00", "2024-03-01 00:00:00"}},
        {"sales, February",
         AccountType::Sales,
         engine::RuntimePlatform::LinuxPlayer,
         0,
         2,
         "",
         {"2024-02-29 23:59:59"}},
        {"sales, March of 2023",
         AccountType::Sales,
         engine::RuntimePlatform::LinuxPlayer,
         2023,
         3,
         "",
         {"2023-03-15 10:00:00"}},
        {"sales, January: empty", AccountType::Sales, engine::RuntimePlatform::LinuxPlayer, 0, 1, "", {}},
        {"phone, today",
         AccountType::Sales,
         engine::RuntimePlatform::Android,
         0,
         0,
         "",
         {"2024-03-31 23:59:59", "2024-03-01 00:00:00"}},
        {"phone, picked in April",
         AccountType::Supervisor,
         engine::RuntimePlatform::Android,
         0,
         0,
         "2024/4/1",
         {"2024-04-01 00:00:00"}},
        {"phone, picked in May: empty",
         AccountType::Supervisor,
         engine::RuntimePlatform::Android,
         0,
         0,
         "2024-05-02",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Account::SetType(c.type);
        engine->application().info.platform = c.platform;
        http->sent.clear();
        OpenHistory();
        // The choice is made while the first load is outstanding: its answer follows it all the same.
        if (c.year) {
            auto* year = engine->FindObjectOfType<GenerateDropdownYear>();
            ASSERT_NE(year, nullptr);
            year->SetValueByContent(std::to_string(c.year));
        }
        if (c.month) {
            auto* month = engine->FindObjectOfType<GenerateDropdownMonth>();
            ASSERT_NE(month, nullptr);
            month->SetValueByContent(Tools::ToStringMonth(c.month - 1, false, "ID"));
        }
        if (*c.picked) {
            ASSERT_TRUE(Screen().datePicker && Screen().datePicker->onResults);
            Screen().datePicker->onResults(c.picked);
        }
        EXPECT_EQ(SentTo(kOperation).size(), 1u);
        AnswerLatest(kOperation, Answer(listed));

        std::vector<std::string> starts;
        for (engine::GameObject* row : Rows(kList, false)) starts.push_back(TextOf(*row, "PanelTitle/Time"));
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(Note(), c.starts.empty() ? "Belum ada rute pada bulan ini" : "");
        const bool colleagueShown =
            c.type == AccountType::Supervisor && c.month == 0 && c.year == 0 && !*c.picked;
        EXPECT_EQ(
            std::filesystem::exists(TrackFile::PathOf("2024-03-10 09:00:00_2024-03-10 10:00:00_sales2")),
            colleagueShown)
            << "a track is stored when it is shown";
        std::filesystem::remove_all(Root() + "maps");
    }
    EXPECT_TRUE(engine::Log::Contains("\"kemarin\""));
}

// Another back-end may list the GPX text itself rather than its stored form: it is stored in stored form
// and the maps screen draws it.
TEST_F(HistoryListTest, ATrackListedAsPlainGpxIsStoredAndDrawn) {
    const std::string gpx =
        "\xEF\xBB\xBF\n<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"x\">"
        "<wpt lat=\"-6.2\" lon=\"106.8\"/><wpt lat=\"-6.21\" lon=\"106.81\"/></gpx>";
    OpenHistory();
    AnswerLatest(kOperation, Answer({Log("2024-03-06 10:00:00", "2024-03-06 11:00:00", "sales1", gpx)}));
    const std::string name = "2024-03-06 10:00:00_2024-03-06 11:00:00_sales1";
    EXPECT_EQ(ReadRaw(TrackFile::PathOf(name)), quil::data::DataSecure::Encode(gpx));
    Tap(*Rows(kList).at(0));
    Frames(5);
    ASSERT_EQ(Scene::CurrentSceneName(), "MenuMaps");
    EXPECT_TRUE(engine::Log::Contains("waypoints.Length: 2"));
}

}  // namespace
