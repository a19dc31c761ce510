#pragma once
// The "user:password" credential that every API request must present with HTTP Basic authorization. It is
// generated at the first start into a file readable by the owner only and is never printed or logged.

#include <string>
#include <string_view>

#include "engine/Result.h"

namespace backend {

class ApiCredential {
public:
    // Reads the credential from `path`, generating a random one first when the file does not exist.
    static engine::Result<ApiCredential> LoadOrCreate(const std::string& path);
    explicit ApiCredential(const std::string& credential);

    // Whether an Authorization header value carries this credential.
    bool Accepts(std::string_view authorization) const;

private:
    std::string expectedToken_;  // the Base64 of the credential
};

}  // namespace backend
