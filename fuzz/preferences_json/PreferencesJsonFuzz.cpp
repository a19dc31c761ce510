// The preferences file in the data directory, which a crash, a full disk or another program may have
// damaged. Properties: loading never fails; a text value reads back as it was written and a number as the
// nearest float, a number a float cannot hold is dropped; what was loaded is saved and loaded again
// unchanged.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzCheck.h"
#include "engine/Preferences.h"

namespace {

std::string gPath;
// Set after loading, so that the destructor saves; not compared.
constexpr const char* kTouched = "\x01saved";

void Compare(const nlohmann::json& reference, const engine::Preferences& preferences) {
    for (auto& [key, value] : reference.items()) {
        if (key == kTouched) continue;
        if (value.is_string()) {
            FUZZ_CHECK(preferences.GetString(key, "\x01") == value.get<std::string>());
        } else if (value.is_number() && std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()) {
            FUZZ_CHECK(preferences.GetFloat(key, NAN) == value.get<float>());
        } else {
            FUZZ_CHECK(!preferences.HasKey(key));
        }
    }
}

}  // namespace

FUZZ_SET_UP() { gPath = fuzz::ScratchDirectory("preferences") + "/preferences.json"; }

FUZZ_INPUT(input) {
    std::string text(input);
    std::ofstream(gPath, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    nlohmann::json reference = nlohmann::json::parse(text, nullptr, false);
    if (!reference.is_object()) reference = nlohmann::json::object();
    {
        engine::Preferences loaded(gPath);
        Compare(reference, loaded);
        // A change makes the destructor save everything that was loaded.
        loaded.SetString(kTouched, "");
    }
    engine::Preferences again(gPath);
    Compare(reference, again);
    FUZZ_CHECK(again.HasKey(kTouched));
}
