#include "shell/SceneEnum.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace korvane::main {
namespace {

constexpr std::array<std::pair<SceneEnum, std::string_view>, 21> kNames{{
    {SceneEnum::None, "None"},
    {SceneEnum::SplashScreen, "SplashScreen"},
    {SceneEnum::SignIn, "SignIn"},
    {SceneEnum::MenuHome, "MenuHome"},
    {SceneEnum::Back, "Back"},
    {SceneEnum::Logout, "Logout"},
    {SceneEnum::MenuMaintenance, "MenuMaintenance"},
    {SceneEnum::MenuUpdateApp, "MenuUpdateApp"},
    {SceneEnum::MenuStocks, "MenuStocks"},
    {SceneEnum::MenuOrders, "MenuOrders"},
    {SceneEnum::MenuOrdersCreate, "MenuOrdersCreate"},
    {SceneEnum::MenuOrdersTrack, "MenuOrdersTrack"},
    {SceneEnum::MenuHistory, "MenuHistory"},
    {SceneEnum::MenuSecurityPatrolRouteLogs, "MenuSecurityPatrolRouteLogs"},
    {SceneEnum::MenuOutlet, "MenuOutlet"},
    {SceneEnum::MenuAttendenceLocation, "MenuAttendenceLocation"},
    {SceneEnum::MenuAttendenceLogs, "MenuAttendenceLogs"},
    {SceneEnum::MenuRegisteredOutletLogs, "MenuRegisteredOutletLogs"},
    {SceneEnum::MenuOutbox, "MenuOutbox"},
    {SceneEnum::MenuMaps, "MenuMaps"},
    {SceneEnum::MenuProfile, "MenuProfile"},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::string_view ToString(SceneEnum scene) {
    for (auto& [member, name] : kNames)
        if (member == scene) return name;
    return "None";
}

std::optional<SceneEnum> ParseSceneEnum(std::string_view name) {
    for (auto& [member, memberName] : kNames)
        if (memberName == name) return member;
    return std::nullopt;
}

std::optional<SceneEnum> ParseSceneEnumIgnoreCase(std::string_view name) {
    for (auto& [member, memberName] : kNames)
        if (EqualsIgnoreCase(memberName, name)) return member;
    return std::nullopt;
}

}  // namespace korvane::main
