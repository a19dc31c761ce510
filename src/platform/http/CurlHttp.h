#pragma once
// The Http service on one libcurl multi handle. Send builds an easy handle, adds it and starts it; FrameBegin
// runs curl_multi_perform once, never waiting on a socket (the threaded resolver keeps DNS off this thread),
// and finishes what completed. The multi handle keeps connections alive between transfers, so a run of small
// requests to the back-end shares one TLS session. Redirects are never followed: they would carry the
// Authorization header wherever the answer points.

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/Http.h"

namespace platform {

class CurlTransfer;

struct CurlHttpOptions {
    std::string caFile;  // empty: the system bundle
    long connectTimeoutSeconds = 15;
    long hardTimeoutSeconds = 120;      // last-resort cap; the app's own clock gives up much earlier
    size_t maxAnswerBytes = 64u << 20;  // a longer answer fails as "answer too large"
};

class CurlHttp : public Http {
public:
    explicit CurlHttp(CurlHttpOptions options = {});
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    std::shared_ptr<const HttpTransfer> Send(HttpRequest request) override;
    void Abort(const HttpTransfer& transfer) override;
    void FrameBegin() override;
    // A transfer in flight is polled every frame, so that its answer reaches its callback within one.
    double SecondsUntilDue() const override;

    // Transfers still in flight, including those whose holders let go and that the next frame drops.
    size_t activeTransfers() const { return transfers_.size(); }

private:
    void Perform();
    void CompleteFinished();
    void DropUnheld();
    void Release(CurlTransfer& transfer);

    CurlHttpOptions options_;
    CURLM* multi_ = nullptr;
    // Each entry's easy handle is in multi_; the destructor releases them all before multi_.
    std::vector<std::unique_ptr<CurlTransfer>> transfers_;
};

}  // namespace platform
