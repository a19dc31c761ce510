// Kept answers through the real catalogue and runner on a scripted back-end: what is kept, when a kept answer
// stands in for the back-end's, whose it is, damaged files, and the banner with the kept answer's time.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "account/Account.h"
#include "account/LocalStorage.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "fixtures/CaseName.h"
#include "fixtures/ListScreenFixture.h"
#include "fixtures/RunnerFixture.h"
#include "net/FailureText.h"
#include "net/KeptAnswers.h"
#include "templates/ui/OfflineBannerTemplate.h"
#include "ui/OfflineBanner.h"

using namespace korvane::main;
using testing_support::ShownPopup;

namespace net_test {
namespace {

namespace fs = std::filesystem;
using platform::HttpFailure;

// Two banner texts follow from this moment: "14:05" when read later on the same day, "3 Jan 14:05"
// when read two days later.
constexpr std::time_t kKeptAt = 1798985100;  // 2027-01-03 14:05:00 UTC
constexpr const char* kOrders =
    R"({"status":"success","message":"","data":[{"id_order":"ORD-1","nama_outlet":"Toko Sumber Rejeki"}]})";
// The capital S in the status is deliberate test data: this answer is later handed back from the
// store, so the spelling counts as a success too. The differing outlet names show which of the two
// lists came back.
constexpr const char* kOutletsAll = R"({"status":"Success","data":[{"nama_outlet":"Semua"}]})";
constexpr const char* kOutletsMine = R"({"status":"success","data":[{"nama_outlet":"Milik sales1"}]})";
constexpr const char* kProducts = R"({"status":"success","data":{"product":[{"kode_product":"PRD-1"}]}})";

// What the caller of a request saw. `calls` stays 0 if the callback never came and exceeds 1 if it
// came twice, while `success` and `text` hold the last call.
struct Outcome {
    int calls = 0;
    bool success = false;
    std::string text;
};

// Drives whole requests: `Request` sends through `Server`, ends the request on the fake http and
// collects the callback. Most tests first call `KeepOrders` so that there is something to fall
// back on, move the clock with `SetNow`, then end a second request differently.
class KeptAnswersTest : public RunnerFixture {
protected:
    // This hides the base's function of the same name, and GoogleTest calls just this one, so the
    // base has to be called by hand.
    static void SetUpTestSuite() {
        RunnerFixture::SetUpTestSuite();
        templates::RegisterOfflineBannerTemplate();
    }
    void SetUp() override {
        RunnerFixture::SetUp();
        // Answers are kept per user, so a name has to be set before the first request.
        Account::SetUsername("sales1");
        SetNow(kKeptAt);
    }
    void TearDown() override {
        // The pin is released before the base takes its part down, the reverse of the order in
        // `SetUp`.
        clock_.reset();
        RunnerFixture::TearDown();
    }
    // The engine's clock pinned at `seconds`, in UTC.
    void SetNow(std::time_t seconds) {
        // The old pin is gone before the new one is made, so two pins never overlap.
        clock_.reset();
        clock_.emplace(std::chrono::system_clock::from_time_t(seconds));
    }
    // Sends `send` with a recording callback, ends the request with `end` and lets the runner finish.
    Outcome Request(const std::function<void(TextCallback)>& send, const std::function<void(size_t)>& end) {
        Outcome outcome;
        // The callback writes into a local of this call, so the request has to be over by the time
        // `Request` returns.
        send([&outcome](bool success, const std::string& text) {
            ++outcome.calls;
            outcome.success = success;
            outcome.text = text;
        });
        // The request just made is taken to be the last in `sent`, so `send` must have handed it
        // to the fake http before it returns.
        end(http->sent.size() - 1);
        Frames(4);
        return outcome;
    }
    static void Orders(TextCallback callback) { Server::GetSalesOrders(std::move(callback), nullptr); }
    // The answer is kept with the time the clock is pinned at, so call `SetNow` first if that time
    // matters.
    Outcome KeepOrders() {
        return Request(Orders, [&](size_t i) { http->Answer(i, 200, kOrders); });
    }
    // The returned ending holds the failure by value and can be used for several requests. Its
    // "curl says no" is a marker: tests that expect `FailureText` would fail if this raw text
    // reached the user.
    std::function<void(size_t)> FailWith(HttpFailure failure) {
        return [this, failure](size_t i) { http->Fail(i, "curl says no", failure); };
    }
    // Gives "" both when no banner exists and when one exists but shows nothing, so the tests need
    // not care which.
    static std::string Banner() {
        auto* banner = quil::ui::OfflineBanner::Existing();
        return banner ? banner->ShownText() : "";
    }
    // The one kept file of the test's user.
    std::string KeptFile() const {
        // Returns the first regular file found at any depth, which is the wanted one as long as a
        // single answer has been kept.
        for (auto& entry : fs::recursive_directory_iterator(Root() + "kept"))
            if (entry.is_regular_file()) return entry.path().string();
        ADD_FAILURE() << "nothing kept";
        return "";
    }

private:
    std::optional<engine::Clock::Pin> clock_;
};

struct Envelope {
    const char* name;
    long status;
    const char* body;
    bool kept;
};

class KeptEnvelopeTest : public KeptAnswersTest, public ::testing::WithParamInterface<Envelope> {};

// The callback must come once whether or not the answer is kept. The lookup uses the operation's
// path, which is also how the runner's answer is found later.
TEST_P(KeptEnvelopeTest, OnlyASuccessEnvelopeIsKept) {
    const Envelope& c = GetParam();
    Outcome outcome = Request(Orders, [&](size_t i) { http->Answer(i, c.status, c.body); });
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(KeptAnswers::Find("order/getAllList").has_value(), c.kept);
}

// The "server error" row has the same body as the "success" row, so the status 500 alone decides
// there. In the "not JSON" row the status is 200 and the body decides.
INSTANTIATE_TEST_SUITE_P(
    Answers, KeptEnvelopeTest,
    ::testing::Values(Envelope{"success", 200, kOrders, true},
                      Envelope{"refused", 200, R"({"status":"failed","message":"Sales tidak ditemukan"})",
                               false},
                      Envelope{"server error", 500, kOrders, false},
                      Envelope{"not JSON", 200, "<html>Masuk ke Wi-Fi</html>", false}),
    [](const auto& info) { return testing_support::CaseName(info.param.name); });

TEST_F(KeptAnswersTest, ARefusalAfterASuccessLeavesTheSuccessKept) {
    KeepOrders();
    // The clock moves on by a minute so that the time check below means something: had the refusal
    // rewritten the entry, its time would be `kKeptAt + 60`.
    SetNow(kKeptAt + 60);
    Request(Orders, [&](size_t i) { http->Answer(i, 200, R"({"status":"failed","message":"x"})"); });
    auto kept = KeptAnswers::Find("order/getAllList");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->text, kOrders);
    EXPECT_EQ(kept->time, kKeptAt);
}

// One way for a request to end without a usable answer. The test looks at `runnerTimesOut` first,
// then at a non-zero `status`, and uses `failure` last, so in rows with either of the first two
// `failure` has no effect.
struct NoAnswer {
    const char* name;
    HttpFailure failure;
    long status = 0;  // an answer with `body` instead of the failure
    const char* body = "";
    bool runnerTimesOut = false;
};

class NoAnswerTest : public KeptAnswersTest, public ::testing::WithParamInterface<NoAnswer> {};

TEST_P(NoAnswerTest, EveryKindOfNoAnswerHandsOverTheKeptAnswerWithoutAPopup) {
    const NoAnswer& c = GetParam();
    KeepOrders();
    // Four hours later is 18:05 on the same day, which is why the banner below shows the time
    // without a date.
    SetNow(kKeptAt + 4 * 3600);
    Outcome outcome = Request(Orders, [&](size_t i) {
        // The request is neither answered nor failed here. The 1260 frames pass so that the runner
        // gives up by itself.
        if (c.runnerTimesOut)
            Frames(21 * 60);
        else if (c.status)
            http->Answer(i, c.status, c.body);
        else
            http->Fail(i, "curl says no", c.failure);
    });
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.text, kOrders);
    // A popup may appear some frames after the callback, so its absence is checked after a wait.
    // The tests that expect a popup wait the same 30 frames.
    Frames(30);
    EXPECT_FALSE(ShownPopup().shown) << ShownPopup().title;
    EXPECT_EQ(Banner(), "Offline - data dari 14:05");
    EXPECT_FALSE(LoadingShown());
}

