#pragma once
// Lists keyed by a shown name (outlet options, product rows) still need one entry per record when two records
// share the name. The later ones get zero-width spaces appended: the key stays unique, reads the same on
// screen, and a search for any part of the name still finds it.

#include <string>
#include <string_view>

namespace korvane::main {

inline constexpr std::string_view kInvisibleMark = "\u200b";

// `base`, or `base` followed by as many invisible marks as make it a key that `taken` does not know.
template <class Taken>
std::string UniqueKey(std::string base, Taken&& taken) {
    while (taken(base)) base += kInvisibleMark;
    return base;
}

}  // namespace korvane::main
