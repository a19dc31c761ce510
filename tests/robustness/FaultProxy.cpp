/*
 * Puts faults between a client and a real back-end. FaultServer calls Respond for each request on
 * its own threads; Respond records the request, asks the plan for a fault, sends the request on
 * through Forward (a blocking libcurl call) and turns the real answer into the reply the fault
 * calls for. mutex_ guards the plan, the strip flag, the records and the hold counters, and is let
 * go while the plan or Forward runs, so a slow request holds up no other. Held answers wait on
 * released_, which ReleaseHeld, GoDown, ComeUp and the destructor signal.
 */
#include "robustness/FaultProxy.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <utility>

namespace robustness_test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kRequestIdField = "client_request_id";
// What a hotel or café network answers before its login is done.
constexpr const char* kLoginPage =
    "<!DOCTYPE html><html><head><title>Masuk WiFi</title></head><body>"
    "<form method=\"post\" action=\"/login\"><input name=\"voucher\"><button>Masuk</button></form>"
    "</body></html>";
constexpr const char* kErrorPage = "<html><body><h1>500 Internal Server Error</h1></body></html>";
// The length is given because the fourth byte is a zero, which would end a plain C string there.
const std::string kGarbage("\x1f\x8b\x08\0garbage{", 12);

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Host and length are the new connection's own; an Expect would wait for a "100 Continue" that FaultServer
// never sends, and an encoding asked for by the client would reach it undecoded.
bool Forwards(const std::string& header) {
    static const char* const kDropped[] = {"host",      "content-length",  "connection",
                                           "expect",    "accept-encoding", "transfer-encoding",
                                           "keep-alive"};
    // Header names are case-insensitive, so the name is lowered to match the lower-case list.
    const std::string name = Lower(header);
    return std::none_of(std::begin(kDropped), std::end(kDropped), [&](const char* d) { return name == d; });
}

// Rebuilds the form from the pairs whose name differs, comparing whole names:
// "a=1&client_request_id=x&b=2" becomes "a=1&b=2". The values stay encoded as they came.
std::string FormWithout(const std::string& body, const std::string& name) {
    std::string kept;
    for (size_t at = 0; at <= body.size();) {
        size_t end = std::min(body.find('&', at), body.size());
        std::string pair = body.substr(at, end - at);
        if (pair.substr(0, pair.find('=')) != name) kept += (kept.empty() ? "" : "&") + pair;
        at = end + 1;
    }
    return kept;
}

// Cuts the body at each delimiter and keeps the pieces whose part headers do not name the field.
// The closing "--boundary--" is a piece of its own without a name, so it stays and the result
// still ends properly.
std::string MultipartWithout(const std::string& body, const std::string& boundary, const std::string& name) {
    // With a line break in front, every part, the first one too, starts with "\r\n--boundary".
    const std::string text = "\r\n" + body;
    const std::string delimiter = "\r\n--" + boundary;
    const std::string named = "name=\"" + name + "\"";
    std::string kept;
    for (size_t at = text.find(delimiter); at != std::string::npos;) {
        size_t next = text.find(delimiter, at + delimiter.size());
        std::string part = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
        // Only the part's headers are searched, so a photo or text that happens to contain the
        // name is left alone.
        std::string head = part.substr(0, part.find("\r\n\r\n"));
        size_t found = head.find(named);
        // Not a filename="..." that happens to end the same way.
        bool isField = found != std::string::npos && (head[found - 1] == ';' || head[found - 1] == ' ');
        if (!isField) kept += part;
        at = next;
    }
    // Takes off the line break put in front above; the min keeps substr in range when nothing was
    // kept.
    return kept.substr(std::min<size_t>(2, kept.size()));
}

// `request`'s body without the form field `name`; other bodies as they are.
std::string BodyWithout(const ReceivedRequest& request, const std::string& name) {
    const std::string type = request.Header("Content-Type");
    const std::string lowered = Lower(type);
    if (lowered.starts_with("application/x-www-form-urlencoded")) return FormWithout(request.body, name);
    size_t at = lowered.find("boundary=");
    if (!lowered.starts_with("multipart/form-data") || at == std::string::npos) return request.body;
    // Cut from the original text, since a boundary is case-sensitive; lowering keeps the length,
    // so the offset found in the lowered copy fits. 9 is the length of "boundary=".
    std::string boundary = type.substr(at + 9);
    boundary = boundary.substr(0, boundary.find(';'));
    if (boundary.size() >= 2 && boundary.front() == '"') boundary = boundary.substr(1, boundary.size() - 2);
    return MultipartWithout(request.body, boundary, name);
}

// libcurl's write callback, called once per chunk; returning less than it was given would make
// libcurl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

}  // namespace

FaultProxy::FaultProxy(std::string backEndUrl, std::string caFile)
    : backEndUrl_(std::move(backEndUrl)), caFile_(std::move(caFile)) {
    server_ =
        std::make_unique<FaultServer>([this](const ReceivedRequest& request) { return Respond(request); });
    port_ = server_->port();
}

// Wakes the held answers before the server goes, so that none sits out its 90 s. stopping_ is set
// under the mutex, so a waiter cannot miss it between its check and its sleep.
FaultProxy::~FaultProxy() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    server_.reset();
}

std::string FaultProxy::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void FaultProxy::SetPlan(Plan plan) {
    std::lock_guard lock(mutex_);
    plan_ = std::move(plan);
}

