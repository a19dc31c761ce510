// The fault proxy in front of the real back-end, driven with plain HTTP calls: what passes is the back-end's
// own answer, form-encoded and multipart bodies and the credential reach it intact, a fault after processing
// leaves the write stored while the client gets no usable answer, a held answer comes only when released,
// down means refused until it is up again on the same port, and stripping takes out client_request_id and
// nothing else.

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include "fixtures/BackEndRows.h"
#include "fixtures/SampleForms.h"
#include "fixtures/SuiteServer.h"
#include "robustness/FaultProxy.h"

namespace robustness_test {
namespace {

using namespace std::chrono_literals;
using server_tests::Fields;
using server_tests::HttpResult;
using server_tests::HttpsClient;
using server_tests::With;
using server_tests::Without;

namespace fs = std::filesystem;

// The path as HttpsClient.Call takes it; in the proxy's plans and records the same operation is
// "/api/order/send_pesanan".
constexpr const char* kOrder = "order/send_pesanan";
// 3004 bytes, the first four outside ASCII, and large enough that losing the photo stands out in
// the size checks.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(3000, '\x42');

// One piece of PRD-001 for OTL-0001, the id in the middle of the form.
Fields Order(const std::string& id) {
    // With fields on both sides of the id, stripping has to join the neighbours with exactly one
    // "&".
    return {{"id_outlet", "OTL-0001"},
            {"client_request_id", id},
            {"sales", "sales1"},
            {"product", R"([{"kode_product":"PRD-001","id_kode_outlet":"1","qty":1}])"}};
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a comparison
// with the photo fails.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each test gets a new proxy, with empty records and no plan, in front of a back-end the whole
// suite shares. Orders therefore pile up from test to test, and the tests compare counts before
// and after a call instead of expecting fixed totals.
class FaultProxyTest : public testing_support::SuiteServer<> {
protected:
    // The proxy has to be listening before proxied_ is made, because its URL carries the port the
    // proxy got. The proxy speaks plain HTTP, so only direct_ and the proxy itself are given the
    // CA file. A failed assertion here keeps the test body from running.
    void SetUp() override {
        SuiteServer::SetUp();
        proxy_ = std::make_unique<FaultProxy>(server_->baseUrl(), server_->caFile());
        ASSERT_TRUE(proxy_->ok());
        direct_ = std::make_unique<HttpsClient>(server_->baseUrl(), server_->caFile(), server_->Credential());
        proxied_ = std::make_unique<HttpsClient>(proxy_->baseUrl(), "", server_->Credential());
    }

    // An id no other write to the suite's one back-end has.
    static std::string Id() {
        // Static, so it counts on across tests: an id used twice would be answered as a repeat and
        // store nothing.
        static int next = 0;
        return "proxy-test-" + std::to_string(++next);
    }

    // Reads the back-end's database file directly, so what was stored is checked apart from what
    // any HTTP answer claims. `parameter` fills the "?" of the query.
    std::vector<std::vector<std::string>> Rows(const std::string& sql, const std::string& parameter = {}) {
        e2e_test::BackEndRows rows(fs::path(server_->dataDirectory()) / "server.db");
        return rows.Select(sql, parameter);
    }
    // COUNT(*) gives one row even when nothing matches, so [0][0] exists.
    size_t OrdersOfTheOutlet() {
        return std::stoul(
            Rows("SELECT COUNT(*) FROM sales_order o JOIN outlet t ON t.id = o.outlet_id "
                 "WHERE t.id_outlet = 'OTL-0001'")[0][0]);
    }
    // Newest by row id, that is by order of insertion; empty when there are no orders.
    std::string NewestOrder() {
        auto rows = Rows("SELECT id_order FROM sales_order ORDER BY id DESC LIMIT 1");
        return rows.empty() ? "" : rows[0][0];
    }

    std::unique_ptr<FaultProxy> proxy_;
    std::unique_ptr<HttpsClient> direct_;
    std::unique_ptr<HttpsClient> proxied_;
};

TEST_F(FaultProxyTest, WhatPassesIsTheBackEndsOwnAnswer) {
    struct Read {
        const char* name;
        const char* operation;
        Fields fields;
        std::string credential;
    };
    // Two of the three are answers a client would treat as errors; the proxy has to hand those on
    // as faithfully as a list.
    const Read reads[] = {
        {"a list",
         "List_depo/getListDepoAndProductBySales",
         {{"user_id", "sales1"}, {"id_outlet", "OTL-0001"}},
         server_->Credential()},
        {"a refusal of the back-end's own",
         "order/send_pesanan",
         {{"id_outlet", "OTL-0001"}},
         server_->Credential()},
        {"a wrong credential", "order/getAllList", {{"sales", "sales1"}}, "sales-app:wrong"},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.name);
        // Clients of their own, since the credential differs from read to read; it must reach the
        // back-end through the proxy for the answers to match.
        HttpResult direct = HttpsClient(server_->baseUrl(), server_->caFile(), read.credential)
                                .Call(read.operation, read.fields);
        HttpResult proxied =
            HttpsClient(proxy_->baseUrl(), "", read.credential).Call(read.operation, read.fields);
        ASSERT_EQ(proxied.curlCode, 0) << proxied.error;
        EXPECT_EQ(proxied.status, direct.status);
        EXPECT_EQ(proxied.body, direct.body);
        // Two empty bodies would be equal too, so this makes sure there was something to compare.
        EXPECT_FALSE(direct.body.empty());
    }

    // A write through the proxy and its repeat sent directly: the back-end answers a repeat with the first
    // answer verbatim, so both bodies are the back-end's.
    size_t before = OrdersOfTheOutlet();
    // Id() is called once and the form reused, so that the direct call further down is a true
    // repeat.
    const Fields order = Order(Id());
    HttpResult sent = proxied_->Call(kOrder, order);
    ASSERT_EQ(sent.status, 200) << sent.error;
    EXPECT_EQ(sent.Parsed()["status"], "success") << sent.body;
    EXPECT_EQ(direct_->Call(kOrder, order).body, sent.body);
    // One more, not two: the direct repeat stored nothing.
    EXPECT_EQ(OrdersOfTheOutlet(), before + 1);

    // Multipart with a photo: every byte of the photo arrives.
    Fields outlet = With(server_tests::NewOutlet(), "client_request_id", Id());
    HttpResult registered =
        proxied_->CallMultipart("outlet/add", outlet, {{"foto_outlet", "toko.jpg", kJpeg}});
    ASSERT_EQ(registered.Parsed()["status"], "success") << registered.body;
    const std::string idOutlet = registered.Parsed()["data"]["id_outlet"];
    auto stored = Rows("SELECT nama_outlet, file_path_photo, file_name_photo FROM outlet WHERE id_outlet = ?",
                       idOutlet);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][0], "Toko Baru Jaya");
    // The row holds the photo's directory, relative to the data directory, and its file name; the
    // file must equal the 3004 bytes sent.
    EXPECT_EQ(ReadFile(fs::path(server_->dataDirectory()) / stored[0][1] / stored[0][2]), kJpeg);
    EXPECT_EQ(direct_->CallMultipart("outlet/add", outlet, {{"foto_outlet", "toko.jpg", kJpeg}}).body,
              registered.body);

