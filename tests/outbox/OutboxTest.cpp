// The outbox with a scripted network: a queued write is on disk before it goes out, carries its client
// request id, and ends delivered, refused or kept according to how the attempt failed; kept ones go again in
// order with a growing wait, at once when another request gets through, and also when the runner abandoned
// them without a word.

#include <gtest/gtest.h>

#include <regex>

#include "engine/Log.h"
#include "fixtures/CaseName.h"
#include "fixtures/OutboxFixture.h"
#include "fixtures/PopupDriver.h"

namespace outbox_test {
namespace {

using platform::HttpFailure;

class OutboxTest : public OutboxFixture {};

TEST_F(OutboxTest, AQueuedOrderIsStoredBeforeItGoesAndSentWithARandomRequestId) {
    // The request goes out inside Queue itself; no frame is run before the check on the next line.
    QueueFromForm(TwoLineOrder());
    ASSERT_EQ(SentTo("order/send_pesanan").size(), 1u);
    // On disk while the request is on its way.
    auto store = OpenStore();
    // Read through a second connection while the first is still open, so the entry has really been
    // committed and is not just held in the outbox's memory.
    ASSERT_EQ(store->Count(kUser), 1u);
    OutboxEntry kept = store->List(kUser)[0];
    EXPECT_EQ(kept.summary, "Toko Maju - 2 produk");
    EXPECT_EQ(kept.Field("id_outlet"), "OUT-7");
    EXPECT_GT(kept.firstSentAt, 0) << "when it first went out, for a later look-up";
    EXPECT_EQ(kept.state, OutboxState::Uncertain) << "should the app die now, the next run looks it up first";
    EXPECT_FALSE(settled) << "nothing is settled before the answer";
    EXPECT_EQ(changes, 1);

    const auto& sent = http->sent[SentTo("order/send_pesanan")[0]];
    EXPECT_EQ(sent.Field("id_outlet"), "OUT-7");
    EXPECT_EQ(sent.Field("sales"), kUser);
    EXPECT_EQ(sent.Field("product"), TwoLineOrder().Field("product"));
    EXPECT_EQ(sent.request.form.back().name, "client_request_id") << "appended after the form's own fields";
    const std::string id = sent.Field("client_request_id");
    EXPECT_EQ(id, kept.clientRequestId);
    // The form of a random (version 4) UUID: the third group starts with 4 and the fourth with 8,
    // 9, a or b.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;

    // The same content queued again while the first is still on its way. The newest entry is the
    // last in the list, and its id differs although the fields are equal, so two deliberate equal
    // orders stay two writes.
    QueueFromForm(TwoLineOrder());
    EXPECT_NE(outbox->Entries().back().clientRequestId, id) << "every write its own id";
}

using Outcome = OutboxSettled::Outcome;

// One way for a first attempt to end and what must follow from it. `message` is checked twice: as
// the text handed to the form and, when the entry is kept, as its stored last error.
struct AttemptEnd {
    const char* name;
    long status;  // 0: no answer, failing with `failure`
    const char* body;
    HttpFailure failure;
    Outcome outcome;
    std::optional<OutboxState> kept;  // none: removed
    const char* message;
};

class AttemptEndTest : public OutboxTest, public ::testing::WithParamInterface<AttemptEnd> {};

TEST_P(AttemptEndTest, EachWayAnAttemptEndsSettlesAndKeepsTheEntryAccordingly) {
    const AttemptEnd& c = GetParam();
    QueueFromForm(TwoLineOrder());
    ASSERT_EQ(http->sent.size(), 1u);
    // A row with a status is answered with just that status and body, and the runner has to
    // classify it. `failure` is passed on only for rows with status 0, where `body` is the
    // transport's error text.
    if (c.status)
        http->Answer(0, c.status, c.body);
    else
        http->Fail(0, c.body, c.failure);
    Frames(3);
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->outcome, c.outcome);
    EXPECT_EQ(settled->message, c.message);
    EXPECT_FALSE(testing_support::ShownPopup().shown) << "the runner shows no popup of its own";
    auto entries = outbox->Entries();
    // A delivered write is done, and one refused on its first attempt goes back to the form with
    // the reason, so neither stays in the outbox. A refusal on a later attempt is kept instead, as
    // a test below shows.
    if (!c.kept) {
        EXPECT_TRUE(entries.empty());
        return;
    }
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].state, *c.kept);
    EXPECT_EQ(entries[0].attempts, 1);
    EXPECT_EQ(entries[0].lastError, c.message);
}

