#pragma once
// The client settings file (TOML) that points the client at a running server: its base URL, the file with
// the API credential and the development CA. The credential itself is never copied into it.

#include <string>

#include "engine/Result.h"

namespace backend {

class ClientConfig {
public:
    static engine::Result<void> Write(const std::string& file, const std::string& baseUrl,
                                      const std::string& credentialFile, const std::string& caFile);
};

}  // namespace backend
