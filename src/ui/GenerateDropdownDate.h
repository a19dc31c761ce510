#pragma once
// Days "1" up to the last day of a month; on activation the current month. The selection follows today's
// day of the month, whatever month is shown (the last day when the month is shorter).

#include <cstdint>

#include "ui/GenerateDropdown.h"

namespace korvane::main {

class GenerateDropdownDate final : public GenerateDropdown {
    ENGINE_COMPONENT(GenerateDropdownDate)
public:
    bool startNow = false;  // kept for templates that set it; the day list does not depend on it

    // `month` 0-based, below 0 for the current one; `year` 0 or below for the current one.
    void Generate(std::int8_t month = -1, std::int16_t year = 0);

protected:
    void OnEnable() override { Generate(-1, 0); }
    void OnSelectionChanged(int) override { RunCallback(); }
};

}  // namespace korvane::main
