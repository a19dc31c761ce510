#pragma once
// A blocking libcurl client for the tests: one POST per call, TLS verified against a given CA, every
// transfer bounded by a timeout.

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace server_tests {

using Json = nlohmann::ordered_json;
using Fields = std::vector<std::pair<std::string, std::string>>;

struct HttpResult {
    int curlCode = 0;  // CURLcode; 0 when the transfer worked
    long status = 0;   // HTTP status
    std::string body;
    std::string error;
    // The body as JSON; a discarded value when it is not JSON.
    Json Parsed() const { return Json::parse(body, nullptr, false); }
};

struct RequestOptions {
    std::string method = "POST";
    std::string caFile;         // empty: the system bundle, which does not know the dev CA
    std::string credential;     // "user:password"; empty: no Authorization header
    std::string authorization;  // a raw Authorization header instead of the credential
    std::string sessionToken;   // sent as X-Session-Token when not empty
    std::string contentType = "application/x-www-form-urlencoded";
    bool pathAsIs = false;  // send "/../" segments as written instead of resolving them
};

struct FileField {
    std::string name;
    std::string fileName;
    std::string bytes;
};

class HttpsClient {
public:
    HttpsClient(std::string baseUrl, std::string caFile, std::string credential);

    // POST of `fields` form-encoded to baseUrl + "/api/" + operation, authorised and verified, with the
    // session token when one is given.
    HttpResult Call(const std::string& operation, const Fields& fields = {},
                    const std::string& sessionToken = {}) const;
    // The parsed envelope of Call(); a discarded value when the answer is not JSON or not HTTP 200.
    Json Envelope(const std::string& operation, const Fields& fields = {},
                  const std::string& sessionToken = {}) const;
    // The session token of a demo user's sign-in; empty when it failed.
    std::string SignIn(const std::string& username, const std::string& password = "demo1234") const;

    static HttpResult Send(const std::string& url, const std::string& body, const RequestOptions& options);
    static std::string Encode(const Fields& fields);
    // POST of `fields` and `files` as multipart form data, authorised and verified.
    HttpResult CallMultipart(const std::string& operation, const Fields& fields,
                             const std::vector<FileField>& files) const;

    const std::string& caFile() const { return caFile_; }
    const std::string& baseUrl() const { return baseUrl_; }

private:
    std::string baseUrl_;
    std::string caFile_;
    std::string credential_;
};

}  // namespace server_tests
