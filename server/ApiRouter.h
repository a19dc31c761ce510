#pragma once
// The API: requests to "/api/" + an operation path, each checked for the Basic credential, a POST method and
// a well-formed form body before the operation sees it. The credential is the same in every installed app,
// so it says nothing of who asks: an operation that names a user (`sales`, `user_id`, `id_user`,
// `username`) runs only for that user's X-Session-Token. Operations answer with an envelope and HTTP 200 for
// every outcome the client is meant to show; HTTP errors are kept for requests the client should never send.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ApiCredential.h"
#include "Envelope.h"
#include "FormBody.h"
#include "HttpExchange.h"

namespace backend {

class AgreementOperations;
class Database;
class HashingPool;

class ApiRouter {
public:
    // The form and the request's session token.
    using Operation = std::function<Json(const FormBody&, std::string_view)>;

    // `allowTokenless` lets requests without a token name any user, for apps that predate it.
    ApiRouter(Database& database, ApiCredential credential, std::string dataDirectory, HashingPool& hashing,
              bool allowTokenless);

    // Answers through `reply`: at once, or from the hashing pool for the operations that hash a password.
    void Handle(const HttpRequest& request, const HttpReply& reply) const;
    // The server's own address, for answers that give full addresses; set before serving starts.
    void SetBaseUrl(const std::string& baseUrl);

private:
    struct Entry {
        Operation run;
        StatusKind statusKind;
        bool signsIn = false;  // runs on the hashing pool, needs no session
    };
    void Add(const std::string& path, StatusKind kind, Operation run, bool signsIn = false);
    bool MayActFor(const FormBody& form, const std::string& sessionToken) const;
    // The answer of everything but the operation itself: refusals, and the parsed form when it may run.
    HttpResponse Check(const HttpRequest& request, const Entry*& entry, FormBody& form) const;
    // GET of a stored upload (outlet photos) under "/uploads/"; no credential, like any image address.
    HttpResponse ServeUpload(const HttpRequest& request, std::string_view path) const;

    ApiCredential credential_;
    Database& database_;
    HashingPool& hashing_;
    bool allowTokenless_;
    std::string uploadDirectory_;
    std::shared_ptr<AgreementOperations> agreement_;
    std::map<std::string, Entry, std::less<>> operations_;
};

}  // namespace backend
