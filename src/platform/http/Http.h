#pragma once
// The one HTTP facility of the app. Transfers run in the background and are polled once per frame on the
// main thread (FrameBegin), so a transfer's state changes only between frames and never under a component's
// feet. TLS peers are always verified.

#include <boost/describe/enum.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineSystem.h"

namespace platform {

// The file members default to empty, so a text field reads {"name", "value"} without a warning.
struct HttpFormField {
    std::string name;
    std::string value;          // the text, or a file part's bytes
    std::string fileName{};     // not empty: a file part, and the whole form goes as multipart
    std::string contentType{};  // of a file part; empty means application/octet-stream
};

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT or DELETE
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // POST and PUT send the form (form-encoded, or multipart when a field is a file), unless a raw body is
    // set.
    std::vector<HttpFormField> form;
    bool hasBody = false;
    std::string body;
    std::string contentType;  // of `body`
};

enum class HttpOutcome { InProgress, Success, ConnectionError, ProtocolError };
BOOST_DESCRIBE_ENUM(HttpOutcome, InProgress, Success, ConnectionError, ProtocolError)

// "InProgress", "Success", "ConnectionError", "ProtocolError": the result class that failure logs name.
const char* HttpOutcomeName(HttpOutcome outcome);

// Why a transfer failed, as far as the app must tell the cases apart: what to tell the user, and whether the
// peer may have acted on the request (a write must then be looked up before it is sent again).
enum class HttpFailure {
    None,          // no failure
    NoConnection,  // no network, or the name did not resolve: nothing was sent
    Unreachable,   // the connection was refused or could not be made: nothing was sent
    Certificate,   // the peer's certificate was refused: nothing was sent
    TooSlow,       // no (whole) answer in time: the request may have been processed
    CutOff,        // the connection broke before the whole answer arrived, or it was aborted
    ServerError,   // an HTTP 5xx answer
    Rejected,      // any other HTTP status outside 2xx
    Unreadable,    // an answer too large or wrongly encoded to take in, or a 2xx answer that the caller
                   // cannot read (set above this layer)
    Other,         // a local failure before anything was sent
};

// Whether the peer may have processed a request that failed so.
bool MayHaveBeenProcessed(HttpFailure failure);

struct HttpTransfer {
    bool done() const { return outcome != HttpOutcome::InProgress; }

    HttpOutcome outcome = HttpOutcome::InProgress;
    HttpFailure failure = HttpFailure::None;
    long status = 0;    // the HTTP status; 0 when no answer arrived
    std::string error;  // empty on success; a short English text otherwise (never holds the URL's query)
    std::string body;   // the bytes received, also for an HTTP error status
};

class Http : public engine::EngineSystem {
public:
    // Starts a transfer; its state is updated in FrameBegin. Any status outside 200-299 is a ProtocolError.
    virtual std::shared_ptr<const HttpTransfer> Send(HttpRequest request) = 0;
    // Stops a transfer in flight at once; it completes as a ConnectionError "Request aborted". No effect on
    // a finished transfer.
    virtual void Abort(const HttpTransfer& transfer) = 0;
};

}  // namespace platform
