/*
 * Converts between screens and scene names using the enumerator list that Boost.Describe holds, so
 * a member left out of BOOST_DESCRIBE_ENUM is unknown in both directions. Both parsers share one
 * search and differ only in the comparison they hand to it.
 */
#include "shell/SceneEnum.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cctype>
#include <functional>

namespace korvane::main {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters of `b` as `a` has. The
    // lambda takes unsigned char since std::tolower is undefined for negative values.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

template <class Equal>
std::optional<SceneEnum> Parse(std::string_view name, Equal equal) {
    std::optional<SceneEnum> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<SceneEnum>>([&](auto member) {
        // mp_for_each cannot stop early; `!found` keeps the first match.
        if (!found && equal(std::string_view(member.name), name)) found = member.value;
    });
    return found;
}

}  // namespace

std::string_view ToString(SceneEnum scene) { return boost::describe::enum_to_string(scene, "None"); }

std::optional<SceneEnum> ParseSceneEnum(std::string_view name) { return Parse(name, std::equal_to<>()); }

std::optional<SceneEnum> ParseSceneEnumIgnoreCase(std::string_view name) {
    return Parse(name, EqualsIgnoreCase);
}

}  // namespace korvane::main
