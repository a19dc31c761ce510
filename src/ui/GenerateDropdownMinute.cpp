#include "ui/GenerateDropdownMinute.h"

#include "ui/GenerateDropdownSecond.h"

namespace korvane::main {

void GenerateDropdownMinute::Generate() {
    Fill(TwoDigitOptions(label, 59), label.empty() ? 0 : 1, Selection::Silent);
    // Selected without notification, so the seconds are reset here: a minute that is already "00" would
    // otherwise leave them where they were.
    ResetSeconds();
}

void GenerateDropdownMinute::OnSelectionChanged(int) {
    ResetSeconds();
    RunCallback();
}

void GenerateDropdownMinute::ResetSeconds() const {
    if (auto* second = FindAmongSiblings<GenerateDropdownSecond>()) second->Generate();
}

}  // namespace korvane::main
