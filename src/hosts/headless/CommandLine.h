#pragma once
// The host's own flags, taken off the command line before the rest goes to the settings:
//   --headless, --automation, --clock real|virtual, --scene NAME, --help.
// Everything else (--config FILE, --data-dir DIR and the other setting flags) is passed on unchanged.

#include <optional>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "hosts/headless/ClockMode.h"

namespace hosts {

struct CommandLine {
    bool headless = false;
    bool automation = false;
    bool help = false;
    ClockMode clock = ClockMode::Real;           // virtual by default with automation
    std::string scene = "SplashScreen";          // the first screen
    std::vector<std::string> settingsArguments;  // program name first, as Settings::Load expects argv

    // Checks the combinations: automation and the clock only make sense headless, and a virtual clock
    // needs automation to move it.
    static engine::Result<CommandLine> Parse(int argc, const char* const* argv);
    static std::string Usage(const std::string& program);
};

}  // namespace hosts
