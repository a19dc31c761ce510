/*
 * Checks that scene names convert to SceneEnum and back without loss, and that text or numbers
 * outside the enum are handled predictably. Parsing reports failure as nullopt, while ToString has
 * no failure value and answers "None".
 */
#include <gtest/gtest.h>

#include "shell/SceneEnum.h"

using korvane::main::ParseSceneEnum;
using korvane::main::ParseSceneEnumIgnoreCase;
using korvane::main::SceneEnum;

// A scene's name is how templates, buttons and the automation protocol name it: every member, exactly.
TEST(SceneEnumNames, EachMemberIsNamedAndParsedBack) {
    // Each pair is written out by hand, so renaming a member breaks the test even if both
    // conversions change together. A new member needs a line here to be covered.
    const std::pair<SceneEnum, const char*> names[] = {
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
    };
    for (const auto& [scene, name] : names) {
        // ToString needs no using declaration: it is found through the namespace of its argument.
        EXPECT_EQ(ToString(scene), name);
        EXPECT_EQ(ParseSceneEnum(name), scene) << name;
    }
}

TEST(SceneEnumNames, ParsingIsExactUnlessAskedToIgnoreCase) {
    EXPECT_EQ(ParseSceneEnum("menuorders"), std::nullopt);
    EXPECT_EQ(ParseSceneEnumIgnoreCase("menuORDERS"), SceneEnum::MenuOrders);
    // Ignoring case relaxes nothing else: a prefix, a trailing space, an extra letter and a number
    // written as text all fail in both parsers.
    for (const char* unknown : {"", "Menu", "MenuOrders ", "MenuOrdersX", "6"}) {
        EXPECT_EQ(ParseSceneEnum(unknown), std::nullopt) << unknown;
        EXPECT_EQ(ParseSceneEnumIgnoreCase(unknown), std::nullopt) << unknown;
    }
    // The result is the same as for the real None, so the name alone does not tell the two apart.
    EXPECT_EQ(ToString(static_cast<SceneEnum>(6)), "None") << "a value without a member";
}
