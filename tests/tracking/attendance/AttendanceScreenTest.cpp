/*
 * Drives the calendar screen with scripted answers and checks what reaches its day cells. Each
 * test starts with the scene loaded and the March 2024 request waiting at index 0; changing the
 * month adds a request, and replying by index lets answers arrive late or out of order. Expected
 * colours are read from each cell's own status component and compared as text, so a redesign of
 * the colours doesn't break the tests. The remaining tests cover failed answers, leaving the
 * screen with a request still open, and the logging of positions.
 */
#include <gtest/gtest.h>

#include <optional>

#include "AttendanceCells.h"
#include "AttendanceFixture.h"
#include "engine/ui/Image.h"
#include "platform/location/Location.h"
#include "tracking/attendance/AttendenceStatusManager.h"

namespace attendance_test {
namespace {

using platform::CivilDate;
using testing_support::ShownPopup;

// The calendar screen.
class AttendanceScreen : public AttendanceFixture {
protected:
    // Cell and the other helpers use the shown calendar without checking it, so a missing one has
    // to stop the test here.
    void SetUp() override {
        AttendanceFixture::SetUp();
        Open("MenuAttendenceLocation");
        ASSERT_NE(ShownCalendar(), nullptr);
    }
};

TEST_F(AttendanceScreen, AsksForTheShownMonthWithoutOverlayOrPopup) {
    const auto& request = http->sent.at(0);
    EXPECT_EQ(request.request.url, Api("attendence/getStatus"));
    EXPECT_EQ(request.Field("year"), "2024");
    EXPECT_EQ(request.Field("month"), "3");
    EXPECT_FALSE(LoadingShown());

    // A lost connection is only logged; the user gets no popup for it.
    http->Fail(0, "Could not connect");
    Frames(3);
    EXPECT_FALSE(ShownPopup().shown);
    EXPECT_TRUE(engine::Log::Contains("Could not connect"));
}

TEST_F(AttendanceScreen, DaysTakeTheColourOfTheirRecord) {
    Reply(0, Answer(R"({"id":"2024-03-01","name":"4"},{"id":"2024-03-02","name":"1"},)"
                    R"({"id":"2024-03-04","name":"2"},{"id":"2024-03-05","name":"3"},)"
                    R"({"id":"2024-03-06","name":"0"},{"id":"2024-03-07","name":"9"},)"
                    R"({"id":"2024-03-08","name":"late"},{"id":"2024-03-21","name":"1"})"));
    struct Case {
        int day;
        std::optional<int> code;  // none: the neutral colour of a day without a record
        bool pressable;
    };
    // Codes 4 and 9 both take the on-time colour and can't be pressed. Day 8 has a record with an
    // unreadable code and ends up like day 3, which has none: neutral and pressable. Code -1
    // stands for the fully transparent colour of days after the pinned 20 March, so day 21 stays
    // clear although its record says 1.
    const Case cases[] = {
        {1, 4, false},
        {2, 1, true},
        {3, std::nullopt, true},
        {4, 2, true},
        {5, 3, true},
        {6, 0, true},
        {7, 9, false},
        {8, std::nullopt, true},
        {20, std::nullopt, true},  // today, no record yet
        {21, -1, false},           // still to come: its record is ignored
        {31, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day));
        CalenderDayItem* cell = Cell(c.day);
        ASSERT_NE(cell, nullptr);
        // The code is only read when there is one; otherwise the cell's neutral colour is
        // expected.
        const engine::Color expected =
            c.code ? ColourFor(*cell, *c.code) : cell->GetComponent<AttendenceStatus>()->neutral;
        EXPECT_EQ(Describe(ColourOf(*cell)), Describe(expected));
        EXPECT_EQ(cell->IsActive(), c.pressable);
    }
    const engine::Color designed = engine->templates()
                                       .Load("Prefabs/Calender/CalenderDayItem")
                                       ->GetComponent<engine::ui::Image>()
                                       ->color;
    // Day 3 has no record and so shows neutral. The designed colour must differ from it, or the
    // loop below couldn't tell an untouched blank cell from one painted neutral.
    ASSERT_NE(Describe(designed), Describe(Cell(3)->GetComponent<AttendenceStatus>()->neutral));
    for (CalenderDayItem* cell : ShownCalendar()->DayItems()) {
        if (!cell->IsBlank()) continue;
        EXPECT_EQ(Describe(ColourOf(*cell)), Describe(designed)) << "blank cells keep the designed colour";
        EXPECT_FALSE(cell->IsActive());
    }
    EXPECT_FALSE(ShownPopup().shown);
}

TEST_F(AttendanceScreen, ThePreviousMonthIsAskedForOnceAndRecoloured) {
    Reply(0, Answer(R"({"id":"2024-03-01","name":"1"})"));
    ShownCalendar()->prevMonthButton->Click();
    Frames(2);
    ASSERT_EQ(http->sent.size(), 2u);
    EXPECT_EQ(http->sent[1].Field("year"), "2024");
    EXPECT_EQ(http->sent[1].Field("month"), "2");

    std::string records;
    // Builds one record per day with the day padded to two digits and a comma before all but the
    // first, so day 3 adds ,{"id":"2024-02-03","name":"2"}.
    for (int day = 1; day <= 29; ++day)
        records += std::string(day > 1 ? "," : "") + R"({"id":"2024-02-)" + (day < 10 ? "0" : "") +
                   std::to_string(day) + R"(","name":"2"})";
    Reply(1, Answer(records));
    // 1 February 2024 is a Thursday, so with weeks starting on Sunday four blank cells come before
    // the 29 days.
    ASSERT_EQ(ShownCalendar()->Days().size(), 4u + 29u);
    for (int day = 1; day <= 29; ++day)
        EXPECT_EQ(Describe(ColourOf(*Cell(day))), Describe(ColourFor(*Cell(day), 2))) << "day " << day;
}

