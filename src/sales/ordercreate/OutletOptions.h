#pragma once
// The outlet list of the order form as option-picker rows: one row per outlet in the order given, titled with
// the name and phone number, the address under it as received, keyed (and named) by the outlet's name, made
// unique invisibly when names repeat so that no outlet goes missing.

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "sales/records/OutletRecords.h"
#include "ui/SelectionOptions.h"

namespace korvane::main {

struct TitleFit {
    int minSize;
    int maxSize;
};

// Rows are copies of `optionTemplate` made under `parent` (the picker moves them into its list).
quil::ui::SelectionOptions BuildOutletOptions(const std::vector<DataPelkOutlet>& outlets,
                                              const engine::GameObject& optionTemplate,
                                              engine::GameObject& parent, TitleFit titleFit,
                                              const std::function<void(const DataPelkOutlet&)>& onPick);

// nama_jalan, kelurahan, kecamatan, kota, provinsi joined with ", ".
std::string PlainAddress(const DataPelkOutlet& outlet);

}  // namespace korvane::main
