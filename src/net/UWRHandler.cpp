/*
 * Runs HTTP requests as engine routines and hands each outcome to the caller's callback. The
 * Upload overloads fill a Request, Launch starts Run on it, and Run sends it, waits frame by
 * frame, checks the answer, delivers it and then shows a popup on failure. The loading count, the
 * epoch clock and the retry action are shared by the requests in flight, while the rest of the
 * state stays in the Request. A request that takes too long leaves through EndAll, which does its
 * own delivery and clean-up. A refused session is looked for after delivery and handled in a
 * separate routine.
 */
#include "net/UWRHandler.h"

#include <boost/url/parse.hpp>
#include <exception>

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/BackEnd.h"
#include "net/ErrorHandler.h"
#include "net/FailureText.h"
#include "net/RequestUi.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "net/json/JsonCheck.h"
#include "platform/http/Http.h"

namespace korvane::main {
namespace {

// Indexed by the value of HttpMethod, so the order here must match the enumerators.
constexpr const char* kMethodNames[] = {"GET", "POST", "PUT", "DELETE"};

const char* MethodName(HttpMethod method) { return kMethodNames[static_cast<int>(method)]; }

// Empty when no RequestUi is present, so a failure can still be recorded without one.
std::string CurrentSceneName() {
    RequestUi* ui = RequestUi::Get();
    return ui ? ui->CurrentSceneName() : std::string();
}

// With the time scale at zero the unscaled frame time is used, so that a paused scene does not
// stop a request's timeout.
float FrameSeconds() {
    const engine::Time& time = engine::Engine::Get().time();
    return time.timeScale == 0 ? time.unscaledDeltaTime : time.deltaTime;
}

// A failed envelope saying the back-end does not know the session token (expired or signed out).
bool IsRefusedSession(const std::string& answer) {
    // The plain search spares ordinary answers a parse. The parse is still needed, because the
    // same words may occur elsewhere in a successful answer's data.
    if (answer.find(UWRHandler::kRefusedSession) == std::string::npos) return false;
    auto envelope = CustomExtension::FromJson<Response>(answer);
    return !envelope.IsSuccess() && envelope.message == UWRHandler::kRefusedSession;
}

// An operation of the back-end's API, whose every answer is a JSON document.
bool IsBackEndApi(const std::string& url) {
    // Ownership comes first, so a foreign host with the same path does not count. The path is
    // compared in its encoded form, and a URL that does not parse counts as no API call.
    if (!BackEnd::Owns(url)) return false;
    auto parsed = boost::urls::parse_uri(url);
    return parsed && parsed->encoded_path().starts_with(BackEnd::kApiPath);
}

}  // namespace

// The state of one request, from Upload to the end of Run. Each Upload overload sets either the
// form or the JSON text, and one of the three callbacks.
struct UWRHandler::Request {
    std::string url;
    HttpMethod method = HttpMethod::GET;
    std::optional<HttpForm> form;
    std::optional<std::string> json;
    TextCallback textCallback;
    BytesCallback bytesCallback;
    AnswerCallback answerCallback;
    std::string callerName;
    bool showLoading = true;
    bool dontShowPopup = false;
    std::optional<HttpHeaders> customHeader;
    std::string sessionToken;  // read when the request is made: a sign-out right after it removes it

    // Read here but never written through this pointer; aborting goes through the HTTP service.
    // Deliver reads the body from it, so it must not be reset earlier.
    std::shared_ptr<const platform::HttpTransfer> transfer;
    bool success = false;
    // The body after a success, the user-readable failure text otherwise.
    std::string results;
    float timeout = kTimeoutSeconds;
    float currentTIme = 0;

