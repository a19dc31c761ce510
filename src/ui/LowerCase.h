#pragma once
// Unicode lower-casing of UTF-8 text with the language-neutral rules ("I" -> "i" everywhere, full mappings,
// so a text may change length), for matching what a user types against option texts in any letter case.
// Bytes that are not valid UTF-8 pass through unchanged.

#include <string>
#include <string_view>

namespace quil::ui {

std::string LowerCase(std::string_view text);

}  // namespace quil::ui