    auto forwarded = proxy_->Forwarded();
    // The three reads, the order and the outlet make 5. The direct calls never touch the proxy and
    // do not count.
    ASSERT_EQ(forwarded.size(), std::size(reads) + 2);
    EXPECT_EQ(forwarded.back().request.target, "/api/outlet/add");
    EXPECT_EQ(forwarded.back().body, registered.body);
}

TEST_F(FaultProxyTest, AFaultAfterProcessingLeavesTheWriteStoredAndTheClientWithoutItsAnswer) {
    struct Case {
        const char* name;
        ProxyFault fault;
        std::function<void(const HttpResult&)> seen;  // what the client gets
        // Whether the back-end got, and so stored, the faulted write.
        bool stored = true;
    };
    // For faults where the HTTP exchange itself completes: curl reports no error, and only the
    // body shows that this is not the back-end's JSON object.
    const auto notTheAnswer = [](const HttpResult& result) {
        EXPECT_EQ(result.curlCode, 0) << result.error;
        EXPECT_FALSE(result.Parsed().is_object()) << result.body;
    };
    const Case cases[] = {
        {"cut halfway through the body", ProxyFault::After(ProxyFault::Kind::CutMidBody),
         [](const HttpResult& result) {
             // The head announces the full length but the connection closes early, which curl
             // reports as a partial file.
             EXPECT_EQ(result.curlCode, CURLE_PARTIAL_FILE) << result.error;
             // The prefix has 19 characters and the client gets the first half of the body,
             // rounded up, so this needs an answer of at least 37 bytes. It shows that a client
             // may read "success" in an answer that never finished.
             EXPECT_TRUE(result.body.starts_with(R"({"status":"success")")) << result.body;
         }},
        {"500", ProxyFault::After(ProxyFault::Kind::Error500),
         [&](const HttpResult& result) {
             EXPECT_EQ(result.status, 500);
             notTheAnswer(result);
         }},
        {"a login page", ProxyFault::After(ProxyFault::Kind::LoginPage),
         [&](const HttpResult& result) {
             EXPECT_EQ(result.status, 200);
             EXPECT_TRUE(result.body.starts_with("<!DOCTYPE html>")) << result.body;
             notTheAnswer(result);
         }},
        {"garbage", ProxyFault::After(ProxyFault::Kind::Garbage),
         [&](const HttpResult& result) {
             EXPECT_EQ(result.status, 200);
             notTheAnswer(result);
         }},
        {"a captive portal, which forwards nothing", ProxyFault::Portal(),
         [&](const HttpResult& result) {
             EXPECT_EQ(result.status, 200);
             notTheAnswer(result);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = Id();
        // The fault is good for one request, so the repeat below passes without a new plan.
        proxy_->SetPlan(FaultProxy::At("/api/order/send_pesanan", c.fault));
        size_t before = OrdersOfTheOutlet();
        // The proxy's records grow over all the cases, so this too is compared as a difference.
        size_t forwardedBefore = proxy_->ForwardedAt("/api/order/").size();
        c.seen(proxied_->Call(kOrder, Order(id)));
        // With a count of 7 before, a fault after processing gives 8 and the captive portal still
        // 7.
        EXPECT_EQ(OrdersOfTheOutlet(), before + (c.stored ? 1 : 0));
        EXPECT_EQ(proxy_->ForwardedAt("/api/order/").size(), forwardedBefore + (c.stored ? 1 : 0));

        // The same write again, now passed on: the back-end names the order it stored the first time.
        HttpResult again = proxied_->Call(kOrder, Order(id));
        ASSERT_EQ(again.Parsed()["status"], "success") << again.body;
        EXPECT_EQ(again.Parsed()["data"]["id_order"], NewestOrder());
        // The same total for every case: after a stored write the repeat adds nothing, and after
        // the portal the repeat is the first write the back-end sees.
        EXPECT_EQ(OrdersOfTheOutlet(), before + 1);
    }
}

TEST_F(FaultProxyTest, AHeldAnswerComesOnlyWhenReleased) {
    proxy_->SetPlan(FaultProxy::At("/api/order/send_pesanan", ProxyFault::After(ProxyFault::Kind::Hold)));
    size_t before = OrdersOfTheOutlet();
    // The call blocks until the answer is released, so it runs on a thread of its own. Should an
    // assertion below end the test early, the future's destructor still waits for the call to
    // finish.
    auto sending = std::async(std::launch::async, [&] { return proxied_->Call(kOrder, Order(Id())); });
    // Waits at most 1000 times 5 ms, about 5 s, for the answer to be held.
    for (int i = 0; i < 1000 && proxy_->Held() == 0; ++i) std::this_thread::sleep_for(5ms);
    ASSERT_EQ(proxy_->Held(), 1u);
    EXPECT_EQ(OrdersOfTheOutlet(), before + 1) << "processed before it is held";
    // Still no answer after a further 200 ms, so it really is held back.
    EXPECT_EQ(sending.wait_for(200ms), std::future_status::timeout);

    proxy_->ReleaseHeld();
    // 10 s is far below the 90 s after which the proxy lets go by itself, so an answer in this
    // time is due to the release.
    ASSERT_EQ(sending.wait_for(10s), std::future_status::ready);
    HttpResult result = sending.get();
    EXPECT_EQ(result.status, 200) << result.error;
    EXPECT_EQ(result.body, proxy_->ForwardedAt("/api/order/").back().body);
    // The proxy lowers the count before it sends the answer, so it is already 0 once the client
    // has the result.
    EXPECT_EQ(proxy_->Held(), 0u);
}

TEST_F(FaultProxyTest, DownRefusesConnectionsUntilItIsUpAgainOnTheSamePort) {
    const std::string url = proxy_->baseUrl();
    proxy_->GoDown();
    HttpResult refused = proxied_->Call("order/getAllList", {{"sales", "sales1"}});
    // Refused while connecting, as with a server that is not running, rather than accepted and
    // then dropped.
    EXPECT_EQ(refused.curlCode, CURLE_COULDNT_CONNECT) << refused.error;
    EXPECT_TRUE(proxy_->Received().empty());

    ASSERT_TRUE(proxy_->ComeUp());
    EXPECT_EQ(proxy_->baseUrl(), url);
    // The same client as before, built with the old URL; it gets through only because the port is
    // unchanged.
    HttpResult answered = proxied_->Call("order/getAllList", {{"sales", "sales1"}});
    EXPECT_EQ(answered.status, 200) << answered.error;
    // Only the second call arrived; the refused one left no record.
    EXPECT_EQ(proxy_->Received().size(), 1u);
}

TEST_F(FaultProxyTest, StrippingTakesOutTheRequestIdAndNothingElse) {
    proxy_->StripRequestId(true);

    // Form-encoded: the body that goes on is the form without the field, and the back-end, seeing no id,
    // stores a repeat as a new order.
    const Fields order = Order(Id());
    HttpResult first = proxied_->Call(kOrder, order);
    // The same form with the same id. Unstripped, it would be answered with the first order's id.
    HttpResult second = proxied_->Call(kOrder, order);
    ASSERT_EQ(first.Parsed()["status"], "success") << first.body;
    ASSERT_EQ(second.Parsed()["status"], "success") << second.body;
    EXPECT_NE(first.Parsed()["data"]["id_order"], second.Parsed()["data"]["id_order"]);
    auto forwarded = proxy_->ForwardedAt("/api/order/");
    ASSERT_EQ(forwarded.size(), 2u);
    // Received() keeps the body with the id, since stripping works on a copy made for the
    // back-end.
    EXPECT_EQ(proxy_->Received().back().body, HttpsClient::Encode(order));
    // Compared with a fresh encoding of the shorter form, so a stray "&" or a changed escape would
    // show.
    EXPECT_EQ(forwarded.back().request.body, HttpsClient::Encode(Without(order, "client_request_id")));

    // Multipart: every other part, the photo too, arrives whole.
    Fields outlet = With(server_tests::NewOutlet(), "client_request_id", Id());
    std::vector<std::string> ids;
    // Registered twice with one id: two different outlets show that the id never reached the
    // back-end.
    for (int i = 0; i < 2; ++i) {
        HttpResult registered =
            proxied_->CallMultipart("outlet/add", outlet, {{"foto_outlet", "toko.jpg", kJpeg}});
        ASSERT_EQ(registered.Parsed()["status"], "success") << registered.body;
        ids.push_back(registered.Parsed()["data"]["id_outlet"]);
    }
    EXPECT_NE(ids[0], ids[1]);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        auto stored = Rows(
            "SELECT nama_outlet, no_telp, kota, lat, long, file_path_photo, file_name_photo "
            "FROM outlet WHERE id_outlet = ?",
            id);
        ASSERT_EQ(stored.size(), 1u);
        // Joined into one string, so a failure shows all five fields at once. The phone number's
        // plus sign and spaces would show any damage to the text parts.
        EXPECT_EQ(
            stored[0][0] + "|" + stored[0][1] + "|" + stored[0][2] + "|" + stored[0][3] + "|" + stored[0][4],
            "Toko Baru Jaya|+62 812-3456-7890|KOTA BANDUNG|-6.8865|107.6135");
        EXPECT_EQ(ReadFile(fs::path(server_->dataDirectory()) / stored[0][5] / stored[0][6]), kJpeg);
    }
    // Calls run one after another here, so the last entries of both lists are the same request,
    // before and after stripping.
    const ReceivedRequest received = proxy_->Received().back();
    const ReceivedRequest sent = proxy_->Forwarded().back().request;
    EXPECT_NE(received.body.find("name=\"client_request_id\""), std::string::npos);
    EXPECT_EQ(sent.body.find("client_request_id"), std::string::npos);
    // The header names the boundary, so it has to stay as it was for the remaining parts to be
    // found.
    EXPECT_EQ(sent.Header("Content-Type"), received.Header("Content-Type"));
    EXPECT_LT(sent.body.size(), received.body.size());
    // The missing part, with its delimiter and headers, takes up fewer than 200 bytes; losing the
    // photo as well would cost over 3000.
    EXPECT_GT(sent.body.size() + 200, received.body.size()) << "only one small part is gone";
}

}  // namespace
}  // namespace robustness_test
