#pragma once
// The command line: fieldsales-server --data-dir DIR [--api-port P] [--write-client-config FILE].

#include <cstdint>
#include <string>

#include "engine/Result.h"

namespace backend {

struct ServerOptions {
    std::string dataDirectory;
    uint16_t apiPort = 0;  // 0 picks a free port
    std::string clientConfigFile;
    bool help = false;

    static engine::Result<ServerOptions> Parse(int argc, const char* const* argv);
    static std::string Usage();
};

}  // namespace backend
