#pragma once
// The months of a year by their Indonesian names, never past the current month of the current year (from
// the current month on with startNow). Generating selects the last month with notification, so the day
// generator of the screen follows. A change of month regenerates the day generator for that month and the
// year chosen in the year generator, when the screen has both.

#include <cstdint>

#include "ui/GenerateDropdown.h"

namespace korvane::main {

class GenerateDropdownMonth final : public GenerateDropdown {
    ENGINE_COMPONENT(GenerateDropdownMonth)
public:
    bool startNow = false;

    // `year` 0 for the current one.
    void Generate(std::int16_t year = 0);
    // The 0-based month of the selection (the options may not start with January).
    int SelectedMonth() const { return firstMonth_ + GetValueIndex(); }

protected:
    void OnEnable() override { Generate(0); }
    void OnSelectionChanged(int index) override;

private:
    int firstMonth_ = 0;  // month of the first option
};

}  // namespace korvane::main
