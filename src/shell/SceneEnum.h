#pragma once
// The screens. A member's name is the name of its scene; the values are never stored.

#include <boost/describe/enum.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::main {

enum class SceneEnum {
    None = 0,
    SplashScreen = 1,
    SignIn = 2,
    MenuHome = 3,
    Back = 4,
    Logout = 5,
    MenuMaintenance = 7,
    MenuUpdateApp = 8,
    MenuStocks = 500,
    MenuOrders = 600,
    MenuOrdersCreate = 601,
    MenuOrdersTrack = 706,
    MenuHistory = 707,
    MenuSecurityPatrolRouteLogs = 709,
    MenuOutlet = 1000,
    MenuAttendenceLocation = 2000,
    MenuAttendenceLogs = 3000,
    MenuRegisteredOutletLogs = 4000,
    MenuOutbox = 5000,
    MenuMaps = 30000,
    MenuProfile = 999999,
};
BOOST_DESCRIBE_ENUM(SceneEnum, None, SplashScreen, SignIn, MenuHome, Back, Logout, MenuMaintenance,
                    MenuUpdateApp, MenuStocks, MenuOrders, MenuOrdersCreate, MenuOrdersTrack, MenuHistory,
                    MenuSecurityPatrolRouteLogs, MenuOutlet, MenuAttendenceLocation, MenuAttendenceLogs,
                    MenuRegisteredOutletLogs, MenuOutbox, MenuMaps, MenuProfile)

std::string_view ToString(SceneEnum scene);
// Exact, case-sensitive match of a member name.
std::optional<SceneEnum> ParseSceneEnum(std::string_view name);
std::optional<SceneEnum> ParseSceneEnumIgnoreCase(std::string_view name);

}  // namespace korvane::main
