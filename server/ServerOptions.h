#pragma once
// The command line: fieldsales-server --data-dir DIR [--api-port P] [--live-port P] [--regional-port P]
// [--regional-data DIR] [--write-client-config FILE] [--seed-orders N] [--database URL] [--io-threads N]
// [--idle-timeout S] [--handshake-timeout S] [--allow-tokenless].

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/Result.h"

namespace backend {

struct ServerOptions {
    std::string dataDirectory;
    uint16_t apiPort = 0;  // 0 picks a free port, for every port
    uint16_t livePort = 0;
    uint16_t regionalPort = 0;
    std::string regionalDataDirectory;  // empty: the data set's cache, else the bundled sample
    std::string clientConfigFile;
    // "sqlite:PATH" or "postgresql://..."; empty: sqlite:DIR/server.db in the data directory.
    std::string database;
    int seedOrders = -1;  // -1: leave the orders as they are, else top sales1 up to this many
    int ioThreads = 0;    // 0: one per core
    std::chrono::seconds idleTimeout{30};
    std::chrono::seconds handshakeTimeout{10};
    bool allowTokenless = false;  // for apps that predate the session token
    bool help = false;

    static engine::Result<ServerOptions> Parse(int argc, const char* const* argv);
    static std::string Usage();
};

}  // namespace backend
