#pragma once
// The client settings file (TOML) that points the client at a running server: the API's base URL, the file
// with the API credential, the development CA, the live channel's host and the regional-data service with
// the file of its key. Secrets themselves are never copied into it.

#include <string>

#include "engine/Result.h"

namespace backend {

struct ClientEndpoints {
    std::string baseUrl;  // "https://127.0.0.1:P"
    std::string credentialFile;
    std::string caFile;
    std::string liveHost;      // "127.0.0.1:P"
    std::string regionalBase;  // "https://127.0.0.1:P/v1", no trailing "/"
    std::string regionalKeyFile;
};

class ClientConfig {
public:
    static engine::Result<void> Write(const std::string& file, const ClientEndpoints& endpoints);
};

}  // namespace backend
