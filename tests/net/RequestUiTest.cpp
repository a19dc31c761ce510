// What the request runner asks of the screens above it, seen through a recording RequestUi: the net layer
// alone, without the shell's implementation.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "account/Account.h"
#include "fixtures/FakeHttp.h"
#include "fixtures/StoreFixture.h"
#include "net/RequestUi.h"
#include "net/Server.h"
#include "net/UWRHandler.h"

namespace {

using korvane::main::UWRHandler;

// Notes each request for a visible change in `seen`, in the order of the calls, so tests can check
// sequence as well as content. The two queries add nothing to the list. A test adds it as an
// engine system before sending.
class RecordingUi final : public korvane::main::RequestUi {
public:
    std::vector<std::string> seen;
    std::function<void()> retry;
    bool signInOpen = false;

    void ShowOverlay() override { seen.push_back("overlay shown"); }
    void HideOverlay() override { seen.push_back("overlay hidden"); }
    void ShowConnectionPopup(const std::string& title, const std::string& message,
                             std::function<void()> onRetry) override {
        seen.push_back("popup " + title + ": " + message);
        // The retry action is stored, not run, so a test can choose when the user presses the
        // button.
        retry = std::move(onRetry);
    }
    void ShowNotice(const std::string& message) override { seen.push_back("notice " + message); }
    void ShowOfflineBanner(const std::string& text) override { seen.push_back("banner " + text); }
    void ClearOfflineBanner() override { seen.push_back("banner cleared"); }
    std::string CurrentSceneName() const override { return "MenuOrders"; }
    void ReloadScene() override { seen.push_back("scene reloaded"); }
    void OpenSignIn() override {
        seen.push_back("sign-in opened");
        // Set at once, so a runner that asks `SignInIsOpen` afterwards gets true.
        signInOpen = true;
    }
    bool SignInIsOpen() const override { return signInOpen; }
};

class RequestUiTest : public account_test::StoreFixture {
protected:
    static constexpr const char* kUrl = "https://api.example.com/api/order/getAllList";

    // The fake http and the server's address are in place before the runner is created, and one
    // frame passes before a test sends its first request.
    void SetUp() override {
        StoreFixture::SetUp();
        http = &engine->AddSystem<testing_support::FakeHttp>();
        korvane::main::Server::Configure({"https://api.example.com", "user:secret"});
        runner = &engine::GameObject::Create("Services").AddComponent<UWRHandler>();
        Frames();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Tick(1.0 / 60);
    }
    // Sends one request; `calls` counts its callbacks.
    void Send() {
        korvane::main::TextCallback count = [this](bool, const std::string&) { ++calls; };
        runner->Upload(kUrl, korvane::main::HttpMethod::POST, korvane::main::HttpForm{}, count, nullptr);
        Frames();
    }

    testing_support::FakeHttp* http = nullptr;
    UWRHandler* runner = nullptr;
    int calls = 0;
};

TEST_F(RequestUiTest, AFailureShowsTheOverlayThenThePopupWhoseRetryReloadsTheScene) {
    auto& ui = engine->AddSystem<RecordingUi>();
    Send();
    http->Answer(0, 500, "");
    Frames(3);
    // The exact count rules out extra calls. The popup comes before the overlay is hidden, and the
    // reload must not happen until the retry is called.
    ASSERT_EQ(ui.seen.size(), 3u);
    EXPECT_EQ(ui.seen[0], "overlay shown");
    EXPECT_EQ(ui.seen[1].rfind("popup Koneksi Error: ", 0), 0u) << ui.seen[1];
    EXPECT_EQ(ui.seen[2], "overlay hidden");
    ASSERT_TRUE(ui.retry);
    ui.retry();
    EXPECT_EQ(ui.seen.back(), "scene reloaded");
}

TEST_F(RequestUiTest, ARefusedSessionOpensSignInAndThenSaysWhy) {
    auto& ui = engine->AddSystem<RecordingUi>();
    korvane::main::Account::SetSessionToken("token-1");
    Send();
    // The refusal arrives with status 200, so it is the envelope that makes the runner drop the
    // token and open the sign-in screen.
    http->Answer(0, 200, R"({"status":"failed","message":"Sesi tidak valid"})");
    Frames(5);
    EXPECT_EQ(korvane::main::Account::SessionToken(), "");
    auto opened = std::find(ui.seen.begin(), ui.seen.end(), "sign-in opened");
    auto notice = std::find(ui.seen.begin(), ui.seen.end(), "notice Sesi tidak valid");
    // Both entries must be found first, as the difference below would otherwise measure to the end
    // of the list and prove nothing about the order.
    ASSERT_NE(opened, ui.seen.end());
    ASSERT_NE(notice, ui.seen.end());
    EXPECT_GT(notice - opened, 0) << "the notice comes on the sign-in screen";
}

// No `RecordingUi` is added here. The runner still has to call back once and bring its count of
// running requests down to 0, or a later overlay could be kept waiting for a request that has
// ended.
TEST_F(RequestUiTest, WithoutOneAFailedRequestStillCallsBackAndReleasesItsCount) {
    Send();
    http->Fail(0, "Could not resolve host", platform::HttpFailure::NoConnection);
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(runner->OnProgressCount(), 0);
}

}  // namespace
