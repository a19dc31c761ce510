#pragma once
// Hours "00" to "23", after an optional label. Regenerating keeps the chosen hour; a change of hour sends
// the minute generator among the children of the same parent (and through it the seconds) back to "00".

#include <string>

#include "ui/GenerateDropdown.h"

namespace korvane::main {

class GenerateDropdownHour final : public GenerateDropdown {
    ENGINE_COMPONENT(GenerateDropdownHour)
public:
    std::string label;  // a first option such as "Jam"; none when empty

    void Generate();

protected:
    void OnEnable() override { Generate(); }
    void OnSelectionChanged(int index) override;
};

}  // namespace korvane::main