// The kept rows fall into two groups. Pending is for endings where the write was not taken: no
// connection, a failure on the device, HTTP 401 or an unknown session; such an entry can simply be
// sent again. Uncertain is for endings where it may have been: cut off, timed out, HTTP 500 or an
// answer that cannot be read; such an entry is looked up first. Putting an uncertain ending among
// the pending ones would risk a second order.
INSTANTIATE_TEST_SUITE_P(
    Endings, AttemptEndTest,
    ::testing::Values(
        AttemptEnd{"success", 200,
                   R"({"status":"success","message":"Pesanan berhasil dibuat","data":{"id_order":"ORD-9"}})",
                   HttpFailure::None, Outcome::Delivered, std::nullopt, "Pesanan berhasil dibuat"},
        AttemptEnd{"success in capitals, no data", 200, R"({"status":"SUCCESS","message":"OK"})",
                   HttpFailure::None, Outcome::Delivered, std::nullopt, "OK"},
        AttemptEnd{"a boolean status", 200, R"({"status":true,"message":"OK"})", HttpFailure::None,
                   Outcome::Delivered, std::nullopt, "OK"},
        AttemptEnd{"refused in the envelope", 200, R"({"status":"failed","message":"Stok tidak cukup"})",
                   HttpFailure::None, Outcome::Refused, std::nullopt, "Stok tidak cukup"},
        AttemptEnd{"HTTP 422", 422, "", HttpFailure::Rejected, Outcome::Refused, std::nullopt,
                   "Permintaan ditolak server (HTTP 422)"},
        AttemptEnd{"not signed in yet", 401, "", HttpFailure::Rejected, Outcome::Queued, OutboxState::Pending,
                   "Server belum menerima kiriman ini (HTTP 401)"},
        AttemptEnd{"a session the back-end no longer knows", 200,
                   R"({"status":"failed","message":"Sesi tidak valid"})", HttpFailure::None, Outcome::Queued,
                   OutboxState::Pending, "Server belum menerima kiriman ini (Sesi tidak valid)"},
        AttemptEnd{"no network", 0, "Could not resolve host", HttpFailure::NoConnection, Outcome::Queued,
                   OutboxState::Pending, "Tidak ada koneksi internet"},
        AttemptEnd{"refused connection", 0, "Connection refused", HttpFailure::Unreachable, Outcome::Queued,
                   OutboxState::Pending, "Server tidak dapat dihubungi"},
        AttemptEnd{"bad certificate", 0, "SSL peer certificate", HttpFailure::Certificate, Outcome::Queued,
                   OutboxState::Pending, "Sertifikat server tidak valid"},
        AttemptEnd{"local failure", 0, "out of memory", HttpFailure::Other, Outcome::Queued,
                   OutboxState::Pending, "Permintaan tidak dapat dikirim"},
        AttemptEnd{"cut off", 0, "Connection reset", HttpFailure::CutOff, Outcome::Queued,
                   OutboxState::Uncertain, "Koneksi terputus"},
        AttemptEnd{"timed out", 0, "Operation timed out", HttpFailure::TooSlow, Outcome::Queued,
                   OutboxState::Uncertain, "Koneksi terlalu lambat"},
        AttemptEnd{"HTTP 500", 500, "<html>oops</html>", HttpFailure::ServerError, Outcome::Queued,
                   OutboxState::Uncertain, "Server sedang bermasalah (HTTP 500)"},
        AttemptEnd{"HTML with 200", 200, "<html><body>Service down</body></html>", HttpFailure::None,
                   Outcome::Queued, OutboxState::Uncertain, "Jawaban server tidak dapat dibaca"},
        AttemptEnd{"JSON that is no envelope", 200, R"({"error":"x"})", HttpFailure::None, Outcome::Queued,
                   OutboxState::Uncertain, "Jawaban server tidak dapat dibaca"}),
    [](const auto& info) { return testing_support::CaseName(info.param.name); });

