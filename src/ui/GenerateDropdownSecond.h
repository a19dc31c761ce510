#pragma once
// Seconds "00" to "59", after an optional label; generating selects "00".

#include <string>

#include "ui/GenerateDropdown.h"

namespace korvane::main {

class GenerateDropdownSecond final : public GenerateDropdown {
    ENGINE_COMPONENT(GenerateDropdownSecond)
public:
    std::string label;  // a first option such as "Detik"; none when empty

    void Generate();

protected:
    void OnEnable() override { Generate(); }
    void OnSelectionChanged(int) override { RunCallback(); }
};

}  // namespace korvane::main
