#pragma once
// Send-once for the writes the app makes for its user (orders, outlets, tracks). The app marks each write
// with a `client_request_id` of its own choosing and, when it cannot tell whether a write arrived (the
// answer was lost, the request timed out), sends it again with the same id. The first accepted write stores
// the id, the operation, the user and the exact answer text in the write's own transaction; a repeat gets
// that answer back and writes nothing. A refused write stores nothing, so its id stays free.
//
// NOTE: the look-up and the insert are one atomic step because the write's transaction begins IMMEDIATE:
// no other writer, on any connection or in any process, can come between them. The unique key is the last
// guard; the single connection lock of Database only makes the wait shorter.

#include <optional>
#include <string>

#include "Database.h"
#include "Envelope.h"
#include "FormBody.h"
#include "engine/Result.h"

namespace backend {

class ClientRequest {
public:
    static constexpr size_t kMaxLength = 64;

    // The request `user` sends to `operation`. Without the field, or with only blanks in it, the request has
    // no id and is served as every write always was; an id that is too long or holds anything but letters,
    // digits and '-' is an error for the user.
    static engine::Result<ClientRequest> From(const FormBody& form, std::string operation, std::string user);

    // First thing inside the write's transaction: the stored answer when this is a repeat, a failed envelope
    // when the id was used by another user or for another operation, nullopt when the write goes ahead.
    std::optional<Json> Earlier(const Database::Session& session) const;
    // With the accepted answer, inside the same transaction, right before it commits.
    void Remember(const Database::Session& session, const Json& answer) const;

private:
    ClientRequest(std::optional<std::string> id, std::string operation, std::string user)
        : id_(std::move(id)), operation_(std::move(operation)), user_(std::move(user)) {}

    std::optional<std::string> id_;
    std::string operation_;
    std::string user_;
};

}  // namespace backend
