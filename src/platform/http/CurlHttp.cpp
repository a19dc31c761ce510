/*
 * Runs HTTP transfers from the frame loop by polling a libcurl multi handle. Send prepares a
 * CurlTransfer, hands it to curl and returns a result object that the caller shares with it;
 * failures are reported in that object too. FrameBegin drops unwanted transfers, moves data and
 * then writes out what has finished. Nothing here takes a lock, so all calls must come from one
 * thread.
 */
#include "platform/http/CurlHttp.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/Log.h"
#include "platform/http/CurlTransfer.h"

namespace platform {
namespace {

constexpr const char* kAborted = "Request aborted";

// The static makes this run once per process, and a failure is remembered: later clients get false
// without another attempt. Lacking asynchronous DNS only earns a warning, since transfers still
// work.
bool InitialiseCurl() {
    static const bool ok = [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            engine::Log::Error("HTTP: libcurl could not be initialised");
            return false;
        }
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        if ((info->features & CURL_VERSION_ASYNCHDNS) == 0)
            engine::Log::Warning(
                "HTTP: libcurl resolves host names synchronously; a slow DNS answer stalls a frame");
        return true;
    }();
    return ok;
}

}  // namespace

CurlHttp::CurlHttp(CurlHttpOptions options) : options_(std::move(options)) {
    if (InitialiseCurl()) multi_ = curl_multi_init();
    if (multi_ == nullptr) engine::Log::Error("HTTP: no transfer can start (curl_multi_init failed)");
}

// Holders may outlive the client, so unfinished results get a final outcome first. Each easy
// handle then leaves the multi handle before it is cleaned up, and the multi handle goes last, as
// libcurl requires.
CurlHttp::~CurlHttp() {
    for (auto& transfer : transfers_) {
        if (!transfer->result()->done()) transfer->Fail(kAborted, HttpFailure::CutOff);
        curl_multi_remove_handle(multi_, transfer->easy());
    }
    transfers_.clear();
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
}

std::shared_ptr<const HttpTransfer> CurlHttp::Send(HttpRequest request) {
    auto result = std::make_shared<HttpTransfer>();
    auto transfer = std::make_unique<CurlTransfer>(result, options_);
    if (multi_ == nullptr) {
        transfer->Fail("HTTP client unavailable", HttpFailure::Other);
        return result;
    }
    if (std::string error = transfer->Prepare(std::move(request)); !error.empty()) {
        transfer->Fail(std::move(error), HttpFailure::Other);
        return result;
    }
    if (CURLMcode code = curl_multi_add_handle(multi_, transfer->easy()); code != CURLM_OK) {
        transfer->Fail(curl_multi_strerror(code), HttpFailure::Other);
        return result;
    }
    // Listed only once curl has accepted the handle. On the earlier returns the local unique_ptr
    // frees the transfer, and the caller gets a result that has already failed.
    transfers_.push_back(std::move(transfer));
    // The request goes out now rather than at the next frame, so that its answer can be read one frame
    // after it arrives; what completes here is finished in FrameBegin, outside the caller's code.
    Perform();
    return result;
}

// Matches by the address of the result object. A transfer that has already ended is no longer
// listed, so its outcome stays untouched.
void CurlHttp::Abort(const HttpTransfer& transfer) {
    auto found = std::find_if(transfers_.begin(), transfers_.end(),
                              [&](const auto& t) { return t->result().get() == &transfer; });
    if (found == transfers_.end()) return;
    (*found)->Fail(kAborted, HttpFailure::CutOff);
    Release(**found);
}

// Unheld transfers go first so no work is spent on them; completion comes after Perform so that
// messages it has just produced are read in the same frame.
void CurlHttp::FrameBegin() {
    DropUnheld();
    if (transfers_.empty()) return;
    Perform();
    CompleteFinished();
}

void CurlHttp::Perform() {
    int running = 0;
    if (CURLMcode code = curl_multi_perform(multi_, &running); code != CURLM_OK)
        engine::Log::Warning(std::string("HTTP: curl_multi_perform: ") + curl_multi_strerror(code));
}

double CurlHttp::SecondsUntilDue() const {
    return transfers_.empty() ? std::numeric_limits<double>::infinity() : 0;
}

void CurlHttp::CompleteFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message dies with the handle's removal, so take what it says first.
        CURLcode code = message->data.result;
        // CURLINFO_PRIVATE returns the CurlTransfer pointer stored by Prepare. Release destroys
        // that object, so it has to be the last step.
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        auto* transfer = static_cast<CurlTransfer*>(owner);
        transfer->Finish(code);
        Release(*transfer);
    }
}

// A transfer nobody holds any more can never be read; stopping it also closes its connection at once.
void CurlHttp::DropUnheld() {
    // A count of 1 means only the CurlTransfer itself still holds the result. Going backwards
    // keeps the remaining indices valid while Release erases entries.
    for (size_t i = transfers_.size(); i-- > 0;)
        if (transfers_[i]->result().use_count() == 1) Release(*transfers_[i]);
}

// Erasing the entry destroys the transfer and its easy handle, hence the removal from the multi
// handle first. The caller's reference is dangling afterwards.
void CurlHttp::Release(CurlTransfer& transfer) {
    curl_multi_remove_handle(multi_, transfer.easy());
    auto found = std::find_if(transfers_.begin(), transfers_.end(),
                              [&](const auto& t) { return t.get() == &transfer; });
    if (found != transfers_.end()) transfers_.erase(found);
}

}  // namespace platform
