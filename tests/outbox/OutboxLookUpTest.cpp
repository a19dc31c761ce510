// Looking a write up before it is sent again: which listed order, outlet or track counts as the write, and
// what the outbox does when it is found, when it is not, and when the look-up itself fails.

#include <gtest/gtest.h>

#include <ctime>
#include <set>

#include "fixtures/OutboxFixture.h"
#include "outbox/OutboxLookUp.h"

namespace outbox_test {
namespace {

using platform::HttpFailure;
using Kind = OutboxLookUp::Result::Kind;

// A device time as the back-end writes it: local time, "yyyy-MM-dd HH:mm:ss".
std::string BackEndTime(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // The text comes out in the zone of the machine running the test, so a listed time has to be
    // read back as local time too. The round trip at the end of the first test holds the two
    // directions together.
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

HttpAnswer Listed(const std::string& data) {
    // `data` is spliced in as raw JSON, so the caller passes a complete array or object, such as
    // "[]" for an empty list.
    return HttpAnswer{true, R"({"status":"success","message":"","data":)" + data + "}", HttpFailure::None,
                      200};
}

std::string ListedOrder(const std::string& id, const std::string& outlet, int64_t createdAt,
                        const std::string& lines) {
    // `id` goes in without quotes while `outlet` gets them here. That lets a case list the id as
    // text, by passing "\"ORD-1\"", or as a bare number, by passing 77.
    return R"({"id_order":)" + id + R"(,"id_outlet":")" + outlet + R"(","created_at":")" +
           BackEndTime(createdAt) + R"(","sales":"sales1","product":)" + lines + "}";
}

class OutboxLookUpTest : public OutboxFixture {
protected:
    // A fixed moment, so that the cases can place their listed orders a known number of seconds
    // before or after the send.
    static constexpr int64_t kSentAt = 1767225600;
    static OutboxEntry SentOrder() {
        OutboxEntry entry = TwoLineOrder();
        // These entries never pass through Queue, so the user and the two times it would have
        // filled in are set by hand. Queueing is put 30 s before the first send to keep the two
        // times apart.
        entry.username = kUser;
        entry.createdAt = kSentAt - 30;
        entry.firstSentAt = kSentAt;
        return entry;
    }
};

