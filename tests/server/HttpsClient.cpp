#include "HttpsClient.h"

#include <curl/curl.h>

#include <memory>

namespace server_tests {

namespace {

// curl may deliver one body in several pieces, so each is appended. Returning any other number
// than the bytes received would make curl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Bounded in time, so a hung server fails the test instead of hanging it.
void Perform(CURL* c, HttpResult& result) {
    // Starts empty so that result.error stays empty when curl reports nothing.
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 15L);
    // Keeps curl from using signals for its timeouts inside the test process.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    result.curlCode = curl_easy_perform(c);
    // Stays 0 when no HTTP response arrived, so curlCode has to be looked at first.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    result.error = error;
}

}  // namespace

HttpsClient::HttpsClient(std::string baseUrl, std::string caFile, std::string credential)
    : baseUrl_(std::move(baseUrl)), caFile_(std::move(caFile)), credential_(std::move(credential)) {}

// Names and values are escaped separately, so an "&" or "=" inside them cannot split a pair: {"a",
// "x y"} and {"b", ""} give "a=x%20y&b=".
std::string HttpsClient::Encode(const Fields& fields) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    std::string body;
    for (auto& [name, value] : fields) {
        char* n = curl_easy_escape(curl.get(), name.data(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(curl.get(), value.data(), static_cast<int>(value.size()));
        if (!body.empty()) body += '&';
        body += std::string(n) + "=" + v;
        // curl allocated these strings, so curl_free has to release them.
        curl_free(n);
        curl_free(v);
    }
    return body;
}

HttpResult HttpsClient::Send(const std::string& url, const std::string& body, const RequestOptions& options) {
    HttpResult result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    curl_slist* headers = nullptr;
    if (!options.contentType.empty())
        headers = curl_slist_append(headers, ("Content-Type: " + options.contentType).c_str());
    if (!options.authorization.empty())
        headers = curl_slist_append(headers, ("Authorization: " + options.authorization).c_str());
    if (!options.sessionToken.empty())
        headers = curl_slist_append(headers, ("X-Session-Token: " + options.sessionToken).c_str());
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, options.method.c_str());
    if (options.method == "POST") {
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    if (!options.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.caFile.c_str());
    if (options.pathAsIs) curl_easy_setopt(c, CURLOPT_PATH_AS_IS, 1L);
    if (!options.credential.empty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(c, CURLOPT_USERPWD, options.credential.c_str());
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    Perform(c, result);
    curl_slist_free_all(headers);
    return result;
}

HttpResult HttpsClient::Call(const std::string& operation, const Fields& fields,
                             const std::string& sessionToken) const {
    RequestOptions options;
    options.caFile = caFile_;
    options.credential = credential_;
    options.sessionToken = sessionToken;
    return Send(baseUrl_ + "/api/" + operation, Encode(fields), options);
}

Json HttpsClient::Envelope(const std::string& operation, const Fields& fields,
                           const std::string& sessionToken) const {
    HttpResult result = Call(operation, fields, sessionToken);
    if (result.curlCode != 0 || result.status != 200) return Json(Json::value_t::discarded);
    return result.Parsed();
}

std::string HttpsClient::SignIn(const std::string& username, const std::string& password) const {
    auto answer = Envelope("Auth/Sign_in", {{"username", username}, {"password", password}});
    if (!answer.is_object() || !answer.contains("data")) return {};
    return answer["data"].value("session_token", std::string());
}

HttpResult HttpsClient::CallMultipart(const std::string& operation, const Fields& fields,
                                      const std::vector<FileField>& files) const {
    HttpResult result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    CURL* c = curl.get();
    curl_mime* mime = curl_mime_init(c);
    for (auto& [name, value] : fields) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, name.c_str());
        curl_mime_data(part, value.data(), value.size());
    }
    for (const FileField& file : files) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, file.name.c_str());
        curl_mime_filename(part, file.fileName.c_str());
        curl_mime_type(part, "image/jpeg");
        curl_mime_data(part, file.bytes.data(), file.bytes.size());
    }
    std::string url = baseUrl_ + "/api/" + operation;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // Makes the request a POST and supplies the multipart Content-Type with its boundary, so no
    // header is set by hand.
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);
    curl_easy_setopt(c, CURLOPT_CAINFO, caFile_.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(c, CURLOPT_USERPWD, credential_.c_str());
    Perform(c, result);
    // The parts must last through the transfer and are released before the handle they were
    // created for.
    curl_mime_free(mime);
    return result;
}

}  // namespace server_tests
