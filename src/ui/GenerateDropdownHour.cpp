/*
 * Rebuilding the hour list is silent; a change of hour restarts the minutes first, then runs the
 * callback.
 */
#include "ui/GenerateDropdownHour.h"

#include "ui/GenerateDropdownMinute.h"

namespace korvane::main {

void GenerateDropdownHour::Generate() { Refill(TwoDigitOptions(label, 23)); }

void GenerateDropdownHour::OnSelectionChanged(int) {
    if (auto* minute = FindAmongSiblings<GenerateDropdownMinute>()) minute->Generate();
    RunCallback();
}

}  // namespace korvane::main
