#pragma once
// The one way the app makes HTTP requests. Each request is a routine on this persistent object, stepped once
// per frame: it counts on the shared loading overlay, watches its own 20-second clock and the epoch value
// that all waiting requests feed, hands the outcome to the caller's callback and, on a failure, shows the
// connection popup with retry, close and exit. The overlay, the popup and the scene are the screens' and
// are reached through the engine's RequestUi.
//
// A failure reaches the caller and the popup as the user's text for its kind (FailureText); the technical
// text goes to the log and the error record. A 2xx answer of the back-end's API that is not a whole JSON
// object or array (a network's sign-in page, an HTML error page, a cut answer) is a failure too, Unreadable:
// every operation of the API answers JSON, and a screen would read anything else as an empty list.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Result.h"
#include "net/HttpForm.h"
#include "net/HttpMethod.h"
#include "net/LoadCount.h"
#include "platform/http/Http.h"

namespace korvane::main {

using TextCallback = std::function<void(bool success, const std::string& text)>;
using BytesCallback = std::function<void(bool success, const std::vector<uint8_t>& bytes)>;
using HttpHeaders = std::map<std::string, std::string>;

// The whole outcome of one request, for callers that must tell failures apart (the outbox).
struct HttpAnswer {
    bool success = false;
    std::string text;  // the body, or the user's text for the failure
    platform::HttpFailure failure = platform::HttpFailure::None;
    long status = 0;  // the HTTP status; 0 when no answer arrived
};
using AnswerCallback = std::function<void(const HttpAnswer& answer)>;

// A JSON text sent as the body instead of a form.
struct JsonBody {
    std::string text;
};

class UWRHandler : public engine::Component, public LoadCount {
    ENGINE_COMPONENT(UWRHandler)
public:
    static constexpr float kTimeoutSeconds = 20;
    // The back-end's answer to a session token it does not know (expired, or signed out). Such an answer
    // ends the session here too: the token goes, the signed-in frame comes down and the sign-in screen
    // opens with this message.
    static constexpr const char* kRefusedSession = "Sesi tidak valid";

    // The runner of the loaded objects, kept across scene loads; nullptr (logged) when the first screen
    // did not bring one.
    static UWRHandler* Instance();

    std::function<void()> retryCallback;
    // Raised after each request that succeeded, once its caller has the answer: the network is back.
    engine::Event<> onRequestSucceeded;

    engine::RoutineHandle Upload(const std::string& url, HttpMethod method, HttpForm form,
                                 TextCallback callback, engine::GameObject* callerObject,
                                 bool showLoading = true, bool _dontShowPopup = false,
                                 std::optional<HttpHeaders> customHeader = {});
    engine::RoutineHandle Upload(const std::string& url, HttpMethod method, HttpForm form,
                                 BytesCallback callback, engine::GameObject* callerObject,
                                 bool showLoading = true, bool _dontShowPopup = false,
                                 std::optional<HttpHeaders> customHeader = {});
    engine::RoutineHandle Upload(const std::string& url, HttpMethod method, HttpForm form,
                                 AnswerCallback callback, engine::GameObject* callerObject,
                                 bool showLoading = true, bool _dontShowPopup = false,
                                 std::optional<HttpHeaders> customHeader = {});
    engine::RoutineHandle Upload(const std::string& url, HttpMethod method, JsonBody jsonForm,
                                 TextCallback callback, engine::GameObject* callerObject,
                                 bool showLoading = true, bool _dontShowPopup = false,
                                 std::optional<HttpHeaders> customHeader = {});

    // The connection popup: nothing with `_dontShowPopup`, else three buttons (retry, close, exit).
    void ShowPopup(const std::string& title, const std::string& message, bool _dontShowPopup);

private:
    struct Request;

    static std::shared_ptr<Request> NewRequest(const std::string& url, HttpMethod method,
                                               engine::GameObject* callerObject, bool showLoading,
                                               bool _dontShowPopup, std::optional<HttpHeaders> customHeader);
    engine::RoutineHandle Launch(std::shared_ptr<Request> request);
    engine::Routine Run(std::shared_ptr<Request> request);
    void EndAll(Request& request, const std::string& message, const std::string& title, bool unstable);
    void Deliver(const Request& request, const std::string& text, const std::string& bytes,
                 platform::HttpFailure failure, long status) const;
    // Whether a 2xx answer is what its caller can read; the error says why not, for the log.
    static engine::Result<void> Readable(const Request& request);
    void RecordFailure(Request& request, platform::HttpFailure failure, const std::string& technical);

    void ShowOverlay() override;
    void HideOverlay() override;

    static engine::Ref<UWRHandler>& Remembered();
    engine::Routine EndRefusedSession();
};

}  // namespace korvane::main
