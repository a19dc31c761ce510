// Orders: the list per sales user with lines and totals, and creation, which must lower the stock exactly
// when it succeeds and refuse every bad order without touching it, also under concurrent requests.

#include <atomic>
#include <thread>

#include "ServerFixture.h"

namespace server_tests {
namespace {

using OrderTest = ServerFixture;

// The "product" field: order lines as one JSON array text.
Json Line(const char* code, const char* category, Json qty) {
    // qty is a Json value rather than an int so that tests can send wrong types, such as the text
    // "2" or 1.5.
    return Json{{"kode_product", code}, {"id_kode_outlet", category}, {"qty", std::move(qty)}};
}
std::string Lines(const std::vector<Json>& lines) { return Json(lines).dump(); }

TEST_F(OrderTest, ListShowsTheOrdersOfOneSalesUserWithLines) {
    auto answer = client_->Envelope("order/getAllList", {{"sales", "sales1"}});
    ASSERT_TRUE(answer.is_object());
    EXPECT_EQ(answer["status"], "success");
    ASSERT_EQ(answer["data"].size(), 2u);
    for (auto& order : answer["data"]) EXPECT_EQ(order["sales"], "sales1");
    const auto& first = answer["data"][1];  // newest first
    EXPECT_EQ(first["id_order"], "ORD-0001");
    EXPECT_EQ(first["nama_outlet"], "Toko Sumber Rejeki");
    // Collecting the keys in a list checks their order as well as their presence; comparing values
    // by name would miss a reordered answer.
    std::vector<std::string> keys;
    for (auto& item : first.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"created_at", "id_order", "sales", "id_outlet", "nama_outlet",
                                              "provinsi", "kota", "kecamatan", "kelurahan", "product"}));
    ASSERT_EQ(first["product"].size(), 2u);
    EXPECT_EQ(first["product"][0]["qty"], 2);
    EXPECT_EQ(first["product"][0]["harga_per_pcs"], 72000);
    // The total is quantity times unit price: 2 * 72000 = 144000.
    EXPECT_EQ(first["product"][0]["total_harga"], 144000);

    // A user with no orders gets an empty array, which differs from the failed status for "ghost"
    // or for a request with no sales field.
    EXPECT_EQ(client_->Envelope("order/getAllList", {{"sales", "emp1"}})["data"], Json::array());
    EXPECT_EQ(client_->Envelope("order/getAllList", {{"sales", "ghost"}})["status"], "failed");
    EXPECT_EQ(client_->Envelope("order/getAllList")["status"], "failed");
}

// Orders part of one product and all of another, then checks the answer, the stock and the list.
// The 25 pieces of PRD-005 bring its stock to 0, so an order for exactly what is left must be
// accepted.
TEST_F(OrderTest, CreatedOrderLowersStockAndIsListed) {
    auto before = StockFor("OTL-0002");
    auto answer = client_->Envelope(
        "order/send_pesanan", {{"id_outlet", "OTL-0002"},
                               {"sales", "sales1"},
                               {"product", Lines({Line("PRD-003", "2", 7), Line("PRD-005", "2", 25)})}});
    ASSERT_TRUE(answer.is_object());
    EXPECT_EQ(answer["status"], "success") << answer.dump();
    // The exact number ties this test to the fixture's starting data, where ORD-0004 has to be the
    // next free id.
    EXPECT_EQ(answer["message"], "Pesanan ORD-0004 berhasil dikirim");
    EXPECT_EQ(answer["data"], (Json{{"id_order", "ORD-0004"}}));  // the client matches its write by it

    auto after = StockFor("OTL-0002");
    EXPECT_EQ(after["PRD-003"], before["PRD-003"] - 7);
    EXPECT_EQ(after["PRD-005"], 0);
    // Putting the two changed entries back lets a single comparison of the whole map prove that
    // the other products kept their stock.
    after["PRD-003"] = before["PRD-003"];
    after["PRD-005"] = before["PRD-005"];
    EXPECT_EQ(after, before);  // nothing else moved

    auto orders = client_->Envelope("order/getAllList", {{"sales", "sales1"}});
    // The two orders sales1 starts with plus the new one, which comes first in the list.
    ASSERT_EQ(orders["data"].size(), 3u);
    const auto& created = orders["data"][0];
    EXPECT_EQ(created["id_outlet"], "OTL-0002");
    ASSERT_EQ(created["product"].size(), 2u);
    EXPECT_EQ(created["product"][0]["kode_product"], "PRD-003");
    EXPECT_EQ(created["product"][0]["qty"], 7);
    EXPECT_EQ(created["product"][0]["total_harga"], 7 * 16500);
    EXPECT_EQ(created["created_at"].get<std::string>().size(), 19u);  // yyyy-MM-dd HH:mm:ss
}