TEST_F(OutboxLookUpTest, WhichListedWriteIsTakenForTheEntry) {
    // The same two lines, listed in the other order, quantities as numbers or as text.
    const std::string same = R"([{"kode_product":"PRD002","qty":"3"},{"kode_product":"PRD001","qty":1}])";
    OutboxEntry outlet;
    outlet.kind = OutboxKind::Outlet;
    outlet.username = kUser;
    outlet.fields = {{"nama_outlet", "Toko Maju"}, {"no_telp", "0812345"}, {"id_user", kUser}};
    OutboxEntry track;
    track.kind = OutboxKind::Track;
    // Only the user, the order and the start identify a track. The matching case below lists
    // another `log` and no `end_date`, and is still found.
    track.fields = {{"username", kUser},
                    {"log", "PGdweA=="},
                    {"start_date", "2026-01-01 08:00:00"},
                    {"end_date", "2026-01-01 09:00:00"},
                    {"id_order", "ORD-5"}};
    // `delivered` holds the ids already matched to other entries. `remoteId` is what the match
    // must report, and stays empty unless the kind is Found.
    struct Case {
        const char* name;
        OutboxEntry entry;
        HttpAnswer answer;
        std::set<std::string> delivered;
        Kind kind;
        std::string remoteId;
    };
    // The time cases fix the tolerance from both sides: an order listed 65 * 60 = 3900 s before
    // the send still counts, one listed 86400 s before does not. A narrower window would miss a
    // back-end whose clock runs behind and send the order twice; a wider one would take
    // yesterday's equal order for this one. NotFound and Failed must stay apart as well: an empty
    // list is an answer and lets the entry be sent again, whereas a broken, unreadable or refused
    // look-up says nothing about the write.
    const Case cases[] = {
        {"the order, made just after the send",
         SentOrder(),
         Listed("[" + ListedOrder("\"ORD-1\"", "OUT-7", kSentAt + 2, same) + "]"),
         {},
         Kind::Found,
         "ORD-1"},
        {"an id as a number; the back-end's clock an hour behind, in another time zone",
         SentOrder(),
         Listed("[" + ListedOrder("77", "OUT-7", kSentAt - 65 * 60, same) + "]"),
         {},
         Kind::Found,
         "77"},
        {"an equal order from before the send",
         SentOrder(),
         Listed("[" + ListedOrder("\"ORD-0\"", "OUT-7", kSentAt - 86400, same) + "]"),
         {},
         Kind::NotFound,
         ""},
        {"an equal order already matched to another entry, then the right one",
         SentOrder(),
         Listed("[" + ListedOrder("\"ORD-1\"", "OUT-7", kSentAt + 1, same) + "," +
                ListedOrder("\"ORD-2\"", "OUT-7", kSentAt + 2, same) + "]"),
         {"ORD-1"},
         Kind::Found,
         "ORD-2"},
        {"another outlet",
         SentOrder(),
         Listed("[" + ListedOrder("\"ORD-1\"", "OUT-8", kSentAt + 2, same) + "]"),
         {},
         Kind::NotFound,
         ""},
        {"another quantity",
         SentOrder(),
         Listed("[" +
                ListedOrder("\"ORD-1\"", "OUT-7", kSentAt + 2,
                            R"([{"kode_product":"PRD001","qty":1},{"kode_product":"PRD002","qty":2}])") +
                "]"),
         {},
         Kind::NotFound,
         ""},
        {"a line missing",
         SentOrder(),
         Listed("[" +
                ListedOrder("\"ORD-1\"", "OUT-7", kSentAt + 2, R"([{"kode_product":"PRD001","qty":1}])") +
                "]"),
         {},
         Kind::NotFound,
         ""},
        {"an empty list", SentOrder(), Listed("[]"), {}, Kind::NotFound, ""},
        {"the look-up failed on the way",
         SentOrder(),
         HttpAnswer{false, "Connection reset", HttpFailure::CutOff, 0},
         {},
         Kind::Failed,
         ""},
        {"the look-up answer is an HTML page",
         SentOrder(),
         HttpAnswer{true, "<html>busy</html>", HttpFailure::None, 200},
         {},
         Kind::Failed,
         ""},
        {"the look-up refused",
         SentOrder(),
         HttpAnswer{true, R"({"status":"failed","message":"x"})", HttpFailure::None, 200},
         {},
         Kind::Failed,
         ""},
        {"the outlet by name and phone",
         outlet,
         Listed(R"([{"id_outlet":"9","nama_outlet":"Toko Lain","no_telp":"0812345"},)"
                R"({"id_outlet":12,"nama_outlet":"Toko Maju","no_telp":"0812345"}])"),
         {},
         Kind::Found,
         "12"},
        {"the outlet already matched",
         outlet,
         Listed(R"([{"id_outlet":"12","nama_outlet":"Toko Maju","no_telp":"0812345"}])"),
         {"12"},
         Kind::NotFound,
         ""},
        {"an outlet with another phone",
         outlet,
         Listed(R"([{"id_outlet":"12","nama_outlet":"Toko Maju","no_telp":"0899"}])"),
         {},
         Kind::NotFound,
         ""},
        {"the track by user, order and start, with no id listed",
         track,
         Listed(R"([{"username":"sales1","id_order":"ORD-5","start_date":"2026-01-01 08:00:00","log":"x"}])"),
         {},
         Kind::Found,
         "sales1|ORD-5|2026-01-01 08:00:00"},
        {"a track of another start",
         track,
         Listed(R"([{"username":"sales1","id_order":"ORD-5","start_date":"2026-01-01 07:00:00"}])"),
         {},
         Kind::NotFound,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Match asks about used ids through a function, so a plain set can answer here without a
        // database. An id it reports as used is passed over and the search goes on, which is how
        // ORD-2 is found behind ORD-1.
        OutboxLookUp::Result found = OutboxLookUp::Match(
            c.entry, c.answer, [&](const std::string& id) { return c.delivered.count(id) > 0; });
        EXPECT_EQ(found.kind, c.kind);
        EXPECT_EQ(found.remoteId, c.remoteId);
    }
    // Where each kind is looked up, for its user.
    EXPECT_EQ(OutboxLookUp::Operation(SentOrder()), "order/getAllList");
    // The size is asserted before the element is read, since indexing an empty list would crash
    // the test instead of failing it.
    ASSERT_EQ(OutboxLookUp::Form(SentOrder()).fields().size(), 1u);
    EXPECT_EQ(OutboxLookUp::Form(SentOrder()).fields()[0].name, "sales");
    EXPECT_EQ(OutboxLookUp::Operation(outlet), "Outlet/getAllList");
    ASSERT_EQ(OutboxLookUp::Form(outlet).fields().size(), 1u);
    EXPECT_EQ(OutboxLookUp::Form(outlet).fields()[0].name, "id_user");
    EXPECT_EQ(OutboxLookUp::Form(outlet).fields()[0].value, kUser);
    // The track look-up sends no filter, so the list may hold other users' tracks and the match
    // has to compare the user itself. With no id listed, user, order and start joined by "|" serve
    // as the remote id.
    EXPECT_EQ(OutboxLookUp::Operation(track), "Track/getAllList");
    EXPECT_TRUE(OutboxLookUp::Form(track).fields().empty());

    EXPECT_EQ(OutboxLookUp::UnixSeconds(BackEndTime(kSentAt)), kSentAt);
    // A text that is no date gives -1 rather than some valid-looking time.
    EXPECT_EQ(OutboxLookUp::UnixSeconds("kemarin"), -1);
}

// Runs the look-up through the whole outbox: an uncertain order is first searched for on the
// back-end, and the result decides whether it is dropped, sent again or kept waiting.
class OutboxResendTest : public OutboxFixture {
protected:
    // An order whose answer was lost: the back-end may have it.
    void QueueAndLoseTheAnswer() {
        // Leaves the order as request 0 and its look-up as request 1, still unanswered, so each
        // test goes on by answering request 1. The 5.5 s run just passes the 5 s wait that follows
        // a first failure.
        QueueFromForm(TwoLineOrder());
        http->Fail(0, "Connection reset", HttpFailure::CutOff);
        Frames(3);
        ASSERT_EQ(outbox->Entries().at(0).state, OutboxState::Uncertain);
        Run(5.5);
        ASSERT_EQ(http->sent.size(), 2u);
        ASSERT_EQ(http->sent[1].request.url, Api("order/getAllList"));
        EXPECT_EQ(http->sent[1].Field("sales"), kUser);
    }
    // The same product text the queued order carried, so that a listed order built from it
    // matches.
    std::string Lines() const { return TwoLineOrder().Field("product"); }
};

TEST_F(OutboxResendTest, AnOrderFoundOnTheBackEndIsDeliveredWithoutASecondSend) {
    QueueAndLoseTheAnswer();
    // This order went through the real Queue, so the listing carries the present time and not the
    // fixed kSentAt.
    const int64_t now = std::time(nullptr);
    http->Answer(1, 200, Listed("[" + ListedOrder("\"ORD-41\"", "OUT-7", now, Lines()) + "]").text);
    Frames(3);
    EXPECT_EQ(outbox->Count(), 0u);
    Run(30);
    EXPECT_EQ(SentTo("order/send_pesanan").size(), 1u) << "never sent twice";
    EXPECT_TRUE(OpenStore()->WasDelivered(OutboxKind::Order, "ORD-41"));

    // The next equal order is not taken for that one.
    QueueFromForm(TwoLineOrder());
    // Requests 0 and 1 were the first order and its look-up. This order is request 2, its look-up
    // request 3, and the send after the failed match request 4, which makes three sends of the
    // operation in total.
    http->Fail(LastSent(), "Connection reset", HttpFailure::CutOff);
    Frames(3);
    Run(5.5);
    ASSERT_EQ(http->sent[LastSent()].request.url, Api("order/getAllList"));
    // The list still shows ORD-41 with equal lines and a fitting time. Only the remembered
    // delivery keeps it from being matched again, which would drop the second order unsent.
    http->Answer(LastSent(), 200, Listed("[" + ListedOrder("\"ORD-41\"", "OUT-7", now, Lines()) + "]").text);
    Frames(3);
    ASSERT_EQ(SentTo("order/send_pesanan").size(), 3u) << "not found, so sent again";
}

TEST_F(OutboxResendTest, AnOrderNotFoundIsSentAgainWithTheSameRequestId) {
    QueueAndLoseTheAnswer();
    http->Answer(1, 200, Listed("[]").text);
    Frames(3);
    // SentTo gives positions in `http->sent`, not the requests themselves: here 0 and 2, with the
    // look-up between them. The second send follows the look-up within a few frames, with no
    // further wait.
    auto sends = SentTo("order/send_pesanan");
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(http->sent[sends[1]].Field("client_request_id"),
              http->sent[sends[0]].Field("client_request_id"));
    http->Answer(sends[1], 200, R"({"status":"success","message":"OK","data":{"id_order":"ORD-42"}})");
    Frames(3);
    EXPECT_EQ(outbox->Count(), 0u);
}

TEST_F(OutboxResendTest, AFailedLookUpKeepsTheOrderUncertainAndWaits) {
    QueueAndLoseTheAnswer();
    // A failed look-up counts as an attempt like a failed send, so the count goes to 2 and the
    // next wait grows from 5 s to 10 s. The runs of 9 s and 1.5 s below check both sides of that
    // limit.
    http->Answer(1, 503, "");
    Frames(3);
    auto entries = outbox->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].state, OutboxState::Uncertain);
    EXPECT_EQ(entries[0].attempts, 2);
    Run(9);
    EXPECT_EQ(http->sent.size(), 2u) << "10 s after the second failure";
    Run(1.5);
    ASSERT_EQ(http->sent.size(), 3u);
    EXPECT_EQ(http->sent[2].request.url, Api("order/getAllList")) << "looked up again, never sent blind";
    // Even a failure that says nothing was sent keeps it Uncertain: the first attempt may have landed.
    http->Fail(2, "Could not resolve host", HttpFailure::NoConnection);
    Frames(3);
    EXPECT_EQ(outbox->Entries()[0].state, OutboxState::Uncertain);
}

}  // namespace
}  // namespace outbox_test
