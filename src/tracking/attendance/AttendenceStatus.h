#pragma once
// The attendance screens (tracking/attendance/). On the calendar screen, MenuAttendenceLocation is the
// controller; the calendar of tracking/calendar shows the month, AttendenceStatusManager asks the back-end
// for that month's attendance whenever the calendar shows a month and colours each day cell through its
// AttendenceStatus, and AttendenceManager keeps the location service running while the screen is up and
// logs each position. MenuAttendenceLogs shows the same answer for a month as a list. AttendenceRecords
// reads the answer for both.
//
// AttendenceStatus sits on a day cell beside its CalenderDayItem and turns a status code into the colour of
// the cell's graphic.

#include <cstdint>
#include <limits>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tracking/calendar/CalenderDayItem.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class AttendenceStatus : public quil::CustomBehaviour {
    ENGINE_COMPONENT(AttendenceStatus)
public:
    // Codes: negative = not applicable (a day still to come), 0 attendance, 1 late, 2 permit, 3 absent,
    // 4 and above on time.
    static constexpr int32_t kNotApplicable = -1;
    static constexpr int32_t kAttendance = 0;
    static constexpr int32_t kLate = 1;
    static constexpr int32_t kPermit = 2;
    static constexpr int32_t kAbsent = 3;
    static constexpr int32_t kOnTime = 4;
    // Not a code: a past day the back-end has no record of.
    static constexpr int32_t kNoRecord = std::numeric_limits<int32_t>::min();

    engine::Ref<engine::ui::Image> target;
    engine::Color absent{1, 0, 0, 1};
    engine::Color permit{1, 1, 0, 1};
    engine::Color late{1, 0.5f, 0, 1};
    engine::Color onTime{0, 1, 0, 1};
    engine::Color attendance{0, 0, 1, 1};
    // The cell's own colour, kept for a day without a record.
    engine::Color neutral{1, 1, 1, 0};
    engine::Ref<quil::ui::CalenderDayItem> cldItem;
    engine::Ref<engine::ui::Button> btn;
    int32_t status = 0;

    // Colours a real day by `code`; a day to come and an on-time day can no longer be pressed. Blank cells
    // keep their colour and their button.
    void Set(int32_t code);
    // A past day without a record: the neutral colour, the button as it is.
    void SetNoRecord();

protected:
    void Awake() override;

private:
    void FindParts();
    bool IsRealDay() const { return cldItem && cldItem->Day > 0; }
};

}  // namespace korvane::main
