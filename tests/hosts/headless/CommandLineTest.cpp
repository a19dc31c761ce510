/*
 * Feeds argument lists to CommandLine::Parse and checks the two things it produces: the host's own
 * switches, and the leftover arguments meant for the settings. A local Parse helper turns strings
 * into argc and argv. The tables pair accepted lists with their outcome and refused ones with part
 * of the message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/CommandLine.h"

namespace {

using hosts::ClockMode;
using hosts::CommandLine;

// The program name goes in before the pointers are taken, since an insert moves the strings and
// would leave earlier c_str() pointers dangling.
engine::Result<CommandLine> Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "fieldsales");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, HostFlagsAndTheirClockDefaults) {
    struct Case {
        std::vector<std::string> args;
        bool headless, automation;
        ClockMode clock;
    };
    // Without --clock the mode follows from the other flags: real for --headless alone, virtual
    // once --automation joins it. An explicit --clock wins, in either spelling and any flag order.
    const Case cases[] = {
        {{}, false, false, ClockMode::Real},
        {{"--headless"}, true, false, ClockMode::Real},
        {{"--headless", "--automation"}, true, true, ClockMode::Virtual},
        {{"--automation", "--headless", "--clock", "real"}, true, true, ClockMode::Real},
        {{"--headless", "--automation", "--clock=virtual"}, true, true, ClockMode::Virtual},
    };
    for (const auto& c : cases) {
        auto line = Parse(c.args);
        ASSERT_TRUE(line.ok()) << line.error();
        EXPECT_EQ(line.value().headless, c.headless);
        EXPECT_EQ(line.value().automation, c.automation);
        EXPECT_EQ(line.value().clock, c.clock);
    }
}

TEST(CommandLineTest, SettingFlagsPassThroughInOrder) {
    auto line =
        Parse({"--config", "a.toml", "--headless", "--data-dir", "d", "--base-url=https://x.example"});
    ASSERT_TRUE(line.ok()) << line.error();
    // The host flag --headless is taken out from the middle, while the program name stays first,
    // so the list still has the shape of an argv.
    EXPECT_EQ(line.value().settingsArguments,
              (std::vector<std::string>{"fieldsales", "--config", "a.toml", "--data-dir", "d",
                                        "--base-url=https://x.example"}));
}

TEST(CommandLineTest, ContradictionsAreRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    const Case cases[] = {
        {{"--automation"}, "--automation needs --headless"},
        {{"--clock", "real"}, "--clock needs --headless"},
        {{"--headless", "--clock", "virtual"}, "--clock virtual needs --automation"},
        {{"--headless", "--clock"}, "--clock needs a value"},
        {{"--headless", "--clock", "fast"}, "'fast' is not real or virtual"},
    };
    for (const auto& c : cases) {
        auto line = Parse(c.args);
        ASSERT_FALSE(line.ok()) << c.fragment;
        EXPECT_NE(line.error().find(c.fragment), std::string::npos) << line.error();
    }
    // Help is answered whatever else is there.
    auto help = Parse({"--automation", "--help"});
    // The same --automation without --headless is an error in the table above, so success here
    // shows that help comes before that check.
    ASSERT_TRUE(help.ok());
    EXPECT_TRUE(help.value().help);
    EXPECT_NE(CommandLine::Usage("fieldsales").find("--window-size"), std::string::npos);
}

}  // namespace
