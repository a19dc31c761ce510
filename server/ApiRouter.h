#pragma once
// The API: requests to "/api/" + an operation path, each checked for the Basic credential, a POST method and
// a well-formed form body before the operation sees it. Operations answer with an envelope and HTTP 200 for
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

class ApiRouter {
public:
    using Operation = std::function<Json(const FormBody&)>;

    ApiRouter(Database& database, ApiCredential credential, std::string dataDirectory);

    HttpResponse Handle(const HttpRequest& request) const;
    // The server's own address, for answers that give full addresses; set before serving starts.
    void SetBaseUrl(const std::string& baseUrl);

private:
    struct Entry {
        Operation run;
        StatusKind statusKind;
    };
    void Add(const std::string& path, StatusKind kind, Operation run);
    // GET of a stored upload (outlet photos) under "/uploads/"; no credential, like any image address.
    HttpResponse ServeUpload(const HttpRequest& request, std::string_view path) const;

    ApiCredential credential_;
    std::string uploadDirectory_;
    std::shared_ptr<AgreementOperations> agreement_;
    std::map<std::string, Entry, std::less<>> operations_;
};

}  // namespace backend
