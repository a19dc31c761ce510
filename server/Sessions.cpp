/*
 * Issues, looks up and ends sign-in sessions kept in the user_session table. Issue hands the
 * random token to the caller and stores only its hash, so UserOf and Revoke hash the token they
 * are given and search by that. The caller supplies the database session and the current time in
 * seconds.
 */
#include "Sessions.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

#include "HexText.h"

namespace backend {

namespace {

constexpr size_t kTokenBytes = 32;

std::string HashOf(std::string_view token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(token.data(), token.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("token hashing failed");
    return HexText({digest, size});
}

}  // namespace

std::string Sessions::Issue(const Database::Session& session, const std::string& username, int64_t now) {
    unsigned char random[kTokenBytes];
    if (RAND_bytes(random, sizeof random) != 1) throw std::runtime_error("no random bytes");
    std::string token = HexText({random, sizeof random});
    // A session whose expires_at equals now is already over: it is deleted here, and UserOf asks
    // for a strictly later time.
    session.Prepare("DELETE FROM user_session WHERE expires_at <= ?").Bind(now).Run();
    session.Prepare("INSERT INTO user_session (token_sha256, username, expires_at) VALUES (?, ?, ?)")
        .Bind(HashOf(token), username, now + kLifetimeSeconds)
        .Run();
    return token;
}

std::optional<std::string> Sessions::UserOf(const Database::Session& session, std::string_view token,
                                            int64_t now) {
    if (token.empty()) return std::nullopt;
    auto row = session.Prepare("SELECT username FROM user_session WHERE token_sha256 = ? AND expires_at > ?");
    row.Bind(HashOf(token), now);
    if (!row.Step()) return std::nullopt;
    return row.Text(0);
}

bool Sessions::Revoke(const Database::Session& session, std::string_view token) {
    if (token.empty()) return false;
    // RETURNING yields a row only when one was deleted, so a single Step both ends the session and
    // tells whether it existed.
    auto row = session.Prepare("DELETE FROM user_session WHERE token_sha256 = ? RETURNING 1");
    row.Bind(HashOf(token));
    return row.Step();
}

}  // namespace backend