TEST_F(OrderTest, RefusedOrdersLeaveStockAndOrdersAlone) {
    auto stockBefore = StockFor("OTL-0001");
    // Guards the comparison at the end: two empty maps would be equal and prove nothing.
    ASSERT_EQ(stockBefore.size(), 6u);
    auto ordersBefore = client_->Envelope("order/getAllList", {{"sales", "sales1"}});
    auto line = [](const char* code, Json qty) { return Line(code, "1", std::move(qty)); };
    // One piece above the stock, the smallest quantity that must be refused: with 40 in stock this
    // is 41.
    std::string tooMany = std::to_string(stockBefore["PRD-002"] + 1);
    struct Case {
        const char* name;
        std::string outlet;
        std::string product;
        // Text the refusal message must contain, so that a case cannot pass by failing for some
        // unrelated reason.
        const char* mentions;
    };
    // Several cases put a good PRD-001 line before the bad one. A server that lowered the stock
    // line by line without undoing it would be caught by the stock comparison after the loop.
    const Case cases[] = {
        {"unknown outlet", "OTL-0404", Lines({line("PRD-001", 1)}), "OTL-0404"},
        {"unknown product", "OTL-0001", Lines({line("PRD-001", 1), line("PRD-999", 1)}), "PRD-999"},
        {"product of another depot only", "OTL-0004", Lines({Line("PRD-005", "4", 1)}), "not offered"},
        {"line for another category", "OTL-0001", Lines({Line("PRD-001", "3", 1)}), "market category"},
        {"quantity 0", "OTL-0001", Lines({line("PRD-001", 1), line("PRD-002", 0)}), "PRD-002"},
        {"negative quantity", "OTL-0001", Lines({line("PRD-002", -3)}), "PRD-002"},
        {"more than stock", "OTL-0001", Lines({line("PRD-001", 1), line("PRD-002", std::stoi(tooMany))}),
         "Minyak Goreng"},
        {"out of stock", "OTL-0001", Lines({line("PRD-006", 1)}), "Mi Instan"},
        {"quantity as text", "OTL-0001", Lines({line("PRD-001", "2")}), "PRD-001"},
        {"fractional quantity", "OTL-0001", Lines({line("PRD-001", 1.5)}), "PRD-001"},
        {"same product twice", "OTL-0001", Lines({line("PRD-001", 1), line("PRD-001", 1)}), "PRD-001"},
        {"not JSON", "OTL-0001", "[{kode_product:PRD-001}", "product"},
        {"empty order", "OTL-0001", "[]", "no products"},
        {"object instead of array", "OTL-0001", line("PRD-001", 1).dump(), "array"},
    };
    for (const Case& c : cases) {
        auto answer = client_->Envelope(
            "order/send_pesanan", {{"id_outlet", c.outlet}, {"sales", "sales1"}, {"product", c.product}});
        ASSERT_TRUE(answer.is_object()) << c.name;
        EXPECT_EQ(answer["status"], "failed") << c.name;
        EXPECT_NE(answer["message"].get<std::string>().find(c.mentions), std::string::npos)
            << c.name << ": " << answer["message"];
    }
    // The table sends sales1 in each request, so a missing and an unknown sales user are tried
    // separately.
    auto missingSales = client_->Envelope(
        "order/send_pesanan", {{"id_outlet", "OTL-0001"}, {"product", Lines({line("PRD-001", 1)})}});
    EXPECT_EQ(missingSales["status"], "failed");
    auto ghost = client_->Envelope(
        "order/send_pesanan",
        {{"id_outlet", "OTL-0001"}, {"sales", "ghost"}, {"product", Lines({line("PRD-001", 1)})}});
    EXPECT_EQ(ghost["status"], "failed");

    // Checked once after all the refusals, so a change left behind by any OTL-0001 case shows up
    // here.
    EXPECT_EQ(StockFor("OTL-0001"), stockBefore);
    EXPECT_EQ(client_->Envelope("order/getAllList", {{"sales", "sales1"}}), ordersBefore);
}

// Each thread orders one piece, with eight more threads than pieces. With a stock of 10, 18
// threads run, 10 orders succeed, 8 are refused, and the list grows from 2 to 12.
TEST_F(OrderTest, ConcurrentOrdersNeverSellMoreThanTheStock) {
    const int stock = StockFor("OTL-0001")["PRD-005"];
    // With no stock at all, every request would be refused and the race would go untested.
    ASSERT_GT(stock, 0);
    const int clients = stock + 8;
    std::atomic<int> accepted{0}, refused{0};
    std::vector<std::thread> threads;
    std::string product = Lines({Line("PRD-005", "1", 1)});
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&] {
            auto answer = client_->Envelope(
                "order/send_pesanan", {{"id_outlet", "OTL-0001"}, {"sales", "sales1"}, {"product", product}});
            // An answer that is no object, or has some other status, raises neither counter, so
            // the exact totals below also expose lost or broken answers.
            if (answer.is_object() && answer["status"] == "success") ++accepted;
            if (answer.is_object() && answer["status"] == "failed") ++refused;
        });
    }
    // The threads use this function's locals by reference, and the counters are final only once
    // all of them have ended.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(accepted.load(), stock);
    EXPECT_EQ(refused.load(), clients - stock);
    EXPECT_EQ(StockFor("OTL-0001")["PRD-005"], 0);
    EXPECT_EQ(client_->Envelope("order/getAllList", {{"sales", "sales1"}})["data"].size(), 2u + stock);
}

}  // namespace
}  // namespace server_tests
