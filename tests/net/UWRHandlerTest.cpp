/*
 * Follows requests through the handler, from sending to callback, overlay, popup and log. Post()
 * sends through `runner`, http->Answer or http->Fail settles a request by its index in sending
 * order, and Frames() lets the handler notice. Record() stores what the callback received in an
 * Outcome. The handler's requests share one progress count and one epoch value, so several tests
 * run requests side by side or change that state directly to see how one affects another.
 */
#include <gtest/gtest.h>

#include <optional>

#include "RunnerFixture.h"
#include "engine/Log.h"
#include "platform/keystore/Base64.h"

using namespace korvane::main;
using testing_support::PressPopupButton;
using testing_support::ShownPopup;

namespace net_test {
namespace {

// `calls` tells a callback that never ran from one that ran twice; the other two fields keep only
// the latest call.
struct Outcome {
    int calls = 0;
    bool success = false;
    std::string text;
};

class UWRHandlerTest : public RunnerFixture {
protected:
    // The callback holds a reference, so the Outcome must live at least as long as the request can
    // still call back.
    TextCallback Record(Outcome& outcome) {
        return [&outcome](bool success, const std::string& text) {
            ++outcome.calls;
            outcome.success = success;
            outcome.text = text;
        };
    }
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
    // No frame has run since Post(), so the request must go out within the call itself.
    ASSERT_EQ(http->sent.size(), 1u);
    EXPECT_EQ(http->sent[0].request.method, "POST");
    EXPECT_EQ(http->sent[0].Field("sales"), "sales1");
    EXPECT_TRUE(LoadingShown());
    Frames(5);
    EXPECT_EQ(outcome.calls, 0) << "still waiting";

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
    EXPECT_EQ(Epoch(), 0);
}

TEST_F(UWRHandlerTest, FailuresCallBackFirstAndShowTheConnectionPopupAFrameLater) {
    struct Case {
        const char* name;
        bool transport;
        bool dontShowPopup;
    };
    const Case cases[] = {{"HTTP 500", false, false}, {"refused", true, false}, {"quiet", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp for the first case. Later cases rebuild the
        // fixture by hand, so no popup or overlay is left over and the request is number 0 again.
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        // Cleared so that the log check below can only match a line from this case.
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
        // The caller gets the transport's text or the status line: the scripted 500 arrives as
        // "HTTP/1.1 500", without its HTML.
        EXPECT_EQ(outcome.text, c.transport ? "Couldn't connect to server" : "HTTP/1.1 500")
            << "never the body";
        EXPECT_FALSE(ShownPopup().shown) << "the caller's own popup comes first";
        EXPECT_TRUE(engine::Log::Contains("uwr.result: "));
        // Forty frames give the popup time to open, and in the quiet case they show that none
        // follows.
        Frames(40);
        EXPECT_EQ(ShownPopup().shown, !c.dontShowPopup);
        if (!c.dontShowPopup) {
            EXPECT_EQ(ShownPopup().title, "Koneksi Error");
            EXPECT_EQ(ShownPopup().message, outcome.text);
            EXPECT_EQ(ShownPopup().buttons, (std::vector<std::string>{"Coba Lagi", "Tutup", "Keluar"}));
        }
        EXPECT_FALSE(LoadingShown());
    }
}

TEST_F(UWRHandlerTest, AQuietRequestLeavesAnotherRequestsOverlayUp) {
    Outcome loud, quiet;
    Post(Api("a"), loud);
    // Sent with showLoading false, as request number 1. It finishes first and must not take down
    // the overlay that request 0 still needs.
    Post(Api("b"), quiet, false);
    http->Answer(1, 200, "{}");
    Frames(5);
    EXPECT_EQ(quiet.calls, 1);
    EXPECT_TRUE(LoadingShown()) << "the first request still runs";
    http->Answer(0, 200, "{}");
    Frames(5);
    EXPECT_FALSE(LoadingShown());

    // With no other request running, a quiet one must not raise the overlay at all.
    Outcome alone;
    Post(Api("c"), alone, false);
    EXPECT_FALSE(LoadingShown());
    http->Answer(2, 200, "{}");
    Frames(5);
    EXPECT_EQ(alone.calls, 1);
}

TEST_F(UWRHandlerTest, OwnTwentySecondsEndEveryRequestWithOneTimeout) {
    Outcome slow, other, quick;
    Post(Api("slow"), slow);
    // 900 frames of 1/60 s make 15 s. The epoch is a float compared with a tolerance, since it is
    // reached in many small steps.
    Frames(15 * 60);
    EXPECT_NEAR(Epoch(), 15, 0.1);
    Post(Api("other"), other);
    Post(Api("quick"), quick);
    // `quick` was the third request sent, hence index 2. Its completion sets the shared epoch to 0
    // while `slow` has already waited 15 s.
    http->Answer(2, 200, "{}");
    Frames(2);
    EXPECT_EQ(Epoch(), 0) << "a completion resets the shared value";

    // `slow` is now about 15 + 0.03 + 5 = 20.03 s old and times out, although the shared epoch
    // restarted 5 s ago, so each request must measure its own age. `other` is only 5 s old but
    // ends along with it.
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
    // A late answer to the abandoned request must not revive it.
    http->Answer(1, 200, "{}");
    Frames(5);
    EXPECT_EQ(other.calls, 0);
}

TEST_F(UWRHandlerTest, AnEpochLeftOverFromAnEarlierRunMakesTheRequestUnstable) {
    // Stands for time left by an earlier run. No frame passes before the first checks, so the
    // request is given up inside Upload itself.
    runner->SetEpochTime(25);
    Outcome outcome;
    Post(Api("order/getAllList"), outcome);
    EXPECT_EQ(outcome.calls, 1) << "decided in the frame of the call";
    EXPECT_EQ(outcome.text, "Internet connection is unstable");
    EXPECT_EQ(Epoch(), 0);
    EXPECT_FALSE(LoadingShown());
    Frames(40);
    EXPECT_EQ(ShownPopup().title, "");
    EXPECT_EQ(ShownPopup().message, "Internet connection is unstable");

    // The popup is closed first so that the next request starts from a clear screen.
    PressPopupButton("Tutup");
    Frames(40);
    runner->OnStart();
    Outcome next;
    Post(Api("order/getAllList"), next);
    // Index 1, because the request given up above was still recorded as number 0.
    http->Answer(1, 200, "{}");
    Frames(3);
    EXPECT_TRUE(next.success) << "after the start-up reset requests work again";
}

TEST_F(UWRHandlerTest, ACountDroppedToZeroAbortsTheWaitingRequest) {
    Outcome outcome;
    Post(Api("order/getAllList"), outcome);
    Frames(3);
    // Drops the progress count to 0 from outside while the request waits. At the next frame the
    // request sees this, aborts its transfer and reports the failure once.
    runner->LoadIsDone(true);
    Frames();
    EXPECT_EQ(http->aborted, 1);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.text, "Request aborted");
    Frames(40);
    EXPECT_EQ(ShownPopup().title, "Koneksi Error");
    EXPECT_EQ(runner->OnProgressCount(), 0) << "not below 0";
}

TEST_F(UWRHandlerTest, TheCredentialGoesToTheBackEndOnly) {
    std::string token = "Basic " + platform::EncodeBase64(kCredential);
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
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].url);
        Outcome outcome;
        Post(cases[i].url, outcome);
        // Index `i` fits because every Post() is recorded as one request, even for text that is no
        // URL.
        EXPECT_EQ(http->sent[i].Header("Authorization"), cases[i].authorized ? token : "");
    }

    Outcome custom;
    // Headers given by the caller replace the default ones: this goes to the back-end, yet carries
    // no Authorization.
    runner->Upload(Api("x"), HttpMethod::GET, HttpForm{}, Record(custom), nullptr, true, false,
                   HttpHeaders{{"X-Key", "1"}});
    EXPECT_EQ(http->sent.back().request.headers,
              (std::vector<std::pair<std::string, std::string>>{{"X-Key", "1"}}));
}

