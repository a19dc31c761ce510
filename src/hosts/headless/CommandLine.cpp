/*
 * Splits the process arguments in one pass into the host's own flags and a remainder kept in order
 * for the settings loader. Combination checks and the default clock wait until the pass is over,
 * so the order of flags does not matter. Bad input comes back as an error value, and a repeated
 * flag keeps its last value.
 */
#include "hosts/headless/CommandLine.h"

#include <string_view>

#include "platform/Settings.h"

namespace hosts {
namespace {

// The value of "--flag VALUE" (taking the next argument) or "--flag=VALUE"; nullopt when it is missing.
std::optional<std::string> FlagValue(std::string_view arg, std::string_view flag, int argc,
                                     const char* const* argv, int& i) {
    // Callers match either the bare flag or the flag plus "=", so a longer argument has the "="
    // form: "--clock=real" is cut after 8 characters and gives "real". "--scene=" gives an empty
    // string, not nullopt.
    if (arg.size() > flag.size()) return std::string(arg.substr(flag.size() + 1));
    if (i + 1 >= argc) return std::nullopt;
    // Advancing the caller's index keeps the loop in Parse from reading the value as an argument
    // of its own.
    return std::string(argv[++i]);
}

}  // namespace

engine::Result<CommandLine> CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine line;
    line.settingsArguments.push_back(argc > 0 ? argv[0] : "fieldsales");
    std::optional<ClockMode> clock;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--automation") {
            line.automation = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--clock" || arg.starts_with("--clock=")) {
            auto value = FlagValue(arg, "--clock", argc, argv, i);
            if (!value) return engine::Error{"flag --clock needs a value (real or virtual)"};
            clock = ParseClockMode(*value);
            if (!clock) return engine::Error{"flag --clock: '" + *value + "' is not real or virtual"};
        } else if (arg == "--scene" || arg.starts_with("--scene=")) {
            auto value = FlagValue(arg, "--scene", argc, argv, i);
            // The empty check catches "--scene=", which FlagValue reports as present.
            if (!value || value->empty()) return engine::Error{"flag --scene needs a scene name"};
            line.scene = *value;
        } else {
            line.settingsArguments.emplace_back(arg);
        }
    }
    // Help skips the combination checks below, but a bad flag value met in the loop has already
    // returned its error.
    if (line.help) return line;
    if (line.automation && !line.headless) return engine::Error{"--automation needs --headless"};
    if (clock && !line.headless) return engine::Error{"--clock needs --headless"};
    // The optional tells an absent flag from an explicit one: with automation, no --clock gives
    // Virtual, while "--clock real" stays Real.
    line.clock = clock.value_or(line.automation ? ClockMode::Virtual : ClockMode::Real);
    if (line.clock == ClockMode::Virtual && !line.automation)
        return engine::Error{"--clock virtual needs --automation: nothing else would move the clock"};
    return line;
}

std::string CommandLine::Usage(const std::string& program) {
    return "Usage: " + program +
           " [--headless] [--automation] [--clock real|virtual] [--scene NAME] [--config FILE] [--data-dir "
           "DIR] [setting "
           "flags]\n"
           "\n"
           "  --headless                    run without a window\n"
           "  --automation                  with --headless: serve the JSON-lines automation protocol on\n"
           "                                stdin/stdout (see docs/automation.md)\n"
           "  --clock real|virtual          with --headless: real time (default) or virtual time that moves\n"
           "                                only when the automation advances it (default with "
           "--automation)\n"
           "  --scene NAME                  the first screen (default SplashScreen)\n"
           "  --config FILE                 settings file (default $XDG_CONFIG_HOME/fieldsales/config.toml)\n"
           "  --help                        this text\n"
           "\n"
           "Settings (also FIELDSALES_<KEY> in the environment and <key> in the settings file):\n" +
           platform::Settings::Usage();
}

}  // namespace hosts
