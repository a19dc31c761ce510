#pragma once
// Years, newest first. With startNow the list runs from the current year + startFrom down over endFrom
// years (the current year and the 19 before it by default); without it startFrom is a year of its own and
// the list runs down from it over endFrom years, never below year 1. Regenerating keeps the chosen
// position; a change of year regenerates the month generator of the screen for that year.

#include <cstdint>

#include "ui/GenerateDropdown.h"

namespace korvane::main {

class GenerateDropdownYear final : public GenerateDropdown {
    ENGINE_COMPONENT(GenerateDropdownYear)
public:
    bool startNow = true;
    std::int16_t startFrom = 0;
    std::int16_t endFrom = 20;

    void Generate();

protected:
    void OnEnable() override { Generate(); }
    void OnSelectionChanged(int index) override;
};

}  // namespace korvane::main