TEST_F(UWRHandlerTest, SecretsAndQueriesNeverReachTheLog) {
    engine::Log::ClearRecent();
    Outcome outcome;
    // One request has a key in its query and the other carries the credential. Both fail, so the
    // lines logged for failures are covered too.
    Post("https://regional.example/v1/regional/kota?provinsi_id=31&api_key=REGIONALKEY", outcome);
    Post(Api("order/getAllList"), outcome);
    http->Fail(0, "Couldn't connect to server");
    http->Answer(1, 401, "{}");
    Frames(40);
    // Shows that the address is logged without its query; otherwise the checks for absent text
    // would also pass on an empty log.
    EXPECT_TRUE(engine::Log::Contains("https://regional.example/v1/regional/kota"));
    EXPECT_FALSE(engine::Log::Contains("REGIONALKEY"));
    EXPECT_FALSE(engine::Log::Contains("secret"));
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

    // The same `runner` is used after the scene was loaded again, so the handler must outlive a
    // scene change.
    Post(Api("order/getAllList"), outcome);
    http->Fail(1, "Couldn't connect to server");
    Frames(40);
    ASSERT_TRUE(PressPopupButton("Keluar"));
    EXPECT_TRUE(engine->application().quitRequested());
}

TEST_F(UWRHandlerTest, BytesJsonAndMethodVariants) {
    // Optional, so that a callback that never ran differs from one that delivered no bytes.
    std::optional<std::string> bytes;
    runner->Upload(Api("file"), HttpMethod::GET, HttpForm{},
                   BytesCallback([&](bool, const std::vector<uint8_t>& b) { bytes = std::string(b.begin(), b.end()); }),
                   nullptr);
    Outcome json;
    runner->Upload(Api("json"), HttpMethod::PUT, JsonBody{R"({"a":1})"}, Record(json), nullptr);
    Outcome removed;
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

    // The length is given because the data contains a zero byte; built from the pointer alone, the
    // string would stop after four characters.
    http->Answer(0, 200, std::string("\x89PNG\0\x01", 6));
    Frames(3);
    EXPECT_EQ(bytes, std::string("\x89PNG\0\x01", 6));
}

TEST_F(UWRHandlerTest, AThrowingCallbackStillReleasesTheOverlay) {
    // The handler has to catch this exception, log its text and still lower the count. Otherwise
    // the overlay would stay up after the request is over.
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
