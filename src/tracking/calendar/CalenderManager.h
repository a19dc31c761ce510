#pragma once
// A month calendar: a grid of day cells (CalenderDayItem) under a seven-column container, filled row by row
// so that a Sunday-first month shows with blank cells before the first day, plus the month and year labels
// and the previous and next month buttons. It starts on today's month and rebuilds its cells whenever the
// month changes, telling onMonthChanged first.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "platform/datedialog/CivilDate.h"
#include "tracking/calendar/CalenderDayItem.h"
#include "ui/CustomBehaviour.h"

namespace quil::ui {

class CalenderManager : public CustomBehaviour {
    ENGINE_COMPONENT(CalenderManager)
public:
    static constexpr engine::Vector2 kCellSize{80, 80};
    static constexpr engine::Vector2 kCellSpacing{5, 5};

    engine::Ref<engine::ui::Text> monthText;
    engine::Ref<engine::ui::Text> yearText;
    engine::Ref<engine::ui::Button> prevMonthButton;
    engine::Ref<engine::ui::Button> nextMonthButton;
    engine::Ref<engine::ui::GridLayoutGroup> dayButtonContainer;
    engine::Ref<CalenderDayItem> dayButtonPrefab;
    std::function<void(const std::string&)> onDaySelected;
    std::function<void(int32_t year, uint8_t month)> onMonthChanged;

    platform::CivilDate currentDate;
    int32_t currentMonth = 1;
    int32_t currentYear = 1970;

    // All cells in grid order, blanks first.
    std::vector<CalenderDayItem*> DayItems() const;
    std::vector<int32_t> Days() const;
    // The days whose cells can be pressed.
    std::vector<int32_t> ActiveDays() const;

    void PrevMonth() { MoveMonth(-1); }
    void NextMonth() { MoveMonth(1); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void MoveMonth(int delta);
    void ShowCurrentMonth();
    void UpdateLabels();
    void BuildGrid();
    CalenderDayItem* NewCell(int32_t year, int32_t month, int32_t day);

    // Owned by this component's grid container; destroyed with the month they show.
    std::vector<engine::Ref<CalenderDayItem>> dayButtons;
    engine::Event<>::ListenerId prevListener_ = 0;
    engine::Event<>::ListenerId nextListener_ = 0;
};

}  // namespace quil::ui