FaultProxy::Plan FaultProxy::At(std::string target, ProxyFault fault, int times) {
    // Shared, because Respond copies the plan for each request and all copies must count down
    // together.
    auto left = std::make_shared<std::atomic<int>>(times);
    return [target = std::move(target), fault, left](const ReceivedRequest& request) {
        // The target is compared first, so other requests use up nothing. With times = 1 the first
        // match reads 1 and gets the fault, the next reads 0 and passes.
        if (request.target == target && left->fetch_sub(1) > 0) return fault;
        return ProxyFault::Pass();
    };
}

void FaultProxy::StripRequestId(bool strip) {
    std::lock_guard lock(mutex_);
    strip_ = strip;
}

std::vector<ReceivedRequest> FaultProxy::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<ForwardedRequest> FaultProxy::Forwarded() const {
    std::lock_guard lock(mutex_);
    return forwarded_;
}

std::vector<ForwardedRequest> FaultProxy::ForwardedAt(const std::string& prefix) const {
    std::vector<ForwardedRequest> found;
    // Works on the copy Forwarded() made under the lock; taking mutex_ here as well would
    // deadlock, as it is not recursive.
    for (auto& forwarded : Forwarded())
        if (forwarded.request.target.starts_with(prefix)) found.push_back(forwarded);
    return found;
}

size_t FaultProxy::Held() const {
    std::lock_guard lock(mutex_);
    return held_;
}

void FaultProxy::ReleaseHeld() {
    {
        std::lock_guard lock(mutex_);
        ++releases_;
    }
    released_.notify_all();
}

void FaultProxy::GoDown() {
    // Down first, so that the released answers find their connections closed.
    if (server_) server_->GoDown();
    ReleaseHeld();
}

bool FaultProxy::ComeUp() {
    GoDown();
    // The old server goes first, to free the port for the new one. The plan, the strip flag and
    // the records live in the proxy and carry over.
    server_.reset();
    server_ = std::make_unique<FaultServer>(
        [this](const ReceivedRequest& request) { return Respond(request); }, port_);
    return server_->ok();
}

FaultReply FaultProxy::Respond(const ReceivedRequest& request) {
    Plan plan;
    bool strip = false;
    {
        std::lock_guard lock(mutex_);
        received_.push_back(request);
        plan = plan_;
        strip = strip_;
    }
    // Called on a copy and without the lock, so a plan may itself use the proxy's methods.
    const ProxyFault fault = plan ? plan(request) : ProxyFault::Pass();
    if (!fault.forward) return FaultReply::Answer(200, "text/html", kLoginPage);

    ReceivedRequest onward = request;
    if (strip) onward.body = BodyWithout(request, kRequestIdField);
    // Recorded before any fault is played, so a test that sees an answer held already finds it in
    // Forwarded().
    ForwardedRequest forwarded = Forward(std::move(onward));
    {
        std::lock_guard lock(mutex_);
        forwarded_.push_back(forwarded);
    }
    // Without a real answer there is nothing to fault, so this comes before the fault's kind is
    // looked at.
    if (forwarded.status == 0) return FaultReply::Answer(502, "text/plain", "the back-end did not answer");

    FaultReply answer =
        FaultReply::Answer(static_cast<int>(forwarded.status), forwarded.contentType, forwarded.body);
    switch (fault.kind) {
        case ProxyFault::Kind::Pass:
            return answer;
        case ProxyFault::Kind::CutMidBody:
            answer.kind = FaultReply::Kind::CloseMidBody;
            // Counted from the end, so the response head stays whole: for a body of 101 bytes the
            // cut lies 50 bytes before the end, after the first 51.
            answer.cut = answer.bytes.size() - forwarded.body.size() / 2;
            return answer;
        case ProxyFault::Kind::Hold: {
            std::unique_lock lock(mutex_);
            ++held_;
            // A count rather than a flag: a release frees the answers waiting at that moment, and
            // later ones wait for the next without anything to reset. Read under the same lock as
            // ++held_, so a release made after Held() shows this answer does reach it.
            const uint64_t seen = releases_;
            // Bounded, so that a test that forgets to release still ends.
            released_.wait_for(lock, 90s, [&] { return stopping_ || releases_ != seen; });
            --held_;
            return answer;
        }
        case ProxyFault::Kind::Error500:
            return FaultReply::Answer(500, "text/html", kErrorPage);
        case ProxyFault::Kind::LoginPage:
            return FaultReply::Answer(200, "text/html", kLoginPage);
        case ProxyFault::Kind::Garbage:
            return FaultReply::Answer(200, "application/json", kGarbage);
    }
    return answer;
}

ForwardedRequest FaultProxy::Forward(ReceivedRequest request) const {
    ForwardedRequest forwarded;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    CURL* c = curl.get();
    if (c == nullptr) {
        forwarded.request = std::move(request);
        return forwarded;
    }
    const std::string url = backEndUrl_ + request.target;
    // A name with nothing after the colon stops libcurl from adding that header itself.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : request.headers)
        if (Forwards(name)) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method != "GET" && request.method != "DELETE") {
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // libcurl does not copy this body, so request must stay in place until the transfer is
        // over; it is moved into the result only at the end. The size is set apart because a photo
        // may contain zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_CAINFO, caFile_.c_str());
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals, which do not go with transfers on several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 15L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &forwarded.body);
    // On failure status stays 0, which Respond turns into a 502, even if part of a body had
    // arrived.
    if (curl_easy_perform(c) == CURLE_OK) {
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &forwarded.status);
        // The text belongs to the curl handle, hence the copy, and is null when the answer had no
        // Content-Type.
        char* type = nullptr;
        curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type);
        forwarded.contentType = type ? type : "";
    }
    curl_slist_free_all(headers);
    forwarded.request = std::move(request);
    return forwarded;
}

}  // namespace robustness_test
