// The attendance logs screen: the month's days as a list.

#include <gtest/gtest.h>

#include "AttendanceFixture.h"
#include "shell/Scene.h"
#include "tracking/attendance/MenuAttendenceLogs.h"

namespace attendance_test {
namespace {

using korvane::main::MenuAttendenceLogs;
using platform::CivilDate;
using testing_support::ShownPopup;

// The three texts of one list row. The defaulted equality lets a test compare the whole list,
// order included, in a single expectation.
struct Row {
    std::string date;
    std::string weekday;
    std::string status;
    friend bool operator==(const Row&, const Row&) = default;
};

// GoogleTest finds this operator by argument-dependent lookup and prints the rows readably when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.date << " | " << row.weekday << " | " << row.status;
}

class AttendanceLogs : public AttendanceFixture {
protected:
    // Leaves the first request, for March 2024, unanswered as sent[0], so that each test decides
    // when and with what it is answered.
    void SetUp() override {
        AttendanceFixture::SetUp();
        Open("MenuAttendenceLogs");
        screen = engine->FindObjectOfType<MenuAttendenceLogs>();
        ASSERT_NE(screen, nullptr);
    }
    // Reads the rows in child order, which is the order on the screen, so comparing the result
    // also checks the sorting.
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        auto text = [](engine::GameObject& row, const char* path) {
            return row.Find(path)->GetComponent<engine::ui::Text>()->text();
        };
        for (size_t i = 0; i < screen->parentList->childCount(); ++i) {
            engine::GameObject& row = *screen->parentList->GetChild(i);
            // A row that is no longer live can still be among the children; counting it would mix
            // the rows of an earlier month into the result.
            if (!row.IsLive()) continue;
            rows.push_back({text(row, "PanelTitle/Name"), text(row, "PanelTitle/Time"), text(row, "Status")});
        }
        return rows;
    }
    // A hidden note reads as "", so expecting "" accepts a note that is switched off whatever text
    // it still holds.
    std::string Note() const {
        return screen->noteText->gameObject().activeSelf() ? screen->noteText->text() : "";
    }

    MenuAttendenceLogs* screen = nullptr;
};

// First checks the state while the request is still open, then answers with eleven records of
// which seven become rows. The four left out are the 11th (code -1), the 12th (a word that is no
// status), 29 February (another month) and the 21st (after the pinned today).
TEST_F(AttendanceLogs, ListsTheMonthNewestFirstInEachStatusColour) {
    const auto& request = http->sent.at(0);
    EXPECT_EQ(request.request.url, Api("attendence/getStatus"));
    EXPECT_EQ(request.Field("year"), "2024");
    EXPECT_EQ(request.Field("month"), "3");
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(screen->monthText->text(), "Maret 2024");
    EXPECT_EQ(Note(), MenuAttendenceLogs::kLoadingNote);
    EXPECT_FALSE(screen->nextMonthButton->interactable()) << "no month after the current one";

    Reply(0, Answer(R"({"id":"2024-03-01","name":"4"},{"id":"2024-03-04","name":"1"},)"
                    R"({"id":"2024-03-05","name":"2"},{"id":"2024-03-06","name":"3"},)"
                    R"({"id":"2024-03-07","name":"0"},{"id":"2024-03-08","name":"12"},)"
                    R"({"id":"2024-03-11","name":"-1"},{"id":"2024-03-12","name":"late"},)"
                    R"({"id":"2024-02-29","name":"4"},{"id":"2024-03-20","name":"1"},)"
                    R"({"id":"2024-03-21","name":"4"})"));
    // The records arrive in mixed order, with the 20th near the end, so this order has to come
    // from sorting. Code 12 on the 8th has no name of its own and reads "Tepat Waktu", the same as
    // code 4 on the 1st.
    const std::vector<Row> expected = {
        {"20 Mar 2024", "Rabu", "Terlambat"},  // today counts
        {"8 Mar 2024", "Jumat", "Tepat Waktu"}, {"7 Mar 2024", "Kamis", "Hadir"},
        {"6 Mar 2024", "Rabu", "Absen"},        {"5 Mar 2024", "Selasa", "Izin"},
        {"4 Mar 2024", "Senin", "Terlambat"},   {"1 Mar 2024", "Jumat", "Tepat Waktu"},
    };
    EXPECT_EQ(Rows(), expected) << "days to come, other months, negative and unreadable codes are left out";
    EXPECT_EQ(Note(), "");
    const engine::GameObject& first = *screen->parentList->GetChild(0);
    // The first row is the 20th, whose code is 1, so its status text must have the colour of
    // statuses[1].
    EXPECT_EQ(first.Find("Status")->GetComponent<engine::ui::Text>()->color, screen->statuses[1].color);
    // Keeps the colour check above meaningful: if both statuses shared one colour, a wrong choice
    // between them would go unnoticed.
    EXPECT_NE(screen->statuses[1].color, screen->statuses[4].color);
    EXPECT_FALSE(ShownPopup().shown);
}

