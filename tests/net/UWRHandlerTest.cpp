/*
 * Drives the request runner frame by frame against the fake Http service. A test issues uploads,
 * settles each by its index in the sent list with an answer or a failure, advances the frames and
 * then checks the callback, the loading overlay, the popup and the log. The callback comes first
 * and the popup at least a frame later, so the number of frames between two steps matters. All
 * requests share the runner's progress count and its epoch value, which is why several tests run
 * requests side by side and watch how the end of one affects the others.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "account/Account.h"
#include "engine/Log.h"
#include "fixtures/CaseName.h"
#include "fixtures/RunnerFixture.h"
#include "net/FailureText.h"
#include "platform/keystore/Base64.h"
#include "ui/PopupManager.h"

using namespace korvane::main;
using platform::HttpFailure;
using testing_support::PressPopupButton;
using testing_support::ShownPopup;

namespace net_test {
namespace {

// Counts the calls, so that a callback that never came can be told from one that reported a
// failure, and a second call shows up as well.
struct Outcome {
    int calls = 0;
    bool success = false;
    std::string text;
};

class UWRHandlerTest : public RunnerFixture {
protected:
    // The callback holds a reference, so the Outcome has to live until the request has ended or no
    // more frames run.
    TextCallback Record(Outcome& outcome) {
        return [&outcome](bool success, const std::string& text) {
            ++outcome.calls;
            outcome.success = success;
            outcome.text = text;
        };
    }
    // By default a request is loud: it raises the overlay, and a failure shows a popup. The two
    // flags switch these off separately.
    void Post(const std::string& url, Outcome& outcome, bool showLoading = true, bool dontShowPopup = false) {
        HttpForm form;
        form.AddField("sales", "sales1");
        runner->Upload(url, HttpMethod::POST, form, Record(outcome), nullptr, showLoading, dontShowPopup);
    }
    float Epoch() const { return runner->EpochTime(); }
};

TEST_F(UWRHandlerTest, SuccessCallsBackWithTheBodyThenReleasesTheOverlay) {
    Outcome outcome;
    Post(Api("order/getAllList"), outcome);
    ASSERT_EQ(http->sent.size(), 1u);
    EXPECT_EQ(http->sent[0].request.method, "POST");
    EXPECT_EQ(http->sent[0].Field("sales"), "sales1");
    EXPECT_TRUE(LoadingShown());
    Frames(5);
    EXPECT_EQ(outcome.calls, 0) << "still waiting";

    // The index is the position in http->sent, in the order of the calls. The answer is taken up
    // within the next frame.
    http->Answer(0, 200, R"({"status":"success"})");
    Frames();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.text, R"({"status":"success"})");
    EXPECT_TRUE(LoadingShown()) << "the overlay goes only after the callback";
    Frames(3);
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(ShownPopup().shown);
    EXPECT_EQ(outcome.calls, 1);
    // The waiting frames had raised the value to about 0.1 s; left standing, it would count
    // towards the next request.
    EXPECT_EQ(Epoch(), 0);
}

// "transport" picks a connection that fails without any HTTP status over an answer with status
// 500. "dontShowPopup" silences the popup only; the callback still gets its text.
struct Failure {
    const char* name;
    bool transport;
    bool dontShowPopup;
};

class FailurePopupTest : public UWRHandlerTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailurePopupTest, FailuresCallBackFirstAndShowTheConnectionPopupAFrameLater) {
    const Failure& c = GetParam();
    engine::Log::ClearRecent();
    Outcome outcome;
    Post(Api("order/getAllList"), outcome, true, c.dontShowPopup);
    if (c.transport)
        http->Fail(0, "Couldn't connect to server");
    else
        http->Answer(0, 500, "<html>oops</html>");
    Frames();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.success);
    // A Fail without a kind gives the same words as a connection that was cut off.
    EXPECT_EQ(outcome.text, c.transport ? "Koneksi terputus" : "Server sedang bermasalah (HTTP 500)")
        << "never the body";
    EXPECT_FALSE(ShownPopup().shown) << "the caller's own popup comes first";
    EXPECT_TRUE(engine::Log::Contains("uwr.result: "));
    // The quiet case waits just as long, so that a missing popup is not merely one that has yet to
    // come.
    Frames(40);
    EXPECT_EQ(ShownPopup().shown, !c.dontShowPopup);
    if (!c.dontShowPopup) {
        EXPECT_EQ(ShownPopup().title, "Koneksi Error");
        EXPECT_EQ(ShownPopup().message, outcome.text);
        EXPECT_EQ(ShownPopup().buttons, (std::vector<std::string>{"Coba Lagi", "Tutup", "Keluar"}));
    }
    EXPECT_FALSE(LoadingShown());
}

// GoogleTest accepts only letters, digits and underscores in these names, and "HTTP 500" has a
// blank, hence CaseName.
INSTANTIATE_TEST_SUITE_P(Failures, FailurePopupTest,
                         ::testing::Values(Failure{"HTTP 500", false, false}, Failure{"refused", true, false},
                                           Failure{"quiet", false, true}),
                         [](const auto& info) { return testing_support::CaseName(info.param.name); });

// How a request ends in the fake transport.
using Ending = std::function<void(testing_support::FakeHttp&, size_t index)>;
// Keeps the pointer and not the text, so pass string literals: the table is built at start-up and
// the ending runs much later.
Ending FailWith(const char* error, HttpFailure failure) {
    return
        [error, failure](testing_support::FakeHttp& http, size_t index) { http.Fail(index, error, failure); };
}
Ending AnswerWith(long status, const char* body) {
    return
        [status, body](testing_support::FakeHttp& http, size_t index) { http.Answer(index, status, body); };
}

// "technical" is a part of the text expected in the log, while "text" is the whole message for the
// user. "status" is 0 where no HTTP answer arrived.
struct FailureKind {
    const char* name;
    Ending end;
    const char* technical;
    HttpFailure failure;
    long status;
    const char* text;
};

// The status is judged before the body: the 503 page is a server error although it is no JSON, and
// the 404 is rejected although its body is valid JSON. Only the login page with its 200 gets as
// far as being unreadable, and it keeps that status.
const FailureKind kFailureKinds[] = {
    {"offline", FailWith("Could not resolve host: api.example.com", HttpFailure::NoConnection),
     "Could not resolve host", HttpFailure::NoConnection, 0, "Tidak ada koneksi internet"},
    {"refused", FailWith("Failed to connect to api.example.com port 443", HttpFailure::Unreachable),
     "Failed to connect", HttpFailure::Unreachable, 0, "Server tidak dapat dihubungi"},
    {"curl's own limit", FailWith("Operation timed out after 15000 ms", HttpFailure::TooSlow),
     "Operation timed out", HttpFailure::TooSlow, 0, "Koneksi terlalu lambat"},
    {"certificate", FailWith("SSL certificate problem: self-signed certificate", HttpFailure::Certificate),
     "SSL certificate problem", HttpFailure::Certificate, 0, "Sertifikat server tidak valid"},
    {"reset", FailWith("Recv failure: Connection reset by peer", HttpFailure::CutOff), "Connection reset",
     HttpFailure::CutOff, 0, "Koneksi terputus"},
    {"503", AnswerWith(503, "<html>down</html>"), "HTTP/1.1 503", HttpFailure::ServerError, 503,
     "Server sedang bermasalah (HTTP 503)"},
    {"404", AnswerWith(404, R"({"message":"not found"})"), "HTTP/1.1 404", HttpFailure::Rejected, 404,
     "Permintaan ditolak server (HTTP 404)"},
    {"login page", AnswerWith(200, "<html><form>Masuk ke Wi-Fi</form></html>"), "not JSON",
     HttpFailure::Unreadable, 200, "Jawaban server tidak dapat dibaca"},
    {"not sendable", FailWith("Invalid request header", HttpFailure::Other), "Invalid request header",
     HttpFailure::Other, 0, "Permintaan tidak dapat dikirim"},
};

class FailureKindTest : public UWRHandlerTest, public ::testing::WithParamInterface<FailureKind> {};

TEST_P(FailureKindTest, EachKindOfFailureTellsTheUserInItsOwnWordsAndLogsTheTechnicalText) {
    const FailureKind& c = GetParam();
    engine::Log::ClearRecent();
    Outcome outcome;
    Post(Api("order/getAllList"), outcome);
    std::optional<HttpAnswer> answered;
    // The same request again with an AnswerCallback, which also receives the kind and the status
    // that a text callback cannot see.
    runner->Upload(Api("order/send_pesanan"), HttpMethod::POST, HttpForm{},
                   AnswerCallback([&](const HttpAnswer& a) { answered = a; }), nullptr);
    // Both requests end alike: index 0 is the text request, index 1 the one with the
    // AnswerCallback.
    c.end(*http, 0);
    c.end(*http, 1);
    Frames(40);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.text, c.text);
    // Asked directly, the function has to give the words that reached the callback: ServerError
    // with 503 yields "Server sedang bermasalah (HTTP 503)".
    EXPECT_EQ(FailureText(c.failure, c.status), c.text);
    // Guards the dereferences below, which are undefined on an empty optional.
    ASSERT_TRUE(answered);
    EXPECT_FALSE(answered->success);
    EXPECT_EQ(answered->failure, c.failure);
    EXPECT_EQ(answered->status, c.status);
    EXPECT_EQ(answered->text, c.text);
    EXPECT_EQ(ShownPopup().title, "Koneksi Error");
    EXPECT_EQ(ShownPopup().message, c.text);
    EXPECT_TRUE(engine::Log::Contains(c.technical)) << "the technical text goes to the log";
    EXPECT_TRUE(engine::Log::Contains("url:\"https://api.example.com/api/order/getAllList\""))
        << "and into the error record";
    EXPECT_FALSE(LoadingShown());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailureKindTest, ::testing::ValuesIn(kFailureKinds),
                         [](const auto& info) { return testing_support::CaseName(info.param.name); });

// A set merges equal texts, so nine rows have to leave nine entries. Give a new kind wording of
// its own and a row in the table.
TEST(FailureText, NoTwoKindsReadAlike) {
    std::set<std::string> texts;
    for (const FailureKind& c : kFailureKinds) texts.insert(FailureText(c.failure, c.status));
    EXPECT_EQ(texts.size(), std::size(kFailureKinds));
}

// Selects the Upload overload under test: a form with a text callback, a JSON body, an
// AnswerCallback or a BytesCallback.
enum class Kind { Text, Json, Answer, Bytes };
// Each body is sent with status 200, so "readable" alone says whether the runner should report
// success.
struct ApiAnswer {
    const char* name;
    std::string url;
    Kind kind;
    std::string body;
    bool readable;
};

// Has to stand above the table, which copies it: objects in one source file are initialised in the
// order of their definitions.
const std::string kRegional = "https://regional.example/v1/regional/provinsi?api_key=k";
// A bare "success" is valid JSON but neither object nor array, so it counts as unreadable. The
// garbage body gives its length, 5, because it contains a zero byte that would end a plain
// literal. The check covers paths below /api/ only: /apix/a shares the first letters but is
// outside, as are /uploads/ and other hosts. A BytesCallback is exempt even below /api/.
const ApiAnswer kApiAnswers[] = {
    {"HTML", RunnerFixture::Api("order/getAllList"), Kind::Text,
     "<!DOCTYPE html><html><body>Bad gateway</body></html>", false},
    {"empty", RunnerFixture::Api("order/getAllList"), Kind::Text, "", false},
    {"cut list", RunnerFixture::Api("order/getAllList"), Kind::Text,
     R"({"status":"success","data":[{"id":1},)", false},
    {"a bare text", RunnerFixture::Api("order/getAllList"), Kind::Text, R"("success")", false},
    {"JSON body, garbage answer", RunnerFixture::Api("order/update"), Kind::Json,
     std::string("\x1f\x8b\x08\0x", 5), false},
    {"answer callback", RunnerFixture::Api("order/send_pesanan"), Kind::Answer, "<html>login</html>", false},
    {"an array", RunnerFixture::Api("outlet/getAll"), Kind::Text, R"([{"id_outlet":"OUT-7"}])", true},
    {"an object", RunnerFixture::Api("order/getAllList"), Kind::Answer,
     R"({"status":"failed","message":"x"})", true},
    {"a download from the API", RunnerFixture::Api("file"), Kind::Bytes,
     "<html>bytes are the caller's</html>", true},
    {"a file of the back-end", std::string(RunnerFixture::kBase) + "/uploads/agreement.html", Kind::Text,
     "<html>", true},
    {"a look-alike path", std::string(RunnerFixture::kBase) + "/apix/a", Kind::Text, "<html>", true},
    {"another host", kRegional, Kind::Text, "<html>", true},
};

class ApiAnswerTest : public UWRHandlerTest, public ::testing::WithParamInterface<ApiAnswer> {};

// Every operation of the back-end's API answers a JSON object or array; anything else in a 2xx answer is a
// network's sign-in page, an error page or a cut answer, and must not reach a screen as an empty list.
TEST_P(ApiAnswerTest, AnApiAnswerThatIsNoJsonDocumentIsAFailure) {
    const ApiAnswer& c = GetParam();
    engine::Log::ClearRecent();
    Outcome outcome;
    std::optional<HttpAnswer> answered;
    std::optional<std::string> bytes;
    // Each branch fills the same Outcome, so that the checks after the switch hold for all four
    // kinds.
    switch (c.kind) {
        case Kind::Text:
            runner->Upload(c.url, HttpMethod::POST, HttpForm{}, Record(outcome), nullptr);
            break;
        case Kind::Json:
            runner->Upload(c.url, HttpMethod::PUT, JsonBody{"{}"}, Record(outcome), nullptr);
            break;
        case Kind::Answer:
            runner->Upload(c.url, HttpMethod::POST, HttpForm{}, AnswerCallback([&](const HttpAnswer& a) {
                               answered = a;
                               outcome = {1, a.success, a.text};
                           }),
                           nullptr);
            break;
        case Kind::Bytes:
            runner->Upload(c.url, HttpMethod::GET, HttpForm{},
                           BytesCallback([&](bool ok, const std::vector<uint8_t>& b) {
                               // Built from the range, so that zero bytes are kept.
                               bytes = std::string(b.begin(), b.end());
                               outcome = {1, ok, *bytes};
                           }),
                           nullptr);
            break;
    }
    http->Answer(0, 200, c.body);
    Frames(40);
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.success, c.readable);
    EXPECT_EQ(ShownPopup().shown, !c.readable);
    // A readable body arrives unchanged; the checks below concern failures only.
    if (c.readable) {
        EXPECT_EQ(outcome.text, c.body);
        return;
    }
    EXPECT_EQ(outcome.text, "Jawaban server tidak dapat dibaca");
    EXPECT_EQ(ShownPopup().title, "Koneksi Error");
    EXPECT_EQ(ShownPopup().message, "Jawaban server tidak dapat dibaca");
    EXPECT_TRUE(engine::Log::Contains(":200 | url:\"" + c.url + "\"")) << "recorded with its status";
    // Set only in the rows with an AnswerCallback; the other callbacks carry neither kind nor
    // status.
    if (answered) {
        EXPECT_EQ(answered->failure, HttpFailure::Unreadable);
        EXPECT_EQ(answered->status, 200);
    }
    EXPECT_FALSE(LoadingShown());
}

INSTANTIATE_TEST_SUITE_P(Answers, ApiAnswerTest, ::testing::ValuesIn(kApiAnswers),
                         [](const auto& info) { return testing_support::CaseName(info.param.name); });

TEST_F(UWRHandlerTest, AfterATimeoutTheNextRequestGoesOutAndSucceeds) {
    Outcome slow;
    Post(Api("order/getAllList"), slow);
    // Frames of 1/60 s: nothing at 19.9 s, the timeout one frame after 20 s.
    Frames(20 * 60 - 6);
    ASSERT_EQ(slow.calls, 0);
    ASSERT_EQ(http->aborted, 0);
    // 1194 and 7 frames make 1201, one more than the 1200 that fill 20 s.
    Frames(7);
    ASSERT_EQ(slow.calls, 1);
    ASSERT_EQ(slow.text, "Internet connection too slow");
    EXPECT_EQ(http->aborted, 1);
    // Has to be back at 0, or the next request would be judged unstable in the frame of its call.
    EXPECT_EQ(Epoch(), 0);
    Frames(40);
    ASSERT_TRUE(PressPopupButton("Tutup"));
    Frames(40);

    Outcome next;
    Post(Api("order/getAllList"), next);
    ASSERT_EQ(http->sent.size(), 2u);
    Frames(3);
    EXPECT_EQ(next.calls, 0) << "still waiting for its answer";
    // Index 1, because the aborted request keeps its place in the list.
    http->Answer(1, 200, R"({"status":"success","data":[]})");
    Frames(3);
    EXPECT_EQ(next.calls, 1);
    EXPECT_TRUE(next.success);
    EXPECT_EQ(next.text, R"({"status":"success","data":[]})");
}

// "Coba Lagi" reloads the screen while its popup slides away; a reload whose first request fails at once
// asks for its popup before the slide has ended, and that popup must still come up.
TEST_F(UWRHandlerTest, ARetryThatFailsAgainAtOnceStillShowsItsPopup) {
    Outcome outcome;
    int starts = 0;
    // Set after SetUp has already started the screen once, so the hook runs for the reload only.
    // It captures locals by reference; TearDown clears it.
    RunnerScreen::onScreenStart = [&](RunnerScreen&) {
        ++starts;
        Post(Api("order/getAllList"), outcome);
    };
    Post(Api("order/getAllList"), outcome);
    http->Fail(0, "Could not resolve host: api.example.com", HttpFailure::NoConnection);
    Frames(40);
    ASSERT_EQ(ShownPopup().message, "Tidak ada koneksi internet");

    ASSERT_TRUE(PressPopupButton("Coba Lagi"));
    // Goes on only until the reloaded screen has sent its request, for five frames at most. A
    // fixed longer wait could let the old popup finish its slide, and the overlap under test would
    // be gone.
    for (int i = 0; i < 5 && http->sent.size() < 2; ++i) Frames();
    ASSERT_EQ(http->sent.size(), 2u) << "the reloaded screen asks again";
    EXPECT_EQ(starts, 1);
    // The first failure logged the same text; without this the check below could match that older
    // entry.
    engine::Log::ClearRecent();
    http->Fail(1, "Could not resolve host: api.example.com", HttpFailure::NoConnection);
    Frames(2);
    ASSERT_TRUE(engine::Log::Contains("Koneksi Error: Tidak ada koneksi internet"))
        << "the popup was asked for";
    // Proves that the second popup was asked for during the slide. Without it the test could pass
    // on a popup that found the way already free.
    auto* popup = engine->FindObjectOfType<quil::ui::PopupManager>();
    EXPECT_TRUE(popup->isAnimating) << "while the old popup still slides away";

    Frames(40);
    EXPECT_EQ(outcome.calls, 2);
    EXPECT_TRUE(ShownPopup().shown);
    EXPECT_EQ(ShownPopup().title, "Koneksi Error");
    EXPECT_EQ(ShownPopup().message, "Tidak ada koneksi internet");
    EXPECT_EQ(ShownPopup().buttons, (std::vector<std::string>{"Coba Lagi", "Tutup", "Keluar"}));

    // The popup that had to wait must be used up by being shown once, and not come back after
    // closing.
    ASSERT_TRUE(PressPopupButton("Tutup"));
    Frames(40);
    EXPECT_FALSE(ShownPopup().shown) << "closing keeps nothing back";
}

TEST_F(UWRHandlerTest, AQuietRequestLeavesAnotherRequestsOverlayUp) {
    Outcome loud, quiet;
    Post(Api("a"), loud);
    // The quiet request is answered first. It never raised the overlay, so its end must not take
    // it away from the loud one.
    Post(Api("b"), quiet, false);
    http->Answer(1, 200, "{}");
    Frames(5);
    EXPECT_EQ(quiet.calls, 1);
    EXPECT_TRUE(LoadingShown()) << "the first request still runs";
    http->Answer(0, 200, "{}");
    Frames(5);
    EXPECT_FALSE(LoadingShown());

    Outcome alone;
    // With nothing else running, a quiet request does not raise the overlay at all. It is the
    // third one sent, hence index 2 below.
    Post(Api("c"), alone, false);
    EXPECT_FALSE(LoadingShown());
    http->Answer(2, 200, "{}");
    Frames(5);
    EXPECT_EQ(alone.calls, 1);
}

TEST_F(UWRHandlerTest, OwnTwentySecondsEndEveryRequestWithOneTimeout) {
    Outcome slow, other, quick;
    Post(Api("slow"), slow);
    Frames(15 * 60);
    // 900 frames of 1/60 s are 15 s; the tolerance absorbs the rounding of the sum.
    EXPECT_NEAR(Epoch(), 15, 0.1);
    Post(Api("other"), other);
    Post(Api("quick"), quick);
    // Only the quick request ends here, while "slow" and "other" go on waiting.
    http->Answer(2, 200, "{}");
    Frames(2);
    EXPECT_EQ(Epoch(), 0) << "a completion resets the shared value";

    // With the 900 and 2 frames before, "slow" has now waited 1202 frames, just over 20 s,
    // although the shared value was reset on the way. Its limit therefore runs on a time of its
    // own. "other" has waited only about 5 s and is dropped along with it.
    Frames(5 * 60);
    EXPECT_EQ(slow.calls, 1);
    EXPECT_FALSE(slow.success);
    EXPECT_EQ(slow.text, "Internet connection too slow");
    EXPECT_EQ(other.calls, 0) << "abandoned requests never call back";
    EXPECT_EQ(http->aborted, 1);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(runner->OnProgressCount(), 0);
    Frames(40);
    EXPECT_EQ(ShownPopup().title, "Timeout");
    EXPECT_EQ(ShownPopup().message, "Internet connection too slow");
    // An answer that arrives for a dropped request must find no one to call.
    http->Answer(1, 200, "{}");
    Frames(5);
    EXPECT_EQ(other.calls, 0);
}

TEST_F(UWRHandlerTest, AnEpochLeftOverFromAnEarlierRunMakesTheRequestUnstable) {
    // 25 is more than the twenty seconds a request may take, as if an earlier run had left it
    // behind.
    runner->SetEpochTime(25);
    Outcome outcome;
    Post(Api("order/getAllList"), outcome);
    EXPECT_EQ(outcome.calls, 1) << "decided in the frame of the call";
    // Worded differently from a timeout during the wait, and its popup below has an empty title
    // instead of "Timeout".
    EXPECT_EQ(outcome.text, "Internet connection is unstable");
    EXPECT_EQ(Epoch(), 0);
    EXPECT_FALSE(LoadingShown());
    Frames(40);
    EXPECT_EQ(ShownPopup().title, "");
    EXPECT_EQ(ShownPopup().message, "Internet connection is unstable");

    PressPopupButton("Tutup");
    Frames(40);
    runner->OnStart();
    Outcome next;
    Post(Api("order/getAllList"), next);
    // Index 1, because the unstable request was handed to the transport as well and holds index 0.
    http->Answer(1, 200, "{}");
    Frames(3);
    EXPECT_TRUE(next.success) << "after the start-up reset requests work again";
}

TEST_F(UWRHandlerTest, ACountDroppedToZeroAbortsTheWaitingRequest) {
    Outcome outcome;
    Post(Api("order/getAllList"), outcome);
    Frames(3);
    // Lowers the count from outside while one request is waiting, so it drops from 1 to 0. The
    // runner takes this as the end of the wait and reports a cut connection.
    runner->LoadIsDone(true);
    Frames();
    EXPECT_EQ(http->aborted, 1);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.text, "Koneksi terputus");
    Frames(40);
    EXPECT_EQ(ShownPopup().title, "Koneksi Error");
    // The count was already 0 when the request ended, so its end must not lower it once more.
    EXPECT_EQ(runner->OnProgressCount(), 0) << "not below 0";
}

TEST_F(UWRHandlerTest, TheCredentialAndTheSessionTokenGoToTheBackEndOnly) {
    // HTTP Basic authentication: the word "Basic", a blank and the credential in Base64.
    std::string token = "Basic " + platform::EncodeBase64(kCredential);
    const std::string session(64, 'c');
    korvane::main::Account::SetSessionToken(session);
    struct Case {
        const char* url;
        bool authorized;
    };
    const Case cases[] = {
        {"https://api.example.com/api/order/getAllList", true},
        {"https://API.Example.com:443/uploads/a.jpg", true},
        {"https://api.example.com.evil.test/api/order/getAllList", false},
        {"https://api.example.com@evil.test/api/x", false},
        {"https://evil.test/?u=https://api.example.com", false},
        {"https://api.example.com:8443/api/x", false},
        {"http://api.example.com/api/x", false},
        {"https://regional.example/v1/regional/provinsi?api_key=k", false},
        {"not a url", false},
    };
    // One request per round, so i is also its index in the sent list. The headers are fixed at the
    // call, so no answer and no frame is needed. A header that was not sent reads as an empty
    // string.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].url);
        Outcome outcome;
        Post(cases[i].url, outcome);
        EXPECT_EQ(http->sent[i].Header("Authorization"), cases[i].authorized ? token : "");
        EXPECT_EQ(http->sent[i].Header("X-Session-Token"), cases[i].authorized ? session : "");
    }

    // After a sign-in at a back-end that issues no token the requests go as before, without the header.
    korvane::main::Account::SetSessionToken("");
    Outcome tokenless;
    Post(Api("order/getAllList"), tokenless);
    EXPECT_EQ(http->sent.back().Header("Authorization"), token);
    EXPECT_EQ(http->sent.back().Header("X-Session-Token"), "");

    Outcome custom;
    runner->Upload(Api("x"), HttpMethod::GET, HttpForm{}, Record(custom), nullptr, true, false,
                   HttpHeaders{{"X-Key", "1"}});
    // Headers given by the caller replace the standard ones. The whole list is compared, so
    // neither the credential nor the session token may be added, even for the back-end.
    EXPECT_EQ(http->sent.back().request.headers,
              (std::vector<std::pair<std::string, std::string>>{{"X-Key", "1"}}));
}

TEST_F(UWRHandlerTest, SecretsAndQueriesNeverReachTheLog) {
    engine::Log::ClearRecent();
    Outcome outcome;
    // Carries a key in its query, while the next request carries the credential in its header.
    // Both are made to fail, because failures write the address to the log.
    Post("https://regional.example/v1/regional/kota?provinsi_id=31&api_key=REGIONALKEY", outcome);
    Post(Api("order/getAllList"), outcome);
    http->Fail(0, "Couldn't connect to server");
    http->Answer(1, 401, "{}");
    Frames(40);
    // Checked first, so that the absences below are not simply those of an empty log.
    EXPECT_TRUE(engine::Log::Contains("https://regional.example/v1/regional/kota"));
    EXPECT_FALSE(engine::Log::Contains("REGIONALKEY"));
    EXPECT_FALSE(engine::Log::Contains("secret"));
    // The Base64 form is searched for separately, because the plain word "secret" does not occur
    // in it.
    EXPECT_FALSE(engine::Log::Contains(platform::EncodeBase64(kCredential)));
}

TEST_F(UWRHandlerTest, PopupButtonsRetryTheScreenCloseOrQuit) {
    Outcome outcome;
    Post(Api("order/getAllList"), outcome);
    http->Fail(0, "Couldn't connect to server");
    Frames(40);
    ASSERT_TRUE(PressPopupButton("Coba Lagi"));
    Frames(40);
    EXPECT_FALSE(ShownPopup().shown);
    EXPECT_TRUE(engine::Log::Contains("MenuOrders")) << "the current screen is loaded again";

    // Index 1 below is this request: onScreenStart is unset in this test, so the reloaded screen
    // sent none of its own.
    Post(Api("order/getAllList"), outcome);
    http->Fail(1, "Couldn't connect to server");
    Frames(40);
    ASSERT_TRUE(PressPopupButton("Keluar"));
    EXPECT_TRUE(engine->application().quitRequested());
}

TEST_F(UWRHandlerTest, BytesJsonAndMethodVariants) {
    std::optional<std::string> bytes;
    // Three requests are sent before any is answered, so indices 0, 1 and 2 stand for the GET, the
    // PUT and the DELETE.
    runner->Upload(
        Api("file"), HttpMethod::GET, HttpForm{},
        BytesCallback([&](bool, const std::vector<uint8_t>& b) { bytes = std::string(b.begin(), b.end()); }),
        nullptr);
    Outcome json;
    runner->Upload(Api("json"), HttpMethod::PUT, JsonBody{R"({"a":1})"}, Record(json), nullptr);
    Outcome removed;
    // Filled on purpose, to show that the field is dropped and not sent along with the DELETE.
    HttpForm ignored;
    ignored.AddField("x", "1");
    runner->Upload(Api("gone"), HttpMethod::DELETE, ignored, Record(removed), nullptr);

    EXPECT_EQ(http->sent[0].request.method, "GET");
    EXPECT_EQ(http->sent[1].request.method, "PUT");
    EXPECT_TRUE(http->sent[1].request.hasBody);
    EXPECT_EQ(http->sent[1].request.body, R"({"a":1})");
    EXPECT_EQ(http->sent[1].request.contentType, "application/json");
    EXPECT_EQ(http->sent[2].request.method, "DELETE");
    EXPECT_TRUE(http->sent[2].request.form.empty()) << "a DELETE sends no form";

    // The length is given because of the zero byte: as a plain literal the body would end after
    // four of its six bytes.
    http->Answer(0, 200, std::string("\x89PNG\0\x01", 6));
    Frames(3);
    EXPECT_EQ(bytes, std::string("\x89PNG\0\x01", 6));
}

TEST_F(UWRHandlerTest, AThrowingCallbackStillReleasesTheOverlay) {
    // The runner has to catch what a callback throws and still do its release. Otherwise the
    // exception would leave the frame, the count would stay at 1 and the overlay would cover the
    // screen for good.
    runner->Upload(Api("x"), HttpMethod::POST, HttpForm{},
                   TextCallback([](bool, const std::string&) { throw std::runtime_error("screen fault"); }),
                   nullptr);
    http->Answer(0, 200, "{}");
    Frames(5);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(runner->OnProgressCount(), 0);
    EXPECT_TRUE(engine::Log::Contains("screen fault"));
}

}  // namespace
}  // namespace net_test