// A 200 with a web page counts as no answer, like a 503, because the body is not the back-end's
// envelope. Rows without a status end through `Fail`.
INSTANTIATE_TEST_SUITE_P(
    Endings, NoAnswerTest,
    ::testing::Values(NoAnswer{"no connection", HttpFailure::NoConnection},
                      NoAnswer{"unreachable", HttpFailure::Unreachable},
                      NoAnswer{"certificate", HttpFailure::Certificate},
                      NoAnswer{"too slow", HttpFailure::TooSlow}, NoAnswer{"cut off", HttpFailure::CutOff},
                      NoAnswer{"server error", HttpFailure::Other, 503, "Service Unavailable"},
                      NoAnswer{"not the back-end's answer", HttpFailure::Other, 200,
                               "<html>Masuk ke Wi-Fi</html>"},
                      NoAnswer{"the runner's own time-out", HttpFailure::Other, 0, "", true}),
    [](const auto& info) { return testing_support::CaseName(info.param.name); });

// With a kept answer, a refusal of the request itself is not hidden behind it.
TEST_F(KeptAnswersTest, ARefusalIsReportedEvenWithAKeptAnswer) {
    KeepOrders();
    // A 404 differs from the 503 above: the kept orders exist, yet the caller gets the failure
    // text and the popup appears.
    Outcome refused = Request(Orders, [&](size_t i) { http->Answer(i, 404, "Not Found"); });
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.text, FailureText(HttpFailure::Rejected, 404));
    Frames(30);
    EXPECT_EQ(ShownPopup().title, "Koneksi Error");
    EXPECT_EQ(Banner(), "");
}

