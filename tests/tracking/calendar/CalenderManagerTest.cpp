/*
 * Checks the month calendar through its own buttons, cells and texts, with today's date fixed by
 * each test. Open gives a calendar showing the month of that date; the tests then press buttons,
 * run frames and compare the cell list, the grid, the texts and the reported values with a known
 * month. Checks on the grid and on pressable days after a month change come after Frames(),
 * because the old cells leave the grid only with the frame.
 */
#include <gtest/gtest.h>

#include "CalendarFixture.h"

namespace calendar_test {
namespace {

using Calendar = CalendarFixture;

TEST_F(Calendar, LeadingBlanksAndLengthFollowTheMonth) {
    struct Case {
        CivilDate today;
        int blanks;  // weekday of the 1st, Sunday = 0
        int length;
        const char* month;
    };
    // The 1st of the month, not today's day, decides the blanks: 1 March 2024 is a Friday, so the
    // list opens with 5 blanks before days 1 to 31.
    const Case cases[] = {
        {{2024, 9, 10}, 0, 30, "September"},  // starts on a Sunday
        {{2024, 6, 10}, 6, 30, "Juni"},       // starts on a Saturday
        {{2024, 2, 10}, 4, 29, "Februari"},   // leap year
        {{2023, 2, 10}, 3, 28, "Februari"},
        {{2100, 2, 10}, 1, 28, "Februari"},  // a century that is not a leap year
        {{2024, 3, 20}, 5, 31, "Maret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month + std::string(" ") + std::to_string(c.today.year));
        auto& calendar = Open(c.today);
        EXPECT_EQ(calendar.Days(), Expected(c.blanks, c.length));
        EXPECT_EQ(GridDays(calendar), calendar.Days()) << "the grid holds the cells in the order of the list";
        EXPECT_EQ(calendar.monthText->text(), c.month);
        EXPECT_EQ(calendar.yearText->text(), std::to_string(c.today.year));
        EXPECT_EQ(calendar.dayButtonContainer->cellSize(), (engine::Vector2{80, 80}));
        EXPECT_EQ(calendar.dayButtonContainer->spacing(), (engine::Vector2{5, 5}));
        for (auto* cell : calendar.DayItems())
            EXPECT_EQ(cell->label->text(), cell->IsBlank() ? "" : std::to_string(cell->Day));
    }
}

TEST_F(Calendar, OnlyDaysThatHaveBegunCanBePressed) {
    auto& calendar = Open({2024, 3, 20});
    EXPECT_EQ(calendar.ActiveDays(), Expected(0, 20)) << "today is included, blanks are not";

    calendar.nextMonthButton->Click();
    Frames();
    EXPECT_TRUE(calendar.ActiveDays().empty()) << "a later month has no pressable day";

    // The calendar stands on April here, so two steps back pass March and end on February 2024,
    // whose 29 days have all begun by 20 March.
    calendar.prevMonthButton->Click();
    calendar.prevMonthButton->Click();
    Frames();
    EXPECT_EQ(calendar.ActiveDays(), Expected(0, 29)) << "every day of an earlier month";
}

TEST_F(Calendar, MonthButtonsCrossTheYearAndReportTheMonth) {
    auto& calendar = Open({2024, 1, 31});
    std::vector<std::pair<int32_t, int>> reported;
    calendar.onMonthChanged = [&](int32_t year, uint8_t month) { reported.emplace_back(year, month); };

    calendar.prevMonthButton->Click();
    Frames();
    EXPECT_EQ(calendar.currentYear, 2023);
    EXPECT_EQ(calendar.currentMonth, 12);
    EXPECT_EQ(calendar.monthText->text(), "Desember");
    EXPECT_EQ(calendar.yearText->text(), "2023");
    EXPECT_EQ(GridDays(calendar), Expected(5, 31)) << "the old month's cells are gone after the frame";

    // Two steps from December 2023 lead through January into February 2024, where a day of 31 has
    // to give way to 29, the end of a leap-year February.
    calendar.nextMonthButton->Click();
    calendar.nextMonthButton->Click();
    Frames();
    EXPECT_EQ(calendar.currentDate, (CivilDate{2024, 2, 29})) << "the 31st moves to the end of a short month";
    EXPECT_EQ(GridDays(calendar), Expected(4, 29));
    EXPECT_EQ(reported, (std::vector<std::pair<int32_t, int>>{{2023, 12}, {2024, 1}, {2024, 2}}));
}

TEST_F(Calendar, PressingADayReportsItsDate) {
    auto& calendar = Open({2024, 3, 20});
    std::vector<std::string> selected;
    calendar.onDaySelected = [&](const std::string& text) { selected.push_back(text); };
    // Cells keep the handler they were made with: rebuild the month so they get this one.
    calendar.nextMonthButton->Click();
    calendar.prevMonthButton->Click();
    Frames();

    auto cells = calendar.DayItems();
    // March 2024 has five blanks before the 1st, so day d stands at index 5 + d - 1: day 5 at
    // index 9 and day 21 at index 25.
    auto day = [&](int d) { return cells.at(static_cast<size_t>(5 + d - 1)); };
    day(5)->btn->Click();
    day(21)->btn->Click();        // still to come
    cells.front()->btn->Click();  // a blank
    // One entry after three clicks shows that the later day and the blank reported nothing.
    EXPECT_EQ(selected, std::vector<std::string>{"Calender.Selected: 2024-03-05"});
    EXPECT_TRUE(engine::Log::Contains("Calender.Selected: 2024-03-05"));
}

}  // namespace
}  // namespace calendar_test
