/*
 * Turns the command line into a ServerOptions value, or into an error that says which argument was
 * wrong. Parse walks the arguments once: flags are handled on the spot, while any other name must
 * be in kNames and takes its value from after '=' or from the next argument. Numbers go through
 * ParsePort or ParseCount, which refuse trailing text and values out of range. The first error
 * ends parsing, and options that are not given keep the defaults of the struct.
 */
#include "ServerOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace backend {

namespace {

// The names that take a value; flags without one are matched in Parse before this list is
// searched. A name added here also needs its own branch in Parse, or it falls into the last one
// and is stored as the regional port.
constexpr std::array<std::string_view, 11> kNames{
    "--data-dir",          "--api-port",      "--live-port",
    "--regional-port",     "--regional-data", "--write-client-config",
    "--seed-orders",       "--io-threads",    "--idle-timeout",
    "--handshake-timeout", "--database"};

// Enough for any list a screen is measured with, and quick to seed.
constexpr int kMaxSeedOrders = 100'000;

engine::Result<uint16_t> ParsePort(std::string_view name, std::string_view value) {
    unsigned port = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
    // The error covers empty text and a leading sign, the end pointer catches leftovers as in 80x,
    // and the last test catches 70000, which fits in unsigned. The cast below therefore loses
    // nothing.
    if (error != std::errc{} || end != value.data() + value.size() || port > 65535)
        return engine::Error{std::string(name) + " needs a port number from 0 to 65535, not '" +
                             std::string(value) + "'"};
    return static_cast<uint16_t>(port);
}

// Both bounds are inclusive. A minus sign parses here, so -1 is turned away by the lower bound and
// not by from_chars.
engine::Result<int> ParseCount(std::string_view name, std::string_view value, int lowest, int highest) {
    int count = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
    if (error != std::errc{} || end != value.data() + value.size() || count < lowest || count > highest)
        return engine::Error{std::string(name) + " needs a whole number from " + std::to_string(lowest) +
                             " to " + std::to_string(highest) + ", not '" + std::string(value) + "'"};
    return count;
}

}  // namespace

// The defaults quoted here are typed by hand and repeat those in ServerOptions, so the two have to
// change together.
std::string ServerOptions::Usage() {
    return "usage: fieldsales-server --data-dir DIR [--api-port P] [--live-port P] [--regional-port P]\n"
           "                         [--regional-data DIR] [--write-client-config FILE] [--seed-orders N]\n"
           "                         [--database URL] [--io-threads N] [--idle-timeout S]\n"
           "                         [--handshake-timeout S] [--allow-tokenless]\n"
           "  --data-dir DIR               database, TLS files, the API credential and the regional key\n"
           "  --api-port P                 HTTPS API port on 127.0.0.1 (0 or none: a free port)\n"
           "  --live-port P                WSS live-channel port on 127.0.0.1 (0 or none: a free port)\n"
           "  --regional-port P            HTTPS regional-data port on 127.0.0.1 (0 or none: a free port)\n"
           "  --regional-data DIR          folder with the area data set's CSV files (default: its cache)\n"
           "  --write-client-config FILE   write the client settings that reach this server\n"
           "  --seed-orders N              make up orders until sales1 has at least N (for benchmarks)\n"
           "  --database URL               sqlite:PATH (default: server.db in the data directory) or\n"
           "                               postgresql://USER@HOST:PORT/DATABASE, shared by several servers\n"
           "  --io-threads N               threads serving connections (default: one per core)\n"
           "  --idle-timeout S             seconds a connection may take to send a request (default 30)\n"
           "  --handshake-timeout S        seconds a TLS handshake may take (default 10)\n"
           "  --allow-tokenless            accept operations that name a user without X-Session-Token\n";
}

engine::Result<ServerOptions> ServerOptions::Parse(int argc, const char* const* argv) {
    ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Help does not end the loop, so a wrong argument after it is still an error.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--allow-tokenless") {
            options.allowTokenless = true;
            continue;
        }
        std::string_view name = arg, value;
        bool hasValue = false;
        // Splits at the first '=' only, so --write-client-config=a=b gives the value a=b. An empty
        // value, as in --io-threads=, still counts as given, and the next argument is not taken in
        // its place.
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        if (std::find(kNames.begin(), kNames.end(), name) == kNames.end())
            return engine::Error{"unknown argument '" + std::string(arg) + "'"};
        if (!hasValue) {
            if (i + 1 >= argc) return engine::Error{std::string(name) + " needs a value"};
            value = argv[++i];
        }
        if (name == "--data-dir") {
            options.dataDirectory = value;
        } else if (name == "--write-client-config") {
            options.clientConfigFile = value;
        } else if (name == "--database") {
            if (!value.starts_with("sqlite:") && !value.starts_with("postgresql://") &&
                !value.starts_with("postgres://"))
                return engine::Error{"--database needs sqlite:PATH or postgresql://..., not '" +
                                     std::string(value.substr(0, value.find(':'))) + ":...'"};
            if (value == "sqlite:") return engine::Error{"--database sqlite: needs a path"};
            options.database = value;
        } else if (name == "--regional-data") {
            options.regionalDataDirectory = value;
        } else if (name == "--seed-orders") {
            // Zero is the lowest count accepted, so the default of -1, which leaves the orders
            // alone, cannot be given by hand.
            auto count = ParseCount(name, value, 0, kMaxSeedOrders);
            if (!count) return engine::Error{count.error()};
            options.seedOrders = count.value();
        } else if (name == "--io-threads") {
            auto count = ParseCount(name, value, 1, 256);
            if (!count) return engine::Error{count.error()};
            options.ioThreads = count.value();
        } else if (name == "--idle-timeout" || name == "--handshake-timeout") {
            auto seconds = ParseCount(name, value, 1, 3600);
            if (!seconds) return engine::Error{seconds.error()};
            (name == "--idle-timeout" ? options.idleTimeout : options.handshakeTimeout) =
                std::chrono::seconds(seconds.value());
        } else {
            // Only the three port options reach this branch, because kNames has refused unknown
            // names and the branches above took the others.
            auto port = ParsePort(name, value);
            if (!port) return engine::Error{port.error()};
            uint16_t& slot = name == "--api-port"    ? options.apiPort
                             : name == "--live-port" ? options.livePort
                                                     : options.regionalPort;
            slot = port.value();
        }
    }
    // Checked after the loop because --data-dir may stand anywhere. Help needs no directory, and
    // an empty one counts as missing.
    if (!options.help && options.dataDirectory.empty()) return engine::Error{"--data-dir is required"};
    return options;
}

}  // namespace backend
