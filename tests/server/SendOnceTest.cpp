// Writes sent with a client_request_id happen once: a repeat gets the first answer byte for byte and stores
// nothing, also when the repeats arrive together or after a restart; an id used by another user or for
// another operation, a malformed id and a refused write are told apart. Each case runs for every write
// operation the app sends this way.

#include <filesystem>
#include <thread>

#include "ServerFixture.h"
#include "fixtures/SampleForms.h"

namespace server_tests {
namespace {

namespace fs = std::filesystem;

// Writes() describes three operations as data, and most cases loop over them: Count() takes a
// picture of the stored rows, stock and photos, SendWithId() sends a request, and OneMore() works
// out the picture that one accepted write must leave. Comparing the two pictures shows whether a
// repeat stored anything, while comparing bodies shows whether it got the first answer. The
// operations of one test share a server, so each loop takes its own starting count and Id() keeps
// their ids apart. The restart case points client_ at a second server over the same data
// directory.
constexpr const char* kId = "3f2b8c1e-9d4a-4f6e-8a1b-2c3d4e5f6a7b";
constexpr const char* kOtherId = "0c9d5e4f-1a2b-4c3d-9e8f-7a6b5c4d3e2f";
// Compared as part of a whole JSON answer, so the wording has to match the server's exactly.
constexpr const char* kTaken = "client_request_id sudah dipakai untuk permintaan lain";

// One write operation: a valid request, one that the database refuses, and the field that names the user
// with another known user for it.
struct Write {
    const char* name;  // for the ids of the tests, which must differ between the operations
    const char* operation;
    // Holds no client_request_id; the tests add one with With(), or leave it out to send a plain
    // write.
    Fields fields;
    // Well formed, but with one value that cannot be stored: 1000 pieces, category 99 or order
    // ORD-9999.
    Fields refused;
    const char* userField;
    const char* otherUser;
    bool withPhoto = false;
};

// Only the first four bytes look like a JPEG; the rest is filler, 3004 bytes in all, with no
// picture that could be decoded.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(3000, '\x42');

// The order is part of the contract: AnswersNameWhatWasStored takes the entries by index, 0 for
// the order, 1 for the outlet and 2 for the track. The quantity 3 in the valid order is repeated
// in OneMore(), so the two change together.
std::vector<Write> Writes() {
    Fields outlet = NewOutlet();
    Fields unknownCategory = With(outlet, "id_kode_outlet", "99");
    Fields track = {{"username", "sales1"},
                    {"log", "<gpx version=\"1.1\"><trk><trkseg/></trk></gpx>"},
                    {"start_date", "2026-12-01 09:30:00"},
                    {"end_date", "2026-12-01 10:05:00"},
                    {"id_order", "ORD-0001"}};
    Fields unknownOrder = With(track, "id_order", "ORD-9999");
    return {
        {"order",
         "order/send_pesanan",
         {{"id_outlet", "OTL-0001"},
          {"sales", "sales1"},
          {"product", R"([{"kode_product":"PRD-004","id_kode_outlet":"1","qty":3}])"}},
         {{"id_outlet", "OTL-0001"},
          {"sales", "sales1"},
          {"product", R"([{"kode_product":"PRD-004","id_kode_outlet":"1","qty":1000}])"}},
         "sales",
         "sales2"},
        {"outlet", "outlet/add", outlet, unknownCategory, "id_user", "sales1", true},
        {"track", "Track/send", track, unknownOrder, "username", "sales2"},
    };
}

// An id of `write`'s own, with the shape the app gives its ids.
std::string Id(const Write& write, const std::string& tag) {
    // For the order and the tag "repeat" this gives "repeat-order-9d4a-4f6e-8a1b-2c3d4e5f6a7b", 40
    // characters and so below the limit of 64.
    return tag + "-" + write.name + "-9d4a-4f6e-8a1b-2c3d4e5f6a7b";
}

class SendOnceTest : public ServerFixture {
protected:
    // Sends the fields as they are, with or without an id. An operation with a photo goes out as
    // multipart, so the id then travels as a form part next to the file.
    HttpResult Send(const Write& write, const Fields& fields) const {
        if (!write.withPhoto) return client_->Call(write.operation, fields);
        return client_->CallMultipart(write.operation, fields, {{"foto_outlet", "toko.jpg", kJpeg}});
    }
    HttpResult SendWithId(const Write& write, const std::string& id) const {
        return Send(write, With(write.fields, "client_request_id", id));
    }

