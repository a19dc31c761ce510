// Two back-end instances on one PostgreSQL database serve the same data and share the live channel: an order
// sent to one is listed by the other, stock sold through both at once is never oversold, and a position
// shared through one reaches a client of the other.

#include <gtest/gtest.h>

#include <thread>

#include "fixtures/HttpsClient.h"
#include "fixtures/LiveClient.h"
#include "fixtures/ServerProcess.h"

namespace server_tests {
namespace {

using testing_support::ServerProcess;

class TwoInstancesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ServerProcess::OnPostgres())
            GTEST_SKIP() << "two instances need a shared PostgreSQL; this runs in the postgresql. suite";
        // The shared store and relay are on trial here, not who may ask (the session tests cover that).
        first_.AddArguments({"--allow-tokenless"});
        ASSERT_EQ(first_.Start(), "");
        std::string error;
        std::string shared = first_.DatabaseUrl(error);
        ASSERT_EQ(error, "");
        second_.AddArguments({"--database", shared, "--allow-tokenless"});
        ASSERT_EQ(second_.Start(), "");
        one_ = std::make_unique<HttpsClient>(first_.baseUrl(), first_.caFile(), first_.Credential());
        two_ = std::make_unique<HttpsClient>(second_.baseUrl(), second_.caFile(), second_.Credential());
    }

    static Fields Order(int quantity) {
        return {{"id_outlet", "OTL-0001"},
                {"sales", "sales1"},
                {"product", Json::array({{{"kode_product", "PRD-005"}, {"qty", quantity}}}).dump()}};
    }

    ServerProcess first_, second_;
    std::unique_ptr<HttpsClient> one_, two_;
};

TEST_F(TwoInstancesTest, AnOrderSentToOneIsListedByTheOther) {
    auto sent = one_->Envelope("order/send_pesanan", Order(1));
    ASSERT_EQ(sent.value("status", ""), "success") << sent.dump();
    auto listed = two_->Envelope("order/getAllList", {{"sales", "sales1"}});
    ASSERT_TRUE(listed.is_object());
    ASSERT_FALSE(listed["data"].empty());
    EXPECT_EQ(listed["data"][0]["id_order"], sent["data"]["id_order"]);
    EXPECT_EQ(listed["data"][0]["product"][0]["qty"], 1);
}

TEST_F(TwoInstancesTest, StockSoldThroughBothAtOnceIsNeverOversold) {
    // 25 pieces in stock, 40 asked for one by one through both instances at the same time.
    std::atomic<int> sold = 0, refused = 0, broken = 0;
    auto sell = [&](const HttpsClient* client) {
        for (int i = 0; i < 10; ++i) {
            auto answer = client->Envelope("order/send_pesanan", Order(1));
            if (!answer.is_object())
                ++broken;
            else if (answer["status"] == "success")
                ++sold;
            else if (answer["message"].get<std::string>().starts_with("Not enough stock"))
                ++refused;
            else
                ++broken;
        }
    };
    std::thread a(sell, one_.get()), b(sell, two_.get()), c(sell, one_.get()), d(sell, two_.get());
    a.join(), b.join(), c.join(), d.join();
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(sold, 25);
    EXPECT_EQ(refused, 15);
}

TEST_F(TwoInstancesTest, APositionSharedThroughOneReachesAClientOfTheOther) {
    LiveClient watcher(second_.liveHost(), second_.caFile());
    ASSERT_EQ(watcher.Open("/?id=sup1"), "");
    LiveClient sender(first_.liveHost(), first_.caFile());
    ASSERT_EQ(sender.Open("/?id=sales1"), "");
    Json position{{"longitude", 106.8272}, {"latitude", -6.1754}, {"nama", "Budi Santoso"}};
    ASSERT_TRUE(sender.Send(
        Json{{"category", "maps.sales"}, {"id_sender", "sales1"}, {"data", position.dump()}}.dump()));
    auto received = watcher.Receive(std::chrono::seconds(30));
    ASSERT_TRUE(received) << "nothing reached the other instance's client";
    Json message = Json::parse(*received, nullptr, false);
    EXPECT_EQ(message.value("id_sender", ""), "sales1");
    EXPECT_EQ(message.value("nama", ""), "Budi Santoso");
    EXPECT_EQ(message.value("latitude", 0.0), -6.1754);
}

}  // namespace
}  // namespace server_tests
