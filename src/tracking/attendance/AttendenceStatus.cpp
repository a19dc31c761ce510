/*
 * Stores a day cell's status and paints its graphic to match. Both setters look up the cell's
 * parts first, so they work before and after Awake.
 */
#include "tracking/attendance/AttendenceStatus.h"

namespace korvane::main {

void AttendenceStatus::FindParts() {
    if (!cldItem) cldItem = GetComponent<quil::ui::CalenderDayItem>();
    if (!btn) btn = GetComponent<engine::ui::Button>();
}

void AttendenceStatus::Awake() {
    CustomBehaviour::Awake();
    FindParts();
}

void AttendenceStatus::Set(int32_t code) {
    // The manager may colour a cell in the frame it was copied, before it woke.
    FindParts();
    status = code;
    // A blank cell still takes the status; just the painting is skipped.
    if (IsRealDay() && target) {
        if (code < 0)
            target->color = {0, 0, 0, 0};
        else if (code == kAttendance)
            target->color = attendance;
        else if (code == kLate)
            target->color = late;
        else if (code == kPermit)
            target->color = permit;
        else if (code == kAbsent)
            target->color = absent;
        else
            target->color = onTime;
    }
    // The button is only ever switched off here. Codes 0 to 3 leave it as the day cell set it,
    // while -1 or 4 disables it.
    if (btn && btn->interactable() && (code < 0 || code >= kOnTime)) btn->SetInteractable(false);
}

void AttendenceStatus::SetNoRecord() {
    FindParts();
    status = kNoRecord;
    if (IsRealDay() && target) target->color = neutral;
}

}  // namespace korvane::main