// The delivered order's id is kept for matching.
TEST_F(OutboxTest, ADeliveredOrdersIdIsKeptForMatching) {
    QueueFromForm(TwoLineOrder());
    // The id arrives here as a JSON number and is stored as text, the form in which the look-up
    // reports ids, so the two can be compared whichever way the back-end writes them.
    http->Answer(0, 200, R"({"status":"success","message":"","data":{"id_order":9012}})");
    Frames(3);
    EXPECT_TRUE(OpenStore()->WasDelivered(OutboxKind::Order, "9012")) << "a number read as its digits";
}

TEST_F(OutboxTest, ARefusalOnALaterAttemptIsKeptForTheUserAndNeverRetriedByItself) {
    QueueFromForm(TwoLineOrder());
    // Fails in a way that leaves the entry Pending, so the second attempt is a plain send and not
    // a look-up.
    http->Fail(0, "Could not resolve host", HttpFailure::NoConnection);
    Frames(3);
    ASSERT_EQ(settled->outcome, OutboxSettled::Outcome::Queued);
    Run(6);
    ASSERT_EQ(http->sent.size(), 2u) << "sent again after the wait";
    EXPECT_EQ(http->sent[1].Field("client_request_id"), http->sent[0].Field("client_request_id"));
    // By now the form has been told the order is queued and is no longer waiting for an answer, so
    // the refusal is kept on the entry, where the user can find it.
    http->Answer(1, 200, R"({"status":"failed","message":"Outlet tidak aktif"})");
    Frames(3);
    auto entries = outbox->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].state, OutboxState::Refused);
    EXPECT_EQ(entries[0].lastError, "Outlet tidak aktif");
    // Twice the longest wait of 300 s, so an automatic retry would have shown up however far the
    // wait had grown.
    Run(600, 0.5);
    EXPECT_EQ(http->sent.size(), 2u) << "a refusal is never retried by itself";

    // Sends within the call, without a frame in between, and takes a Refused entry, which the
    // automatic retry passes over.
    outbox->SendNow(entries[0].id);
    ASSERT_EQ(http->sent.size(), 3u) << "\"Kirim sekarang\" sends it";
    http->Answer(2, 200, R"({"status":"success","message":"OK"})");
    Frames(3);
    EXPECT_EQ(outbox->Count(), 0u);
}

TEST_F(OutboxTest, KeptEntriesWaitLongerAfterEachFailureUpToFiveMinutes) {
    QueueFromForm(TwoLineOrder());
    std::vector<double> sentAt{engine->time().unscaledTime};
    const double step = 0.25;
    // The waits below add up to 1215 s, so 2000 s leaves room for ten sends and still ends the
    // loop if the outbox stops retrying.
    while (sentAt.size() < 10 && engine->time().unscaledTime < 2000) {
        size_t last = http->sent.size() - 1;
        // Fails the newest request once, and only after its send time has been noted. The ticks
        // that follow then just let the wait run out.
        if (!http->sent[last].transfer->done() && sentAt.size() == http->sent.size()) {
            http->Fail(last, "Could not resolve host", HttpFailure::NoConnection);
        }
        engine->Tick(step);
        if (http->sent.size() > sentAt.size()) sentAt.push_back(engine->time().unscaledTime);
    }
    ASSERT_EQ(sentAt.size(), 10u);
    // The wait doubles from 5 s: 5, 10, 20, 40, 80, 160. The next step would be 320 and is held at
    // 300 from there on.
    const double expected[] = {5, 10, 20, 40, 80, 160, 300, 300, 300};
    for (size_t i = 0; i + 1 < sentAt.size(); ++i) {
        double gap = sentAt[i + 1] - sentAt[i];
        EXPECT_GE(gap, expected[i]) << "after failure " << i + 1;
        // The extra second covers the 0.25 s steps, since a send can only happen on a tick after
        // its wait is over.
        EXPECT_LT(gap, expected[i] + 1) << "after failure " << i + 1;
    }
    // Ten sends but nine attempts, because the tenth is still unanswered.
    EXPECT_EQ(outbox->Entries()[0].attempts, 9);
    EXPECT_EQ(Outbox::BackoffSeconds(1), 5);
    // Doubling 99 times would overflow an integer, so the limit has to hold for large counts too.
    EXPECT_EQ(Outbox::BackoffSeconds(100), 300);
}

