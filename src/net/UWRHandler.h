#pragma once
// The one way the app makes HTTP requests. Each request is a routine on this persistent object, stepped once
// per frame: it counts on the shared loading overlay, watches its own 20-second clock and the epoch value that
// all waiting requests feed, hands the outcome to the caller's callback and, on a failure, shows the
// connection popup with retry, close and exit.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "net/HttpForm.h"
#include "net/HttpMethod.h"
#include "shell/CustomBehaviour.h"

#include "platform/http/Http.h"

namespace korvane::main {

using TextCallback = std::function<void(bool success, const std::string& text)>;
using BytesCallback = std::function<void(bool success, const std::vector<uint8_t>& bytes)>;
using HttpHeaders = std::map<std::string, std::string>;

// The whole outcome of one request, for callers that must tell failures apart (the outbox).
struct HttpAnswer {
    bool success = false;
    std::string text;  // the body, or the error text
    platform::HttpFailure failure = platform::HttpFailure::None;
    long status = 0;  // the HTTP status; 0 when no answer arrived
};
using AnswerCallback = std::function<void(const HttpAnswer& answer)>;

// A JSON text sent as the body instead of a form.
struct JsonBody {
    std::string text;
};

class UWRHandler : public quil::CustomBehaviour {
    ENGINE_COMPONENT(UWRHandler)
public:
    static constexpr float kTimeoutSeconds = 20;

    // The runner of the loaded objects, kept across scene loads; nullptr (logged) when the first screen
    // did not bring one.
    static UWRHandler* Instance();

    std::function<void()> retryCallback;
    // Raised after each request that succeeded, once its caller has the answer: the network is back.
    engine::Event<> onRequestSucceeded;

    engine::RoutineHandle Upload(const std::string& url, HttpMethod method, HttpForm form, TextCallback callback,
                                 engine::GameObject* callerObject, bool showLoading = true,
                                 bool _dontShowPopup = false, std::optional<HttpHeaders> customHeader = {});
    engine::RoutineHandle Upload(const std::string& url, HttpMethod method, HttpForm form, BytesCallback callback,
                                 engine::GameObject* callerObject, bool showLoading = true,
                                 bool _dontShowPopup = false, std::optional<HttpHeaders> customHeader = {});
    engine::RoutineHandle Upload(const std::string& url, HttpMethod method, HttpForm form, AnswerCallback callback,
                                 engine::GameObject* callerObject, bool showLoading = true,
                                 bool _dontShowPopup = false, std::optional<HttpHeaders> customHeader = {});
    engine::RoutineHandle Upload(const std::string& url, HttpMethod method, JsonBody jsonForm,
                                 TextCallback callback, engine::GameObject* callerObject, bool showLoading = true,
                                 bool _dontShowPopup = false, std::optional<HttpHeaders> customHeader = {});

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
    void RecordFailure(Request& request);

    static engine::Ref<UWRHandler>& Remembered();
};

}  // namespace korvane::main
