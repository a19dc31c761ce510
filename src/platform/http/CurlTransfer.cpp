/*
 * Turns a request into a configured easy handle, and the way curl ends it into a status, body,
 * error text and outcome. Prepare sets the options, then the body, then the headers, and must
 * succeed before the handle is added to a multi handle. While curl runs, its callbacks collect the
 * answer and the server's reason text in this object; Finish or Fail then writes the shared
 * result. Curl holds pointers to this object and to several of its members, so it has to stay at
 * one address until the handle is gone.
 */
#include "platform/http/CurlTransfer.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "platform/http/FormEncoding.h"
#include "platform/http/HttpErrorText.h"

namespace platform {
namespace {

// HTTP header names ignore case. The sizes are compared first because std::equal reads as many
// characters from b as a has, and the casts are needed because tolower is undefined for negative
// char values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool HasHeader(const HttpRequest& request, std::string_view name) {
    return std::any_of(request.headers.begin(), request.headers.end(),
                       [&](const auto& header) { return SameName(header.first, name); });
}

// A line break inside a header would let a value write headers (or a body) of its own.
bool SafeHeaderText(std::string_view text) {
    return text.find_first_of("\r\n", 0) == std::string_view::npos &&
           text.find('\0') == std::string_view::npos;
}

// The comparison is case-sensitive: "get" is refused.
bool IsKnownMethod(const std::string& method) {
    return method == "GET" || method == "POST" || method == "PUT" || method == "DELETE";
}

// Sorts curl's codes by what a caller can conclude. With NoConnection and Unreachable no
// connection was made, so the request did not arrive. TooSlow leaves that open, because curl
// reports the connect timeout and the overall limit with the same code.
HttpFailure FailureOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpFailure::NoConnection;
        case CURLE_COULDNT_CONNECT:
            return HttpFailure::Unreachable;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return HttpFailure::Certificate;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::TooSlow;
        case CURLE_FILESIZE_EXCEEDED:
        case CURLE_BAD_CONTENT_ENCODING:
            return HttpFailure::Unreadable;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_OUT_OF_MEMORY:
            return HttpFailure::Other;
        default:
            // The request may have gone out: a broken or refused answer is not proof that it did not arrive.
            return HttpFailure::CutOff;
    }
}

}  // namespace

// The options are kept by reference and must outlive the transfer. CurlHttp passes its own member,
// which is declared before its transfer list and so is destroyed after it.
CurlTransfer::CurlTransfer(std::shared_ptr<HttpTransfer> result, const CurlHttpOptions& options)
    : result_(std::move(result)), options_(options) {}

CurlTransfer::~CurlTransfer() {
    // The parts and the header list must outlive the easy handle that reads them.
    if (easy_ != nullptr) curl_easy_cleanup(easy_);
    // Both calls accept null, so a transfer that Prepare gave up on early needs no extra checks.
    curl_mime_free(mime_);
    curl_slist_free_all(headers_);
}