    // What the operation has stored so far, seen through the list operations and the upload folder.
    struct Stored {
        size_t rows = 0;
        int stock = 0;  // of the ordered product
        size_t photos = 0;
        // Compares all three members, so a write that changes something besides its own rows fails
        // too.
        bool operator==(const Stored&) const = default;
    };
    // Rows are counted for the operation of `write`, but stock and photos for every operation,
    // which catches a track or an outlet that touches the stock.
    Stored Count(const Write& write) const {
        Stored stored;
        const std::string operation = write.operation;
        if (operation == "order/send_pesanan") {
            // The list is asked for per user, so both are added up; an order stored under the
            // other user by mistake still shows in the sum.
            for (const char* sales : {"sales1", "sales2"})
                stored.rows += client_->Envelope("order/getAllList", {{"sales", sales}})["data"].size();
        } else if (operation == "outlet/add") {
            stored.rows = client_->Envelope("Outlet/getAllList")["data"].size();
        } else {
            stored.rows = client_->Envelope("Track/getAllList")["data"].size();
        }
        // The lookup is in a map returned by value, and a product missing from it counts as 0.
        stored.stock = StockFor("OTL-0001")["PRD-004"];
        // Before the first photo the folder may not exist. The error code then ends the loop at
        // once with a count of 0 instead of an exception.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(server_.dataDirectory() + "/uploads/outlets", ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            stored.photos += it->is_regular_file();
        return stored;
    }
    // `before` with one more write of `write`.
    static Stored OneMore(const Write& write, Stored before) {
        ++before.rows;
        // The 3 is the quantity of the valid order in Writes(): a stock of 40 becomes 37 after one
        // write and 34 after two.
        if (std::string(write.operation) == "order/send_pesanan") before.stock -= 3;
        if (write.withPhoto) ++before.photos;
        return before;
    }
};

std::string Status(const HttpResult& result) {
    Json answer = result.Parsed();
    // Falls back to the raw body, so a failed comparison prints what the server really sent.
    return answer.is_object() && answer.contains("status") ? answer["status"].get<std::string>()
                                                           : result.body;
}
std::string Message(const HttpResult& result) {
    Json answer = result.Parsed();
    // Indexing a missing key yields null, which is not a string, so an answer without a message
    // gives an empty text.
    return answer.is_object() && answer["message"].is_string() ? answer["message"].get<std::string>() : "";
}

TEST_F(SendOnceTest, RepeatGetsTheFirstAnswerAndStoresNothing) {
    for (const Write& write : Writes()) {
        SCOPED_TRACE(write.operation);
        Stored before = Count(write);
        HttpResult first = SendWithId(write, Id(write, "repeat"));
        ASSERT_EQ(first.status, 200) << first.error;
        ASSERT_EQ(Status(first), "success") << first.body;
        for (int repeat = 0; repeat < 2; ++repeat) {
            HttpResult again = SendWithId(write, Id(write, "repeat"));
            EXPECT_EQ(again.status, 200);
            // Bodies are compared as text, not as parsed JSON, so a change in key order or spacing
            // also fails.
            EXPECT_EQ(again.body, first.body);
        }
        Stored once = OneMore(write, before);
        EXPECT_EQ(Count(write), once);

        // Another id is another write, with an answer of its own.
        HttpResult second = SendWithId(write, Id(write, "another"));
        ASSERT_EQ(Status(second), "success") << second.body;
        // The data names the new row, so equal data would mean that the second id was given the
        // first write's answer.
        EXPECT_NE(second.Parsed()["data"], first.Parsed()["data"]);
        EXPECT_EQ(Count(write), OneMore(write, once));
    }
}

TEST_F(SendOnceTest, AnswersNameWhatWasStored) {
    auto writes = Writes();
    Json order = SendWithId(writes[0], kId).Parsed();
    // The numbers rest on a fresh server with its three demo orders, so this must be the first
    // order sent in the test.
    EXPECT_EQ(order, (Json{{"status", "success"},
                           {"message", "Pesanan ORD-0004 berhasil dikirim"},
                           {"data", {{"id_order", "ORD-0004"}}}}));
    Json outlet = SendWithId(writes[1], kOtherId).Parsed();
    EXPECT_EQ(outlet["status"], "success");
    EXPECT_EQ(outlet["message"], "Outlet OTL-0006 registered");
    EXPECT_EQ(outlet["data"]["id_outlet"], "OTL-0006");
    EXPECT_EQ(outlet["data"]["file_path_photo"], "uploads/outlets/OTL-0006");
    // A short id is accepted as well; it need not have the shape that Id() produces.
    Json track = SendWithId(writes[2], "track-1").Parsed();
    EXPECT_EQ(track, (Json{{"status", "success"}, {"message", "Track saved"}, {"data", {{"id_track", 1}}}}));
    // Sent without an id, the same fields are a new write and get the next number.
    Json next = client_->Envelope("Track/send", writes[2].fields);
    EXPECT_EQ(next["data"], (Json{{"id_track", 2}}));
}

TEST_F(SendOnceTest, RepeatOfAnOrderThatTookTheLastPiecesStillGetsItsAnswer) {
    // Ordering all that is left brings the stock to 0, so a repeat handled as a new order would be
    // refused. The stored answer has to be found before the stock is checked.
    int left = StockFor("OTL-0001")["PRD-005"];
    ASSERT_GT(left, 0);
    Fields order = {{"id_outlet", "OTL-0001"},
                    {"sales", "sales1"},
                    {"product", Json::array({{{"kode_product", "PRD-005"}, {"qty", left}}}).dump()},
                    {"client_request_id", kId}};
    HttpResult first = client_->Call("order/send_pesanan", order);
    ASSERT_EQ(Status(first), "success") << first.body;
    EXPECT_EQ(client_->Call("order/send_pesanan", order).body, first.body);  // not "not enough stock"
    EXPECT_EQ(StockFor("OTL-0001")["PRD-005"], 0);
}

TEST_F(SendOnceTest, IdOfAnotherUserOrOperationIsRefused) {
    auto writes = Writes();
    for (size_t i = 0; i < writes.size(); ++i) {
        const Write& write = writes[i];
        // Wraps around: order is paired with outlet, outlet with track and track with order. In
        // the last pair both requests come from sales1, so only the operation differs there.
        const Write& another = writes[(i + 1) % writes.size()];
        SCOPED_TRACE(write.operation);
        std::string id = Id(write, "taken");
        HttpResult first = SendWithId(write, id);
        ASSERT_EQ(Status(first), "success") << first.body;
        Stored stored = Count(write);
        Stored storedByAnother = Count(another);

        // The inner With() replaces the user and the outer one adds the id, so nothing else
        // differs from the first request.
        HttpResult otherUser =
            Send(write, With(With(write.fields, write.userField, write.otherUser), "client_request_id", id));
        EXPECT_EQ(otherUser.status, 200);
        EXPECT_EQ(otherUser.Parsed(), (Json{{"status", "failed"}, {"message", kTaken}}));
        HttpResult otherOperation = SendWithId(another, id);
        EXPECT_EQ(otherOperation.Parsed(), (Json{{"status", "failed"}, {"message", kTaken}}));
        EXPECT_EQ(Count(write), stored);
        EXPECT_EQ(Count(another), storedByAnother);

        EXPECT_EQ(SendWithId(write, id).body, first.body);  // the owner still gets its answer
    }
}

TEST_F(SendOnceTest, MalformedIdIsRefusedAndBlankIdIsNone) {
    for (const Write& write : Writes()) {
        SCOPED_TRACE(write.operation);
        Stored before = Count(write);
        // The first id is one character over the limit; the others hold a blank, an underscore,
        // punctuation or letters outside ASCII.
        for (const std::string& bad :
             {std::string(65, 'a'), std::string("3f2b 8c1e"), std::string("3f2b_8c1e"),
              std::string("id;DROP TABLE outlet"), std::string("../x"), std::string("\xC3\xA9t\xC3\xA9")}) {
            HttpResult refused = SendWithId(write, bad);
            EXPECT_EQ(Status(refused), "failed") << bad;
            EXPECT_NE(Message(refused).find("client_request_id tidak valid"), std::string::npos)
                << refused.body;
        }
        EXPECT_EQ(Count(write), before);

        // Without an id, and with only blanks for one, every request is a write of its own, as it always was.
        Stored stored = before;
        // Four requests, four writes: the first two are identical and must still both be stored.
        for (const Fields& fields :
             {write.fields, write.fields, With(write.fields, "client_request_id", " \t"),
              With(write.fields, "client_request_id", "")}) {
            HttpResult sent = Send(write, fields);
            EXPECT_EQ(Status(sent), "success") << sent.body;
            stored = OneMore(write, stored);
        }
        EXPECT_EQ(Count(write), stored);

        // The longest id is fine, and blanks around an id are not part of it.
        std::string longest = Id(write, "longest");
        // Fills up to exactly 64 characters: the order's id has 41 here and gets 23 more.
        longest += std::string(64 - longest.size(), 'F');
        // With the blanks this is 67 characters, so it passes only if they are removed before the
        // length is checked.
        HttpResult padded = SendWithId(write, "  " + longest + "\n");
        ASSERT_EQ(Status(padded), "success") << padded.body;
        EXPECT_EQ(SendWithId(write, longest).body, padded.body);
        EXPECT_EQ(Count(write), OneMore(write, stored));
    }
}

TEST_F(SendOnceTest, RefusedWriteLeavesTheIdFree) {
    for (const Write& write : Writes()) {
        SCOPED_TRACE(write.operation);
        Stored before = Count(write);
        std::string id = Id(write, "refused");
        HttpResult refused = Send(write, With(write.refused, "client_request_id", id));
        ASSERT_EQ(Status(refused), "failed") << refused.body;
        EXPECT_EQ(Count(write), before);
        // The same refused request again must not turn into a success or a complaint about the id.
        EXPECT_EQ(Send(write, With(write.refused, "client_request_id", id)).body, refused.body);

        // The same id now comes with different fields, which works only if the refusal did not tie
        // the id to the first request.
        HttpResult corrected = SendWithId(write, id);
        ASSERT_EQ(Status(corrected), "success") << corrected.body;
        EXPECT_EQ(SendWithId(write, id).body, corrected.body);
        EXPECT_EQ(Count(write), OneMore(write, before));
    }
}

TEST_F(SendOnceTest, ConcurrentRepeatsStoreOneWrite) {
    for (const Write& write : Writes()) {
        SCOPED_TRACE(write.operation);
        Stored before = Count(write);
        std::string id = Id(write, "together");
        // Sized before the threads start: each one writes its own element and the vector never
        // grows, so no lock is needed.
        std::vector<HttpResult> answers(8);
        {
            // The jthreads join when this block ends, so all the answers are complete before they
            // are read below.
            std::vector<std::jthread> threads;
            for (HttpResult& answer : answers)
                threads.emplace_back([&, id] { answer = SendWithId(write, id); });
        }
        ASSERT_EQ(Status(answers[0]), "success") << answers[0].body;
        // Whichever request was stored first, the other seven must carry its answer.
        for (const HttpResult& answer : answers) EXPECT_EQ(answer.body, answers[0].body);
        EXPECT_EQ(Count(write), OneMore(write, before));
    }
}

TEST_F(SendOnceTest, RepeatAfterARestartGetsTheFirstAnswer) {
    auto writes = Writes();
    std::vector<HttpResult> first;
    for (const Write& write : writes) first.push_back(SendWithId(write, Id(write, "restart")));
    std::vector<Stored> stored;
    // Counted in a second loop, after all the writes: the order changes the stock and the outlet
    // the photos, and both are part of every count.
    for (const Write& write : writes) stored.push_back(Count(write));
    // The first server has to be gone before another one opens its data directory.
    ASSERT_EQ(server_.Terminate(), std::optional<int>(0)) << ServerLog();

    ServerProcess again(server_.dataDirectory());
    again.AddArguments({"--allow-tokenless"});
    ASSERT_EQ(again.Start(), "");
    // Send() and Count() go through client_, so it must be replaced before either is used again.
    // Count() still finds the photos through server_, whose directory is the same.
    client_ = std::make_unique<HttpsClient>(again.baseUrl(), again.caFile(), again.Credential());
    for (size_t i = 0; i < writes.size(); ++i) {
        SCOPED_TRACE(writes[i].operation);
        EXPECT_EQ(Status(first[i]), "success") << first[i].body;
        EXPECT_EQ(SendWithId(writes[i], Id(writes[i], "restart")).body, first[i].body);
        EXPECT_EQ(Count(writes[i]), stored[i]);
    }
    EXPECT_EQ(again.Terminate(), std::optional<int>(0));
}

}  // namespace
}  // namespace server_tests