// Without a kept answer, no connection is reported exactly as the runner always did.
TEST_F(KeptAnswersTest, NoConnectionWithoutAKeptAnswerIsReportedAsEver) {
    // No `KeepOrders` comes before this, so there is nothing to fall back on. Callback and popup
    // must both carry the text for the failure kind.
    Outcome lost = Request(Orders, FailWith(HttpFailure::NoConnection));
    EXPECT_FALSE(lost.success);
    EXPECT_EQ(lost.text, FailureText(HttpFailure::NoConnection));
    Frames(30);
    EXPECT_EQ(ShownPopup().title, "Koneksi Error");
    EXPECT_EQ(ShownPopup().message, FailureText(HttpFailure::NoConnection));
    EXPECT_EQ(Banner(), "");
}

TEST_F(KeptAnswersTest, AnAnswerIsKeptForItsUserOperationAndOutletOnly) {
    auto outletsAll = [](TextCallback cb) { Server::GetOutlets(std::move(cb), nullptr); };
    auto outletsMine = [](TextCallback cb) { Server::GetOutletsBySales(std::move(cb), nullptr); };
    // Builds a sender for one outlet. The id is captured by value because the returned lambda
    // outlives the argument.
    auto products = [](const std::string& outlet) {
        return [outlet](TextCallback cb) { Server::GetProductsByOutlet(outlet, std::move(cb), nullptr); };
    };
    auto categories = [](TextCallback cb) { Server::GetMarketCategories(std::move(cb), nullptr); };
    // All five answers are stored before the first loss, so an answer that overwrote another's
    // entry would show up as a wrong text below. The empty category list is a success as well and
    // has to be kept.
    KeepOrders();
    Request(outletsAll, [&](size_t i) { http->Answer(i, 200, kOutletsAll); });
    Request(outletsMine, [&](size_t i) { http->Answer(i, 200, kOutletsMine); });
    Request(products("OUT-1"), [&](size_t i) { http->Answer(i, 200, kProducts); });
    Request(categories, [&](size_t i) { http->Answer(i, 200, R"({"status":"success","data":[]})"); });

    auto lost = FailWith(HttpFailure::NoConnection);
    EXPECT_EQ(Request(outletsAll, lost).text, kOutletsAll);
    EXPECT_EQ(Request(outletsMine, lost).text, kOutletsMine);
    EXPECT_EQ(Request(products("OUT-1"), lost).text, kProducts);
    EXPECT_EQ(Request(categories, lost).text, R"({"status":"success","data":[]})");
    EXPECT_FALSE(Request(products("OUT-2"), lost).success) << "another outlet's products";

    // The files of sales1 are still there, so these failures come from the change of user alone.
    Account::SetUsername("sales2");
    EXPECT_FALSE(Request(Orders, lost).success) << "another user's orders";
    EXPECT_FALSE(Request(outletsAll, lost).success);

    // Signing out wipes the local store, and the kept answers with it.
    Account::SetUsername("sales1");
    // Proves that the orders were still available just before the wipe, so that the failure after
    // it can be put down to `Clear`.
    ASSERT_TRUE(Request(Orders, lost).success);
    quil::LocalStorage::Clear("");
    // The name is set again after the wipe so that the request is made as the same user. Otherwise
    // a missing name could explain the failure.
    Account::SetUsername("sales1");
    EXPECT_FALSE(Request(Orders, lost).success);
    std::error_code ec;
    // With the error code, a folder that no longer exists gives an empty loop instead of an
    // exception. Empty folders may remain, files may not.
    for (auto& entry : fs::recursive_directory_iterator(Root() + "kept", ec))
        EXPECT_FALSE(entry.is_regular_file()) << entry.path();
}