TEST_F(AttendanceScreen, AnAnswerForAMonthNoLongerShownIsDropped) {
    // The March request at index 0 is left open on purpose; February's becomes index 1 and is
    // answered first.
    ShownCalendar()->prevMonthButton->Click();
    Frames();
    Reply(1, Answer(R"({"id":"2024-02-01","name":"3"})"));
    // Day 1 must show code 3 before the late answer comes. That answer gives the same day code 1,
    // so an overwrite would be visible.
    ASSERT_EQ(Describe(ColourOf(*Cell(1))), Describe(ColourFor(*Cell(1), 3)));

    Reply(0, Answer(R"({"id":"2024-03-01","name":"1"})"));  // March answers after February is shown
    EXPECT_EQ(Describe(ColourOf(*Cell(1))), Describe(ColourFor(*Cell(1), 3))) << "February keeps its colours";
}

TEST_F(AttendanceScreen, AFailedAnswerLogsItsMessageAndStillClearsTheFuture) {
    Reply(0, R"({"status":"failed","message":"The field 'year' must be a year from 2000 to 2100"})");
    EXPECT_TRUE(engine::Log::Contains("The field 'year' must be a year from 2000 to 2100"));
    EXPECT_FALSE(ShownPopup().shown);
    // Day 25 lies after the pinned 20 March, so it is cleared even though the answer brought no
    // records; day 2 below is past and turns neutral.
    EXPECT_EQ(Describe(ColourOf(*Cell(25))), Describe(engine::Color{0, 0, 0, 0}));
    EXPECT_FALSE(Cell(25)->IsActive());
    EXPECT_EQ(Describe(ColourOf(*Cell(2))), Describe(Cell(2)->GetComponent<AttendenceStatus>()->neutral));
}

TEST_F(AttendanceScreen, AnAnswerAfterTheScreenWentReachesNothing) {
    ASSERT_TRUE(engine->scenes().LoadScene("Elsewhere"));
    Frames(2);
    // The marker takes the place of a status code so that it can be searched for in the log
    // afterwards.
    Reply(0, Answer(R"({"id":"2024-03-01","name":"late-answer-marker"})"));
    EXPECT_FALSE(engine::Log::Contains("late-answer-marker"))
        << "the answer was not read by a screen that is gone";
}

TEST_F(AttendanceScreen, PositionsAreLoggedWhileTheScreenIsUp) {
    auto& location = engine->AddSystem<platform::Location>(engine->time(), nullptr);
    // SetUp loaded the screen before the location system existed, so it is loaded again to start
    // with the system in place.
    ASSERT_TRUE(engine->scenes().LoadScene("MenuAttendenceLocation"));
    Frames(2);
    EXPECT_TRUE(location.enabled());
    EXPECT_TRUE(location.IsRunning());
    // Longitude comes first, then latitude.
    ASSERT_TRUE(location.Push(106.8456, -6.2088));
    Frames(2);
    // The search text stops before the last digit, so rounding in the logged number doesn't
    // matter.
    EXPECT_TRUE(engine::Log::Contains("CurrentLocation: (106.845"));

    ASSERT_TRUE(engine->scenes().LoadScene("Elsewhere"));
    Frames(2);
    EXPECT_EQ(location.onLocationChanged.ListenerCount(), 0u) << "the screen took its listener with it";
}

}  // namespace
}  // namespace attendance_test