// Returns an empty string on success. After an error the partly built handle, list and parts stay
// in the members, and the destructor frees them. Meant to run once per object, since a second run
// would overwrite easy_.
std::string CurlTransfer::Prepare(HttpRequest request) {
    if (!IsKnownMethod(request.method)) return "Unsupported HTTP method";
    easy_ = curl_easy_init();
    if (easy_ == nullptr) return "Could not start the transfer";
    url_ = request.url;

    CURLcode code = CURLE_OK;
    // The first failure sticks and turns the later calls into no-ops, so one check after a run of
    // options reports it. curl_easy_setopt is variadic and converts nothing, which is why the
    // numbers are written as long or cast to curl_off_t.
    auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) code = curl_easy_setopt(easy_, option, value);
    };
    set(CURLOPT_PRIVATE, static_cast<void*>(this));
    set(CURLOPT_ERRORBUFFER, errorBuffer_);
    set(CURLOPT_URL, url_.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) set(CURLOPT_CAINFO, options_.caFile.c_str());
    set(CURLOPT_CONNECTTIMEOUT, options_.connectTimeoutSeconds);
    set(CURLOPT_TIMEOUT, options_.hardTimeoutSeconds);
    set(CURLOPT_TCP_KEEPALIVE, 1L);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxAnswerBytes));
    set(CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(this));
    // Checked before the body is set up, because SetUpBody keeps a code of its own and would not
    // notice an earlier failure.
    if (code != CURLE_OK) return curl_easy_strerror(code);

    if (request.method == "GET") {
        set(CURLOPT_HTTPGET, 1L);
    } else if (request.method == "DELETE") {
        set(CURLOPT_CUSTOMREQUEST, "DELETE");
    } else {
        // The body comes before the header loop because SetUpBody may add a Content-Type to
        // request.headers. PUT is built like a POST, and CURLOPT_CUSTOMREQUEST then replaces only
        // the method word.
        if (std::string error = SetUpBody(request); !error.empty()) return error;
        if (request.method == "PUT") set(CURLOPT_CUSTOMREQUEST, "PUT");
    }
    if (code != CURLE_OK) return curl_easy_strerror(code);

    for (const auto& [name, value] : request.headers) {
        if (name.empty() || !SafeHeaderText(name) || !SafeHeaderText(value)) return "Invalid request header";
        // curl drops a header written "Name:" with nothing after it; "Name;" sends it empty.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        // On failure curl_slist_append returns null and leaves the old list alone. Assigning
        // straight to headers_ would lose that list, and the destructor could not free it.
        curl_slist* grown = curl_slist_append(headers_, line.c_str());
        if (grown == nullptr) return "Could not start the transfer";
        headers_ = grown;
    }
    // A body over 1 KiB would otherwise wait a round trip for "100 Continue" first.
    if (!HasHeader(request, "Expect")) {
        // A name with a colon and no value tells curl to leave out a header it would add by
        // itself. An Expect header from the caller is kept.
        curl_slist* grown = curl_slist_append(headers_, "Expect:");
        if (grown == nullptr) return "Could not start the transfer";
        headers_ = grown;
    }
    set(CURLOPT_HTTPHEADER, headers_);
    return code == CURLE_OK ? std::string() : curl_easy_strerror(code);
}

// Picks one of three forms: a raw body, which wins over any form fields; a multipart form when
// NeedsMultipart asks for it; otherwise a URL-encoded form.
std::string CurlTransfer::SetUpBody(HttpRequest& request) {
    CURLcode code = CURLE_OK;
    if (!request.hasBody && NeedsMultipart(request.form)) {
        mime_ = curl_mime_init(easy_);
        if (mime_ == nullptr) return "Could not start the transfer";
        for (const HttpFormField& field : request.form) {
            curl_mimepart* part = curl_mime_addpart(mime_);
            if (part == nullptr) return "Could not start the transfer";
            code = curl_mime_name(part, field.name.c_str());
            // Curl copies the name and the data, so the parts do not depend on the request after
            // Prepare returns. The explicit size lets a value contain zero bytes. Only fields with
            // a file name get a content type here.
            if (code == CURLE_OK) code = curl_mime_data(part, field.value.data(), field.value.size());
            if (code == CURLE_OK && !field.fileName.empty()) {
                code = curl_mime_filename(part, field.fileName.c_str());
                const std::string& type =
                    field.contentType.empty() ? "application/octet-stream" : field.contentType;
                if (code == CURLE_OK) code = curl_mime_type(part, type.c_str());
            }
            if (code != CURLE_OK) return curl_easy_strerror(code);
        }
        code = curl_easy_setopt(easy_, CURLOPT_MIMEPOST, mime_);
        return code == CURLE_OK ? std::string() : curl_easy_strerror(code);
    }

    if (request.hasBody) {
        // Moved into a member because curl keeps just a pointer to the body, while the request is
        // gone once Prepare returns.
        requestBody_ = std::move(request.body);
        // Without this header curl would label a raw body as a URL-encoded form. The type joins
        // request.headers, from where Prepare's loop passes it to curl.
        if (!HasHeader(request, "Content-Type")) {
            const std::string& type =
                request.contentType.empty() ? "application/octet-stream" : request.contentType;
            if (!SafeHeaderText(type)) return "Invalid request header";
            request.headers.emplace_back("Content-Type", type);
        }
    } else {
        requestBody_ = EncodeForm(request.form);  // curl labels it application/x-www-form-urlencoded
    }
    // Without an explicit size curl would measure the body with strlen and cut it at the first
    // zero byte.
    code = curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
    if (code == CURLE_OK) code = curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, requestBody_.data());
    return code == CURLE_OK ? std::string() : curl_easy_strerror(code);
}

