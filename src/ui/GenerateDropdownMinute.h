#pragma once
// Minutes "00" to "59", after an optional label. Generating selects "00" and sends the second generator
// among the children of the same parent back to "00" too; a change of minute does the same to the seconds.

#include <string>

#include "ui/GenerateDropdown.h"

namespace korvane::main {

class GenerateDropdownMinute final : public GenerateDropdown {
    ENGINE_COMPONENT(GenerateDropdownMinute)
public:
    std::string label;  // a first option such as "Menit"; none when empty

    void Generate();

protected:
    void OnEnable() override { Generate(); }
    void OnSelectionChanged(int index) override;

private:
    void ResetSeconds() const;
};

}  // namespace korvane::main
