#include "ServerOptions.h"

#include <charconv>
#include <string_view>

namespace backend {

std::string ServerOptions::Usage() {
    return "usage: fieldsales-server --data-dir DIR [--api-port P] [--write-client-config FILE]\n"
           "  --data-dir DIR               database, TLS files and the API credential live here\n"
           "  --api-port P                 HTTPS port on 127.0.0.1 (0 or none: a free port)\n"
           "  --write-client-config FILE   write the client settings that reach this server\n";
}

engine::Result<ServerOptions> ServerOptions::Parse(int argc, const char* const* argv) {
    ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        std::string_view name = arg, value;
        bool hasValue = false;
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        if (name != "--data-dir" && name != "--api-port" && name != "--write-client-config")
            return engine::Error{"unknown argument '" + std::string(arg) + "'"};
        if (!hasValue) {
            if (i + 1 >= argc) return engine::Error{std::string(name) + " needs a value"};
            value = argv[++i];
        }
        if (name == "--data-dir") {
            options.dataDirectory = value;
        } else if (name == "--write-client-config") {
            options.clientConfigFile = value;
        } else {
            unsigned port = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
            if (error != std::errc{} || end != value.data() + value.size() || port > 65535)
                return engine::Error{"--api-port needs a port number from 0 to 65535, not '" +
                                     std::string(value) + "'"};
            options.apiPort = static_cast<uint16_t>(port);
        }
    }
    if (!options.help && options.dataDirectory.empty()) return engine::Error{"--data-dir is required"};
    return options;
}

}  // namespace backend