// Curl delivers the body in pieces, so the total is checked before each append. An answer of
// exactly maxAnswerBytes passes; with the default of 67108864 bytes, one more byte stops it. This
// also covers answers that declare no length up front. The flag lets Finish tell this stop from
// other write errors.
size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    size_t bytes = size * count;
    if (transfer.answer_.size() + bytes > transfer.options_.maxAnswerBytes) {
        transfer.tooLarge_ = true;
        return 0;  // anything short of `bytes` stops the transfer
    }
    transfer.answer_.append(data, bytes);
    return bytes;
}

// Curl calls this for each header line, and the data has no terminating zero, so the length comes
// from the arguments. Returning anything but the full count would abort the transfer.
size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    std::string_view line(data, size * count);
    // Each status line (an interim "100 Continue" too) starts a new answer; the last one counts.
    if (line.starts_with("HTTP/")) transfer.serverReason_ = ReasonOfStatusLine(line);
    return size * count;
}

void CurlTransfer::Finish(CURLcode code) {
    if (code != CURLE_OK) {
        // The cap on the answer stops the transfer as a write error; the answer came, it cannot be taken in.
        Fail(ErrorText(code), tooLarge_ ? HttpFailure::Unreadable : FailureOf(code));
        return;
    }
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    result_->status = status;
    result_->body = std::move(answer_);
    // CURLE_OK only says that the exchange completed, so the status decides: 204 is a success, 404
    // is Rejected and 503 is ServerError. A 302 is Rejected too, as redirects are not followed.
    // The body is kept in all these cases, so a caller can read what the server said about an
    // error.
    if (status >= 200 && status <= 299) {
        result_->error.clear();
        result_->outcome = HttpOutcome::Success;
    } else {
        result_->error = StatusErrorText(status, serverReason_);
        result_->failure = status >= 500 && status <= 599 ? HttpFailure::ServerError : HttpFailure::Rejected;
        result_->outcome = HttpOutcome::ProtocolError;
    }
}

// A status can accompany a failure: if the connection breaks after the headers, the code already
// received is kept. The handle is null when Prepare refused the method or was never called. Any
// part of the answer collected so far stays in answer_ and does not reach the holder.
void CurlTransfer::Fail(std::string error, HttpFailure failure) {
    result_->failure = failure;
    if (easy_ != nullptr) curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &result_->status);
    result_->body.clear();
    result_->error = std::move(error);
    result_->outcome = HttpOutcome::ConnectionError;
}

std::string CurlTransfer::ErrorText(CURLcode code) const {
    // The size limit is tested first because curl would describe a stop from OnBody as a write
    // error. CURLE_FILESIZE_EXCEEDED covers a declared length over the limit, where OnBody may not
    // have run at all.
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) return "answer too large";
    // The error buffer holds the more specific message but may be empty, in which case curl's
    // general text for the code is used.
    std::string text =
        errorBuffer_[0] != '\0' ? std::string(errorBuffer_) : std::string(curl_easy_strerror(code));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return WithoutQueries(text, url_);
}

}  // namespace platform
