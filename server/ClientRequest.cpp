/*
 * Recognises a repeated write by its id and finds the answer stored for the first one. From trims
 * and checks the id once; the object then carries it with the operation and the user, which
 * Earlier compares with the stored row and Remember writes. Without an id both do nothing, so
 * callers need no separate path, and both leave the commit to the caller.
 */
#include "ClientRequest.h"

#include "Clock.h"

namespace backend {

engine::Result<ClientRequest> ClientRequest::From(const FormBody& form, std::string operation,
                                                  std::string user) {
    std::string id = form.Get("client_request_id").value_or("");
    constexpr const char* kBlank = " \t\r\n\f\v";
    size_t first = id.find_first_not_of(kBlank);
    if (first == std::string::npos) return ClientRequest(std::nullopt, std::move(operation), std::move(user));
    // Outer blanks go before the length is measured: "  a-1 " has first = 2 and last = 4, which
    // keeps 4 - 2 + 1 = 3 characters.
    id = id.substr(first, id.find_last_not_of(kBlank) - first + 1);
    bool valid = id.size() <= kMaxLength;
    for (char c : id)
        valid =
            valid && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
    if (!valid)
        return engine::Error{"client_request_id tidak valid: paling banyak " + std::to_string(kMaxLength) +
                             " karakter, hanya huruf, angka dan tanda hubung"};
    return ClientRequest(std::move(id), std::move(operation), std::move(user));
}

std::optional<Json> ClientRequest::Earlier(const Database::Session& session) const {
    if (!id_) return std::nullopt;
    auto row = session.Prepare("SELECT operation, owner, answer FROM client_request WHERE request_id = ?");
    row.Bind(*id_);
    if (!row.Step()) return std::nullopt;
    // The id alone is not enough, or one user could be handed the answer meant for another.
    if (row.Text(0) != operation_ || row.Text(1) != user_)
        return Envelope::Failed("client_request_id sudah dipakai untuk permintaan lain");
    // Our own text, so it parses back to the same keys in the same order and prints as the same bytes.
    return Json::parse(row.Text(2));
}

void ClientRequest::Remember(const Database::Session& session, const Json& answer) const {
    if (!id_) return;
    session
        .Prepare(
            "INSERT INTO client_request (request_id, operation, owner, answer, created_at) "
            "VALUES (?, ?, ?, ?, ?)")
        .Bind(*id_, operation_, user_, Envelope::Text(answer), Clock::Now())
        .Run();
}

}  // namespace backend