TEST_F(OutboxTest, AnotherRequestGettingThroughSendsAKeptEntryAtOnceButItsOwnUnreadableAnswerDoesNot) {
    QueueFromForm(TwoLineOrder());
    // For the runner this is a request that got through, with status 200. The outbox cannot read
    // it as an answer, and if it took its own request as a sign that the network is back, it would
    // retry at once and again after each such page.
    http->Answer(0, 200, "<html>captive portal</html>");
    Frames(3);
    ASSERT_EQ(outbox->Entries()[0].state, OutboxState::Uncertain);
    Run(4);
    EXPECT_EQ(http->sent.size(), 1u)
        << "the runner's success for the outbox's own answer is no sign of a network";

    Server::GetSalesOrders(nullptr, nullptr);
    // Noted right after the call, because the outbox adds requests of its own later and the last
    // one would then be a different one.
    size_t list = LastSent();
    http->Answer(list, 200, R"({"status":"success","message":"","data":[]})");
    Frames(3);
    ASSERT_EQ(http->sent.size(), 3u) << "at once, well before the 5 s wait is over";
    // An Uncertain order is looked up first.
    EXPECT_EQ(http->sent[2].request.url, Api("order/getAllList"));
    EXPECT_EQ(http->sent[2].Field("sales"), kUser);
}

TEST_F(OutboxTest, AKeptEntryWaitsForAScreensRequestSoThatItsOverlayGoesDownWithIt) {
    QueueFromForm(TwoLineOrder());
    http->Fail(0, "Could not resolve host", platform::HttpFailure::NoConnection);
    Frames(3);
    ASSERT_EQ(outbox->Entries()[0].state, OutboxState::Pending);

    Server::GetSalesOrders(nullptr, nullptr);
    size_t list = LastSent();
    // One second past the 5 s wait, so only the open screen request can be holding the entry back.
    Run(6);
    EXPECT_EQ(http->sent.size(), 2u) << "past its 5 s wait, but not beside the screen's request";
    ASSERT_TRUE(LoadingShown());
    http->Answer(list, 200, R"({"status":"success","message":"","data":[]})");
    Run(1);
    EXPECT_FALSE(LoadingShown()) << "the screen's overlay is not held by the outbox's send";
    ASSERT_EQ(http->sent.size(), 3u) << "sent as soon as the screen's request is done";
    // The entry was left Pending, so it goes straight out as a send, without a look-up.
    EXPECT_EQ(http->sent[2].request.url, Api("order/send_pesanan"));
}

TEST_F(OutboxTest, ARequestTheRunnerAbandonsCountsAsTooSlow) {
    // The other request starts first, so its 20 s run out while the order is still waiting.
    Server::GetSalesOrders(nullptr, nullptr);
    Run(5);
    QueueFromForm(TwoLineOrder());
    // A newly queued order goes out beside the screen's request; only a kept entry waits for it to
    // finish.
    ASSERT_EQ(http->sent.size(), 2u);
    // Brings the list request to about 22 s and the order to about 17 s. The order has not used up
    // its own 20 s, so it is the older request running out that ends it as well.
    Run(17, 0.25);
    ASSERT_TRUE(settled) << "the order's own callback never comes; the outbox notices";
    EXPECT_TRUE(engine::Log::Contains("without an answer"));
    EXPECT_EQ(settled->outcome, OutboxSettled::Outcome::Queued);
    EXPECT_EQ(settled->message, "Koneksi terlalu lambat");
    // The request had left the device, so the order may have arrived and must be looked up before
    // another send.
    EXPECT_EQ(outbox->Entries()[0].state, OutboxState::Uncertain);
}

TEST_F(OutboxTest, EntriesGoInOrderAndANewOneWaitsBehindAKeptOne) {
    QueueFromForm(TwoLineOrder());
    http->Fail(0, "Could not resolve host", HttpFailure::NoConnection);
    Frames(3);
    // Settled inside Queue, before any frame: with an older entry waiting, the new one is only
    // stored and its form is told so. QueueFromForm clears `settled` first, so the result read
    // here belongs to this order.
    QueueFromForm(Order("OUT-8", "[]", "Warung Sari - 0 produk"));
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->outcome, OutboxSettled::Outcome::Queued);
    EXPECT_EQ(settled->message, Outbox::kWaitingText);
    // Two frames are far less than the 5 s wait, so it is the queueing of the second order that
    // brings the first one's retry forward.
    Frames(2);
    ASSERT_EQ(http->sent.size(), 2u) << "the user sending is a moment to try the older one";
    EXPECT_EQ(http->sent[1].Field("id_outlet"), "OUT-7");
    // Delivering the older entry frees the way for the next, which needs no wait of its own.
    http->Answer(1, 200, R"({"status":"success","message":"OK"})");
    Frames(3);
    ASSERT_EQ(http->sent.size(), 3u) << "the next goes right after";
    EXPECT_EQ(http->sent[2].Field("id_outlet"), "OUT-8");
    http->Answer(2, 200, R"({"status":"success","message":"OK"})");
    Frames(3);
    EXPECT_EQ(outbox->Count(), 0u);
}

