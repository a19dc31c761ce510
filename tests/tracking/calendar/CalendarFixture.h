/*
 * Provides the scene and the helpers that calendar tests share. The suite registers a scene whose
 * builder creates the widgets and hands them to a CalenderManager; SetUp installs the UI in the
 * test's engine; Open then pins the date, loads the scene and returns the manager. Expected and
 * GridDays produce day lists in the same form, so a test can compare what the grid shows with what
 * it should show.
 */
#pragma once
// A bare calendar on a fresh engine: month and year labels, the two month buttons, a seven-column grid and
// the real day cell template, with "today" pinned so every run sees the same month.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/ui/Build.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiSystems.h"
#include "fixtures/EngineFixture.h"
#include "platform/datedialog/CalendarClock.h"
#include "templates/attendance/AttendanceTemplates.h"
#include "tracking/calendar/CalenderManager.h"

namespace calendar_test {

namespace ui = engine::ui;
using platform::CivilDate;

class CalendarFixture : public testing_support::EngineFixture {
protected:
    static constexpr const char* kDayTemplate = "Prefabs/Calender/CalenderDayItem";

    static void SetUpTestSuite() {
        templates::RegisterAttendanceTemplates();
        // Only registers the builder, which runs when the scene is loaded. By then the day
        // template must be registered, because the result of Load is dereferenced directly; that
        // is why the templates come first.
        engine::SceneManager::Register("CalendarOnly", [] {
            auto canvas = ui::Node::Root("Canvas").Add<ui::Canvas>();
            auto& calendar = canvas.object().AddComponent<quil::ui::CalenderManager>();
            calendar.monthText = &ui::Node::Child(canvas, "Month").object().AddComponent<ui::Text>();
            calendar.yearText = &ui::Node::Child(canvas, "Year").object().AddComponent<ui::Text>();
            calendar.prevMonthButton = &ui::Node::Child(canvas, "Prev").object().AddComponent<ui::Button>();
            calendar.nextMonthButton = &ui::Node::Child(canvas, "Next").object().AddComponent<ui::Button>();
            auto days = ui::Node::Child(canvas, "Days").Size({590, 505});
            calendar.dayButtonContainer = &days.object().AddComponent<ui::GridLayoutGroup>();
            // Seven fixed columns give each weekday its own column, so blank cells before day 1
            // shift the whole month to the right weekday.
            calendar.dayButtonContainer->SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
            calendar.dayButtonContainer->SetConstraintCount(7);
            // Points at the component of the template itself, not at a cell in the grid.
            calendar.dayButtonPrefab = engine::Engine::Get()
                                           .templates()
                                           .Load(kDayTemplate)
                                           ->GetComponent<quil::ui::CalenderDayItem>();
        });
    }
    void SetUp() override {
        ui::InstallUi(engine);
        engine::Log::ClearRecent();
    }

    // Opens the calendar with today pinned to `today`.
    quil::ui::CalenderManager& Open(CivilDate today) {
        // Pinned before the scene loads, so the calendar sees this date from its very start.
        // Calling Open again replaces the earlier pin.
        pin.emplace(today);
        LoadScene("CalendarOnly");
        Frames();
        auto* calendar = engine.FindObjectOfType<quil::ui::CalenderManager>();
        EXPECT_NE(calendar, nullptr);
        return *calendar;
    }
    // Leading blanks count as 0: Expected(5, 31) is five zeros followed by 1 to 31, 36 entries in
    // all.
    static std::vector<int32_t> Expected(int blanks, int length) {
        std::vector<int32_t> days(static_cast<size_t>(blanks), 0);
        for (int d = 1; d <= length; ++d) days.push_back(d);
        return days;
    }
    // The days of the live cells under the grid, in child order.
    static std::vector<int32_t> GridDays(const quil::ui::CalenderManager& calendar) {
        std::vector<int32_t> days;
        // Inactive cells are skipped, while an active cell counts with whatever Day it holds, so
        // blanks stay in the list and the offset of day 1 is checked too.
        for (auto& child : calendar.dayButtonContainer->gameObject().children())
            if (child->activeSelf()) days.push_back(child->GetComponent<quil::ui::CalenderDayItem>()->Day);
        return days;
    }

    // Optional because the date is known only when a test opens its scene; as a member it stays
    // pinned until the fixture is destroyed.
    std::optional<platform::CalendarClock::Pin> pin;
};

}  // namespace calendar_test