// Requests are answered by index, so the test can let March (0) answer after February (1) was
// asked for. Only the answer for the month on the screen may fill the list.
TEST_F(AttendanceLogs, MonthButtonsAskOnceEachAndStaleAnswersAreDropped) {
    screen->prevMonthButton->Click();
    Frames(2);
    ASSERT_EQ(http->sent.size(), 2u);
    EXPECT_EQ(http->sent[1].Field("year"), "2024");
    EXPECT_EQ(http->sent[1].Field("month"), "2");
    EXPECT_EQ(screen->monthText->text(), "Februari 2024");
    EXPECT_TRUE(screen->nextMonthButton->interactable());

    Reply(0, Answer(R"({"id":"2024-03-01","name":"4"})"));  // March answers after February is shown
    // The late March answer changes neither the rows nor the note: the screen is still waiting for
    // February.
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Note(), MenuAttendenceLogs::kLoadingNote);
    // 2024 is a leap year, so 29 February is a real day and comes first in the list.
    Reply(1, Answer(R"({"id":"2024-02-28","name":"3"},{"id":"2024-02-29","name":"2"})"));
    EXPECT_EQ(Rows(), (std::vector<Row>{{"29 Feb 2024", "Kamis", "Izin"}, {"28 Feb 2024", "Rabu", "Absen"}}));

    // Across the year, and back up to the current month but not past it.
    screen->ShowMonth(2024, 1);
    // One month before January 2024 is December 2023, so the year has to go down while the month
    // wraps from 1 to 12.
    screen->PrevMonth();
    Frames(2);
    EXPECT_EQ(screen->monthText->text(), "Desember 2023");
    EXPECT_EQ(http->sent.back().Field("year"), "2023");
    EXPECT_EQ(http->sent.back().Field("month"), "12");
    // September 2024 lies after the pinned March 2024, so the screen stops at month 3 and the next
    // button is disabled again.
    screen->ShowMonth(2024, 9);
    EXPECT_EQ(screen->shownMonth(), 3);
    EXPECT_FALSE(screen->nextMonthButton->interactable());
    EXPECT_TRUE(Rows().empty()) << "a new month empties the list at once";
}

// Runs three ways of getting no rows through one screen: a failed connection, an answer whose
// status is not success, and a success without records. The first two share a note and differ in
// what is logged; the third has a note of its own.
TEST_F(AttendanceLogs, FailuresAndEmptyMonthsSayWhyWithoutAPopup) {
    struct Case {
        const char* name;
        // False makes the request itself fail, with body as the error text; true delivers body as
        // a normal answer with code 200.
        bool transport;
        std::string body;
        std::string note;
        // A null pointer means the case makes no claim about the log.
        const char* logged;
    };
    const Case cases[] = {
        {"no connection", false, "Could not connect", MenuAttendenceLogs::kFailedNote, "Could not connect"},
        {"not a success", true, R"({"status":"failed","message":"Tahun tidak valid"})",
         MenuAttendenceLogs::kFailedNote, "Tahun tidak valid"},
        {"nothing yet", true, Answer(""), MenuAttendenceLogs::kEmptyNote, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a message logged by the case before cannot satisfy the check
        // below.
        engine::Log::ClearRecent();
        screen->ShowMonth(2024, 3);
        Frames();
        // Takes the latest request and not a fixed index, so the loop does not depend on how many
        // were sent before it.
        const size_t index = http->sent.size() - 1;
        if (c.transport) {
            Reply(index, c.body);
        } else {
            http->Fail(index, c.body);
            Frames(3);
        }
        EXPECT_TRUE(Rows().empty());
        EXPECT_EQ(Note(), c.note);
        if (c.logged) {
            EXPECT_TRUE(engine::Log::Contains(c.logged));
        }
        EXPECT_FALSE(ShownPopup().shown);
    }
}

// Follows the button from the calendar screen to the list and then goes back, checking the scene
// name after each step.
TEST_F(AttendanceLogs, TheCalendarScreenLeadsHereAndBack) {
    ASSERT_TRUE(engine->scenes().LoadScene("MenuAttendenceLocation"));
    Frames(2);
    engine::GameObject* button = nullptr;
    // Buttons are told apart by the name of their object, so renaming it in the scene breaks this
    // lookup.
    for (auto* b : engine->FindObjectsOfType<engine::ui::Button>())
        if (b->gameObject().name() == "MenuAttendenceLogsBtn") button = &b->gameObject();
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::ui::Button>()->Click();
    Frames(2);
    EXPECT_EQ(korvane::main::Scene::CurrentSceneName(), "MenuAttendenceLogs");
    korvane::main::Scene::Previous(korvane::main::Scene::CurrentScene());
    Frames(2);
    EXPECT_EQ(korvane::main::Scene::CurrentSceneName(), "MenuAttendenceLocation");
}

}  // namespace
}  // namespace attendance_test