TEST_F(OutboxTest, DiscardRemovesAnEntryAndEveryChangeIsAnnounced) {
    QueueFromForm(TwoLineOrder());
    http->Fail(0, "Could not resolve host", HttpFailure::NoConnection);
    Frames(3);
    EXPECT_EQ(changes, 2) << "queued, attempted";
    ASSERT_EQ(outbox->Count(), 1u);
    outbox->Discard(outbox->Entries()[0].id);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(outbox->Count(), 0u);
    // Well past the first wait, so a retry still planned for the discarded entry would have gone
    // out.
    Run(30);
    EXPECT_EQ(http->sent.size(), 1u) << "nothing left to send";

    Account::SetUsername("sales2");
    EXPECT_EQ(outbox->Count(), 0u);
    // The form's `sales` field still says sales1, yet the entry counts for sales2: its owner is
    // the user signed in when it is queued, not a name in the fields.
    QueueFromForm(TwoLineOrder());
    EXPECT_EQ(outbox->Count(), 1u);
    Account::SetUsername(kUser);
    EXPECT_EQ(outbox->Count(), 0u) << "each user sees their own";
}

TEST_F(OutboxTest, SendNowWaitsForTheEntryInFlightAndADiscardedOneInFlightStaysGone) {
    QueueFromForm(TwoLineOrder());
    http->Fail(0, "Could not resolve host", HttpFailure::NoConnection);
    Frames(3);
    QueueFromForm(Order("OUT-8", "[]"));
    // Queueing the second order sets off the retry of the first, so request 1 carries OUT-7 while
    // OUT-8 waits.
    Frames(2);
    ASSERT_EQ(http->sent.size(), 2u) << "the older one is on its way again";
    auto entries = outbox->Entries();
    ASSERT_EQ(entries.size(), 2u);
    // The wish is remembered rather than acted on, since a request is already out. It is carried
    // out once that one has ended, as the last checks show.
    outbox->SendNow(entries[1].id);
    EXPECT_EQ(http->sent.size(), 2u) << "one request at a time";
    // The entry is removed while its request is still open. The answer that follows must not write
    // it back, but the order it reports does exist on the back-end, so its id is recorded all the
    // same. Without that, a later look-up could take ORD-1 for an equal order that never arrived.
    outbox->Discard(entries[0].id);
    http->Answer(1, 200, R"({"status":"success","message":"OK","data":{"id_order":"ORD-1"}})");
    Frames(3);
    EXPECT_FALSE(OpenStore()->Get(entries[0].id)) << "a late answer does not bring it back";
    EXPECT_TRUE(OpenStore()->WasDelivered(OutboxKind::Order, "ORD-1"))
        << "nor is its order taken for another";
    ASSERT_EQ(http->sent.size(), 3u) << "\"Kirim sekarang\" goes right after";
    EXPECT_EQ(http->sent[2].Field("id_outlet"), "OUT-8");
}

TEST_F(OutboxTest, ASecondOutboxStaysIdleSoNothingIsSentTwice) {
    QueueFromForm(TwoLineOrder());
    http->Fail(0, "Could not resolve host", HttpFailure::NoConnection);
    Frames(3);
    // As a start-up screen loaded again would bring its services again.
    auto& again = engine::GameObject::Create("Services");
    again.AddComponent<UWRHandler>();
    again.AddComponent<Outbox>();
    Frames();
    EXPECT_EQ(Outbox::Instance(), outbox);
    // Passes the 5 s wait once. Two active outboxes would each retry the same stored entry, giving
    // three requests instead of two.
    Run(6);
    EXPECT_EQ(http->sent.size(), 2u) << "one retry, from one outbox";
}

}  // namespace
}  // namespace outbox_test
