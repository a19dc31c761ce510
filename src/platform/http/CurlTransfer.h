#pragma once
// One request on its own easy handle, with everything curl reads while it runs (headers, body, multipart
// parts) and the answer as it arrives. The result is written into the shared HttpTransfer only when the
// transfer ends, so a holder never sees a half-filled answer.

#include <curl/curl.h>

#include <memory>
#include <string>

#include "platform/http/CurlHttp.h"

namespace platform {

class CurlTransfer {
public:
    CurlTransfer(std::shared_ptr<HttpTransfer> result, const CurlHttpOptions& options);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Sets the easy handle up for `request`; an error text when the request cannot be sent.
    std::string Prepare(HttpRequest request);

    // Writes the outcome of a transfer curl has finished with `code`.
    void Finish(CURLcode code);
    // Ends a transfer without an answer.
    void Fail(std::string error, HttpFailure failure);

    CURL* easy() const { return easy_; }
    const std::shared_ptr<HttpTransfer>& result() const { return result_; }

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    std::string SetUpBody(HttpRequest& request);
    std::string ErrorText(CURLcode code) const;

    std::shared_ptr<HttpTransfer> result_;
    const CurlHttpOptions& options_;
    std::string url_;  // only to keep its query out of error texts
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    curl_mime* mime_ = nullptr;
    std::string requestBody_;  // CURLOPT_POSTFIELDS reads it in place
    std::string answer_;
    std::string serverReason_;
    bool tooLarge_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace platform
