/*
 * Fills the dropdown with seconds, silently preselecting "00".
 */
#include "ui/GenerateDropdownSecond.h"

namespace korvane::main {

void GenerateDropdownSecond::Generate() {
    // A label takes position 0, which moves "00" to 1.
    Fill(TwoDigitOptions(label, 59), label.empty() ? 0 : 1, Selection::Silent);
}

}  // namespace korvane::main