struct DamagedKept {
    const char* name;
    std::string contents;
};

std::vector<DamagedKept> DamagedKeptFiles() {
    // The layout of a kept file: the tag, the time in seconds and the body's length in bytes,
    // separated by spaces, then a line break and the body.
    const std::string good =
        std::string("kept1 1798985100 ") + std::to_string(std::string(kOrders).size()) + "\n" + kOrders;
    // Each row breaks one thing where it can. "cut short" has five bytes fewer than its header
    // promises. The refusal is exactly 17 bytes long, so its length is right and its status is
    // what disqualifies it. For "a bad time", the search from position 6 finds the space after the
    // time, so the correct length and body follow the word "soon".
    return {
        {"garbage", "\x01\x02 not a kept file"},
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 5)},
        {"a wrong length", "kept1 1798985100 3\n" + std::string(kOrders)},
        {"a refusal inside", "kept1 1798985100 17\n{\"status\":\"fail\"}"},
        {"a bad time", "kept1 soon " + good.substr(good.find(' ', 6) + 1)},
    };
}

class DamagedKeptTest : public KeptAnswersTest, public ::testing::WithParamInterface<DamagedKept> {};

TEST_P(DamagedKeptTest, ADamagedFileIsIgnoredWithAWarningThatShowsNoData) {
    const DamagedKept& c = GetParam();
    KeepOrders();
    std::string file = KeptFile();
    // Checked before the damage is done, so that a later miss is due to the new contents.
    ASSERT_TRUE(KeptAnswers::Find("order/getAllList")) << "the file as written reads back";
    WriteRaw(file, c.contents);
    // Cleared after the set-up, so the log checks below see messages of the failing request and
    // not earlier ones.
    engine::Log::ClearRecent();

    Outcome outcome = Request(Orders, FailWith(HttpFailure::NoConnection));
    EXPECT_FALSE(outcome.success);
    EXPECT_TRUE(engine::Log::Contains("is damaged; ignored"));
    // The warning may say that a file is damaged, but neither the user's name nor the kept data
    // may reach the log.
    EXPECT_FALSE(engine::Log::Contains("sales1")) << "nor the user";
    EXPECT_FALSE(engine::Log::Contains("Toko Sumber Rejeki"));
    Frames(30);
    EXPECT_EQ(ShownPopup().title, "Koneksi Error") << "as without a kept answer";

    // The next success replaces the damaged file.
    KeepOrders();
    EXPECT_TRUE(KeptAnswers::Find("order/getAllList"));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedKeptTest, ::testing::ValuesIn(DamagedKeptFiles()),
                         [](const auto& info) { return testing_support::CaseName(info.param.name); });

