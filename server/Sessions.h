#pragma once
// Who is asking: each sign-in gets a session token of 256 random bits, valid for 30 days or until it is
// signed out. Only the token's SHA-256 is stored, so the database alone lets nobody act as a user.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Database.h"

namespace backend {

class Sessions {
public:
    static constexpr int64_t kLifetimeSeconds = 30 * 24 * 3600;

    // A new token for `username`, as 64 hex digits; drops the sessions that have expired by `now`.
    static std::string Issue(const Database::Session& session, const std::string& username, int64_t now);
    // The user of a token that is known and not expired at `now`.
    static std::optional<std::string> UserOf(const Database::Session& session, std::string_view token,
                                             int64_t now);
    // Ends the session of `token`; false when there was none.
    static bool Revoke(const Database::Session& session, std::string_view token);
};

}  // namespace backend