    platform::HttpRequest Build() const {
        platform::HttpRequest request;
        request.method = MethodName(method);
        request.url = url;
        // A form or JSON text given with GET or DELETE is not sent.
        bool sendsBody = method == HttpMethod::POST || method == HttpMethod::PUT;
        if (sendsBody && form) request.form = form->fields();
        if (sendsBody && json) {
            request.hasBody = true;
            request.body = *json;
            request.contentType = "application/json";
        }
        // Custom headers replace the back-end's credential and session header rather than adding
        // to them; an empty set counts as none. Without custom headers, a URL the back-end does
        // not own gets neither.
        if (customHeader && !customHeader->empty()) {
            for (auto& [name, value] : *customHeader) request.headers.emplace_back(name, value);
        } else if (BackEnd::Owns(url)) {
            request.headers.emplace_back("Authorization", BackEnd::AuthorizationBasic());
            // Who asks; none after a sign-in at a back-end that issues no token.
            if (!sessionToken.empty()) request.headers.emplace_back(BackEnd::kSessionHeader, sessionToken);
        }
        return request;
    }
};

engine::Ref<UWRHandler>& UWRHandler::Remembered() {
    static engine::Ref<UWRHandler> instance;
    return instance;
}

// Looks for the runner again whenever the remembered reference is empty. Returns null when no
// runner is loaded, so callers must check.
UWRHandler* UWRHandler::Instance() {
    engine::Ref<UWRHandler>& instance = Remembered();
    if (!instance) {
        instance = engine::Engine::Get().FindObjectOfType<UWRHandler>();
        if (!instance) {
            engine::Log::Error("UWRHandler: no request runner among the loaded objects");
            return nullptr;
        }
        engine::Engine::Get().DontDestroyOnLoad(instance->gameObject());
    }
    return instance.Get();
}

std::shared_ptr<UWRHandler::Request> UWRHandler::NewRequest(const std::string& url, HttpMethod method,
                                                            engine::GameObject* callerObject,
                                                            bool showLoading, bool _dontShowPopup,
                                                            std::optional<HttpHeaders> customHeader) {
    auto request = std::make_shared<Request>();
    request->url = url;
    request->method = method;
    // The name is copied now, so recording a failure later does not need the caller's object.
    request->callerName = callerObject ? callerObject->name() : "";
    request->showLoading = showLoading;
    request->dontShowPopup = _dontShowPopup;
    request->customHeader = std::move(customHeader);
    if (BackEnd::Owns(url)) request->sessionToken = Account::SessionToken();
    return request;
}

engine::RoutineHandle UWRHandler::Upload(const std::string& url, HttpMethod method, HttpForm form,
                                         TextCallback callback, engine::GameObject* callerObject,
                                         bool showLoading, bool _dontShowPopup,
                                         std::optional<HttpHeaders> customHeader) {
    auto request =
        NewRequest(url, method, callerObject, showLoading, _dontShowPopup, std::move(customHeader));
    request->form = std::move(form);
    request->textCallback = std::move(callback);
    return Launch(std::move(request));
}

// The bytes variant also switches off the JSON check in Readable, even for a back-end API URL.
engine::RoutineHandle UWRHandler::Upload(const std::string& url, HttpMethod method, HttpForm form,
                                         BytesCallback callback, engine::GameObject* callerObject,
                                         bool showLoading, bool _dontShowPopup,
                                         std::optional<HttpHeaders> customHeader) {
    auto request =
        NewRequest(url, method, callerObject, showLoading, _dontShowPopup, std::move(customHeader));
    request->form = std::move(form);
    request->bytesCallback = std::move(callback);
    return Launch(std::move(request));
}

// The answer variant passes on the failure kind and the HTTP status besides the text, so the
// caller can tell a missing answer from a refusal.
engine::RoutineHandle UWRHandler::Upload(const std::string& url, HttpMethod method, HttpForm form,
                                         AnswerCallback callback, engine::GameObject* callerObject,
                                         bool showLoading, bool _dontShowPopup,
                                         std::optional<HttpHeaders> customHeader) {
    auto request =
        NewRequest(url, method, callerObject, showLoading, _dontShowPopup, std::move(customHeader));
    request->form = std::move(form);
    request->answerCallback = std::move(callback);
    return Launch(std::move(request));
}

engine::RoutineHandle UWRHandler::Upload(const std::string& url, HttpMethod method, JsonBody jsonForm,
                                         TextCallback callback, engine::GameObject* callerObject,
                                         bool showLoading, bool _dontShowPopup,
                                         std::optional<HttpHeaders> customHeader) {
    auto request =
        NewRequest(url, method, callerObject, showLoading, _dontShowPopup, std::move(customHeader));
    request->json = std::move(jsonForm.text);
    request->textCallback = std::move(callback);
    return Launch(std::move(request));
}

engine::RoutineHandle UWRHandler::Launch(std::shared_ptr<Request> request) {
    // Retrying reloads the scene instead of sending this request again. The assignment replaces
    // any earlier action, so a different one has to be set after the launch.
    retryCallback = [] {
        if (RequestUi* ui = RequestUi::Get()) ui->ReloadScene();
    };
    return StartRoutine(Run(std::move(request)));
}

// The shared pointer is taken by value so that the coroutine frame keeps the Request alive across
// its suspensions; r refers into it.
engine::Routine UWRHandler::Run(std::shared_ptr<Request> request) {
    Request& r = *request;
    dontShowLoading = !r.showLoading;
    LoadOnProgress(false);
    r.success = false;
    r.results = "";

    platform::Http* http = engine::Engine::Get().GetSystem<platform::Http>();
    if (!http) {
        engine::Log::Error("UWRHandler: no HTTP service; " + quil::ErrorHandler::StripQuery(r.url) +
                           " not sent");
        // A ready-made failed transfer takes the ordinary failure path below, so the caller still
        // gets its callback and the failure is recorded.
        auto failed = std::make_shared<platform::HttpTransfer>();
        failed->outcome = platform::HttpOutcome::ConnectionError;
        failed->error = "No HTTP service";
        failed->failure = platform::HttpFailure::Other;
        r.transfer = failed;
    } else {
        r.transfer = http->Send(r.Build());
    }
    r.timeout = kTimeoutSeconds;
    r.currentTIme = 0;

    while (!r.transfer->done()) {
        if (r.currentTIme >= r.timeout) {
            EndAll(r, "Internet connection too slow", "Timeout", false);
            co_return;
        }
        r.currentTIme += FrameSeconds();
        // A second look, so that a transfer finished in the meantime is answered rather than
        // aborted or refused below.
        if (r.transfer->done()) break;
        // Once nothing is counted as loading, the transfer is aborted, but the steps after the
        // loop still deliver an outcome to the caller.
        if (OnProgressCount() <= 0) {
            http->Abort(*r.transfer);
            break;
        }
        // Each waiting request adds its frame time to this shared clock. Two requests at 0.02 s a
        // frame advance it by 0.04 s, so it can pass the limit in half the time that either
        // request's own clock needs.
        float epoch = EpochTime();
        if (epoch > r.timeout) {
            EndAll(r, "Internet connection is unstable", "", true);
            co_return;
        }
        SetEpochTime(epoch + engine::Engine::Get().time().deltaTime);
        co_await engine::NextFrame{};
    }

    // Takes this request's own share back out of the shared clock. The two clocks can advance
    // differently, so the result is held at zero: 3 s shared less 5 s own gives 0, not -2.
    float epoch = EpochTime() - r.currentTIme;
    SetEpochTime(epoch <= 0 ? 0 : epoch);
    platform::HttpFailure failure = r.transfer->failure;
    if (r.transfer->outcome == platform::HttpOutcome::Success) {
        // An HTTP success can still fail here: an HTML page sent with status 200 for an API
        // operation reaches the caller as Unreadable, with status 200 and the failure text instead
        // of the page.
        if (engine::Result<void> readable = Readable(r); readable) {
            r.results = r.transfer->body;
            r.success = true;
            failure = platform::HttpFailure::None;
        } else {
            failure = platform::HttpFailure::Unreadable;
            RecordFailure(r, failure, readable.error());
        }
    } else {
        RecordFailure(r, failure, r.transfer->error);
    }
    Deliver(r, r.results, r.transfer->body, failure, r.transfer->status);
    if (r.success) onRequestSucceeded.Invoke();
    // Only for the token still held: parallel refusals, and a sign-out's own, end nothing twice.
    if (r.success && !r.sessionToken.empty() && r.sessionToken == Account::SessionToken() &&
        IsRefusedSession(r.results))
        StartRoutine(EndRefusedSession());
    co_await engine::NextFrame{};

    r.transfer.reset();
    SetEpochTime(0);
    if (!r.success) {
        engine::Log::Debug(r.results + " " + quil::ErrorHandler::StripQuery(r.url));
        ShowPopup("Koneksi Error", r.results, r.dontShowPopup);
    }
    LoadIsDone(false);
    co_await engine::NextFrame{};
}

engine::Routine UWRHandler::EndRefusedSession() {
    engine::Log::Warning("UWRHandler: the back-end no longer knows this sign-in; back to the sign-in screen");
    // Clearing the token first makes the comparison in Run fail for other requests still carrying
    // the old one.
    Account::SetSessionToken("");
    Account::EndSession();
    RequestUi* ui = RequestUi::Get();
    if (!ui) co_return;
    ui->OpenSignIn();
    // Waits at most 600 frames, about ten seconds at 60 frames a second, for the sign-in screen.
    // The notice follows one frame later, even if the screen has not opened by then.
    for (int frame = 0; frame < 600 && !ui->SignInIsOpen(); ++frame) co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    ui->ShowNotice(kRefusedSession);
}

engine::Result<void> UWRHandler::Readable(const Request& r) {
    // Bytes (a photo, a document) and other hosts' answers are the caller's to judge.
    if (r.bytesCallback || !IsBackEndApi(r.url)) return {};
    return net::json::CheckDocument(r.transfer->body);
}

// Sets results, so it must run before Deliver. The technical text differs by case: the parser's
// error for an unreadable answer, the transfer's own error otherwise.
void UWRHandler::RecordFailure(Request& r, platform::HttpFailure failure, const std::string& technical) {
    engine::Log::Debug(std::string("uwr.result: ") + platform::HttpOutcomeName(r.transfer->outcome));
    // Requests carry no timeout of their own: the runner's clock above governs them.
    engine::Log::Debug("uwr.timeout: 0");
    engine::Log::Debug("uwr.downloadHandler.error: " +
                       (failure == platform::HttpFailure::Unreadable ? technical : std::string()));
    // The user reads what went wrong in plain words; the technical text is for the log and the record.
    r.results = FailureText(failure, r.transfer->status);
    quil::ErrorHandler::Record(r.url, std::to_string(r.transfer->status), technical, CurrentSceneName(),
                               r.callerName);
}

// Ends a request that ran out of time. Success is still false from the start of Run, so the
// callback gets a failure of kind TooSlow with status 0, meaning that no HTTP answer was used.
void UWRHandler::EndAll(Request& r, const std::string& message, const std::string& title, bool unstable) {
    StopAllRoutines();
    // Left over, the value would refuse the next request as unstable before it was ever sent.
    SetEpochTime(0);
    // A byte caller hears of the verdict too, with no bytes: left unanswered it would wait for ever.
    Deliver(r, message, {}, platform::HttpFailure::TooSlow, 0);
    ShowPopup(title, message, r.dontShowPopup);
    LoadIsDone(true);
    if (!unstable && r.transfer) {
        if (auto* http = engine::Engine::Get().GetSystem<platform::Http>()) http->Abort(*r.transfer);
    }
    r.transfer.reset();
}

void UWRHandler::Deliver(const Request& r, const std::string& text, const std::string& bytes,
                         platform::HttpFailure failure, long status) const {
    // A throwing callback must not leave the overlay counted: the steps after it still run.
    try {
        // On a failed transfer the bytes callback gets whatever body had arrived, so it must look
        // at the success flag before using the bytes.
        if (r.textCallback) r.textCallback(r.success, text);
        if (r.answerCallback) r.answerCallback(HttpAnswer{r.success, text, failure, status});
        if (r.bytesCallback) r.bytesCallback(r.success, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    } catch (const std::exception& e) {
        engine::Log::Error("UWRHandler: a callback for " + quil::ErrorHandler::StripQuery(r.url) +
                           " failed: " + e.what());
    }
}

void UWRHandler::ShowPopup(const std::string& title, const std::string& message, bool _dontShowPopup) {
    // A suppressed popup is not logged here either.
    if (_dontShowPopup) return;
    engine::Log::Debug(title + ": " + message);
    RequestUi* ui = RequestUi::Get();
    if (!ui) return;
    // The popup's action may run much later, so it holds a Ref and tests it instead of capturing
    // the bare pointer.
    engine::Ref<UWRHandler> self(this);
    ui->ShowConnectionPopup(title, message, [self] {
        if (self && self->retryCallback) self->retryCallback();
    });
}

void UWRHandler::ShowOverlay() {
    if (RequestUi* ui = RequestUi::Get()) ui->ShowOverlay();
}

void UWRHandler::HideOverlay() {
    if (RequestUi* ui = RequestUi::Get()) ui->HideOverlay();
}

}  // namespace korvane::main