TEST_F(KeptAnswersTest, TheTimeIsTheClockForTodayAndGainsTheDateOnOtherDays) {
    // `tm` counts years from 1900 and months from 0, so 3 January 2027 is stored as 127, 0, 3.
    // `timegm` reads the fields as UTC, which keeps the results independent of the machine's time
    // zone.
    auto at = [](int year, int month, int day, int hour, int minute) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        std::time_t seconds = timegm(&t);
        gmtime_r(&seconds, &t);  // fills the day of the year
        return t;
    };
    const std::tm now = at(2027, 1, 3, 18, 30);
    // The date appears when the day differs and the year when that differs too. The last row has
    // the same day and month as `now` but another year, so comparing the day of the year alone
    // would wrongly take it for today. Hours and minutes are padded to two digits, the day is not.
    struct Case {
        std::tm kept;
        const char* text;
    } cases[] = {
        {at(2027, 1, 3, 14, 5), "14:05"},
        {at(2027, 1, 3, 0, 0), "00:00"},
        {at(2027, 1, 2, 23, 59), "2 Jan 23:59"},
        {at(2026, 12, 31, 8, 7), "31 Des 2026 08:07"},
        {at(2026, 1, 3, 14, 5), "3 Jan 2026 14:05"},
    };
    for (const Case& c : cases) EXPECT_EQ(KeptAnswers::TimeText(c.kept, now), c.text);
}

TEST_F(KeptAnswersTest, TheBannerGoesWithTheNextScreenOrAFreshAnswer) {
    KeepOrders();
    // Two days later the kept time needs its date in the banner.
    SetNow(kKeptAt + 2 * 86400);
    ASSERT_TRUE(Request(Orders, FailWith(HttpFailure::Unreachable)).success);
    EXPECT_EQ(Banner(), "Offline - data dari 3 Jan 14:05");

    ASSERT_TRUE(engine->scenes().LoadScene("MenuOrders"));
    Frames();
    EXPECT_EQ(Banner(), "");

    // The banner went with the scene but the kept answer did not, so the same failure brings it
    // back.
    ASSERT_TRUE(Request(Orders, FailWith(HttpFailure::Unreachable)).success);
    EXPECT_EQ(Banner(), "Offline - data dari 3 Jan 14:05");
    Request(Orders, [&](size_t i) { http->Answer(i, 200, kOrders); });
    EXPECT_EQ(Banner(), "");
    // The clock is still pinned two days after `kKeptAt`, so an exact match proves that the entry
    // was replaced.
    EXPECT_EQ(KeptAnswers::Find("order/getAllList")->time, engine::Clock::NowSeconds())
        << "the fresh answer is kept in its place";
}

// A real list screen fed a kept answer: the rows of the last visit and the banner instead of an empty list
// under a connection popup.
class KeptListScreenTest : public lists_test::ListScreenFixture {
protected:
    static constexpr const char* kList = "Canvas/Container/Viewport/Content";
    static constexpr const char* kOutlets = R"({"status":"success","message":"ok","data":[
      {"id_outlet":"OTL-1","kode_outlet":"RETAIL","nama_outlet":"Toko Sumber Rejeki","created_at":"2024-03-05"},
      {"id_outlet":"OTL-2","kode_outlet":"GROSIR","nama_outlet":"Grosir Braga","created_at":"2024-12-31"}]})";
};

TEST_F(KeptListScreenTest, TheOutletsOfTheLastVisitShowWhenTheBackEndIsOutOfReach) {
    // The first visit is answered and thereby fills the store for the second one.
    Open(SceneEnum::MenuOutlet);
    AnswerLatest("Outlet/getAllList", kOutlets);
    ASSERT_EQ(Rows(kList).size(), 2u);

    Open(SceneEnum::MenuOutlet);
    // Both visits asked the same path, so `back()` picks the request of the second.
    http->Fail(SentTo("Outlet/getAllList").back(), "Could not resolve host", HttpFailure::NoConnection);
    Frames(30);
    auto rows = Rows(kList);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(TextOf(*rows[0], "PanelTitle/Name"), "Toko Sumber Rejeki");
    EXPECT_FALSE(ShownPopup().shown) << ShownPopup().title;
    auto* banner = quil::ui::OfflineBanner::Existing();
    ASSERT_NE(banner, nullptr);
    // `rfind` from position 0 tests for a prefix; the time after it is left open.
    EXPECT_EQ(banner->ShownText().rfind("Offline - data dari ", 0), 0u) << banner->ShownText();

    // The same banner pointer is read after the change of screen, so the banner object has to
    // outlive the scene that showed it.
    Open(SceneEnum::MenuOutlet);
    EXPECT_EQ(banner->ShownText(), "") << "a new screen";
    AnswerLatest("Outlet/getAllList", kOutlets);
    EXPECT_EQ(banner->ShownText(), "");
}

}  // namespace
}  // namespace net_test
