// The order form over the real HTTP path while the back-end misbehaves: it closes the connection halfway
// through an answer, trickles an answer out for longer than the runner waits, answers 200 with bytes that are
// not an answer, serves an HTML error page, or goes down. The order is never reported as sent: a message says
// it is kept and will go when the connection is back, the loading overlay goes away, and the same order then
// goes through by itself, once, when the back-end is healthy again.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Log.h"
#include "fixtures/CaseName.h"
#include "fixtures/OrderOverHttpFixture.h"

namespace robustness_test {
namespace {

using namespace std::chrono_literals;

class HttpFaultTest : public OrderOverHttpFixture {
protected:
    // No save was left half done in the local store, and what it held is still there.
    void ExpectStoreIntact() {
        EXPECT_EQ(Account::Username(), "sales1");
        EXPECT_EQ(Account::Type(), AccountType::Sales);
        std::error_code ec;
        for (auto& entry : std::filesystem::recursive_directory_iterator(Root(), ec))
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
};

const std::string kPadding(400, ' ');

struct Fault {
    const char* name;
    std::function<FaultReply()> reply;
    bool downBeforeSending = false;
    double frameSeconds = 1.0 / 60;  // longer frames let the runner's 20 s pass quickly
};

class HttpFaultOrderTest : public HttpFaultTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(HttpFaultOrderTest, AFailedOrderIsNeverReportedAsSentAndGoesOnceTheBackEndIsBack) {
    const std::string kept = "Pesanan disimpan dan akan dikirim saat koneksi kembali";
    const Fault& c = GetParam();
    FaultServer faulty(OrderPlan(c.reply));
    ASSERT_TRUE(faulty.ok());
    UseBackEnd(faulty);
    OpenFilledForm();
    ASSERT_EQ(Entered(), "OUT-7|PRD001:1|PRD002:3");
    if (c.downBeforeSending) faulty.GoDown();
    engine::Log::ClearRecent();

    Send();
    ASSERT_TRUE(FramesUntil([] { return testing_support::ShownPopup().shown; }, 40, c.frameSeconds));
    Frames(60);
    auto popup = testing_support::ShownPopup();
    EXPECT_EQ(popup.message, kept);
    EXPECT_EQ(popup.buttons, std::vector<std::string>{"Selesai"}) << "one popup, the runner's own stays away";
    EXPECT_TRUE(engine::Log::Contains("CreateSalesOrder")) << "the failure is logged";
    Outbox* outbox = Outbox::Instance();
    ASSERT_NE(outbox, nullptr);
    ASSERT_EQ(outbox->Count(), 1u) << "the order lives on in the outbox";
    EXPECT_EQ(outbox->Entries()[0].summary, "Toko Maju - 2 produk");
    if (!c.downBeforeSending) {
        EXPECT_EQ(faulty.ReceivedAt(kOrderPath).size(), 1u) << "one order request, no silent resend";
    }

    FaultServer healthy(OrderPlan([] { return FaultReply::Json(kOrderSent); }));
    UseBackEnd(healthy);
    ASSERT_TRUE(testing_support::PressPopupButton("Selesai"));
    EXPECT_TRUE(FramesUntil([] { return Scene::CurrentSceneName() == "MenuOrders"; }, 5))
        << "the form and the sheet close";
    EXPECT_TRUE(FramesUntil([&] { return !LoadingUp() && !testing_support::ShownPopup().shown; }, 3))
        << "the overlay and the popup go away";
    ExpectStoreIntact();

    EXPECT_TRUE(FramesUntil([&] { return outbox->Count() == 0; }, 120, 0.25))
        << "sent by itself once the back-end is back";
    EXPECT_FALSE(testing_support::ShownPopup().shown);
    auto orders = healthy.ReceivedAt(kOrderPath);
    ASSERT_EQ(orders.size(), 1u);
    std::string body = FormDecoded(orders[0].body);
    EXPECT_NE(body.find(R"("kode_product":"PRD002")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("qty":3)"), std::string::npos) << body;
    if (!c.downBeforeSending) {
        std::string first = FormDecoded(faulty.ReceivedAt(kOrderPath)[0].body);
        std::string id = body.substr(body.find("client_request_id="));
        EXPECT_NE(first.find(id), std::string::npos) << "the same write, by its request id";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HttpFaultOrderTest,
    ::testing::Values(Fault{"closed halfway through the answer",
                            [] { return FaultReply::CloseMidBody(kOrderSent + kPadding); }},
                      Fault{"answer trickled out for longer than the runner waits",
                            [] { return FaultReply::Trickle(kOrderSent + kPadding, 5ms); }, false, 0.25},
                      Fault{"200 with bytes that are no answer",
                            [] {
                                return FaultReply::Answer(200, "application/json",
                                                          std::string("\x1f\x8b\x08\0garbage{", 12));
                            }},
                      Fault{"200 with an HTML error page",
                            [] {
                                return FaultReply::Answer(200, "text/html",
                                                          "<html><body><h1>Service down</h1></body></html>");
                            }},
                      Fault{"502 with an HTML error page",
                            [] {
                                return FaultReply::Answer(502, "text/html",
                                                          "<html><body><h1>Bad Gateway</h1></body></html>");
                            }},
                      Fault{"goes down while the order is on its way", [] { return FaultReply::GoDown(); }},
                      Fault{"down before the order is sent", [] { return FaultReply::Json(kOrderSent); },
                            true}),
    [](const auto& info) { return testing_support::CaseName(info.param.name); });

TEST_F(HttpFaultTest, AnAnswerTrickledOutWithinTheRunnersTimeSendsTheOrder) {
    FaultServer slow(OrderPlan([] { return FaultReply::Trickle(kOrderSent, 2ms); }));
    ASSERT_TRUE(slow.ok());
    UseBackEnd(slow);
    OpenFilledForm();
    Send();
    ASSERT_TRUE(FramesUntil([] { return testing_support::ShownPopup().shown; }, 15));
    Frames(30);
    auto popup = testing_support::ShownPopup();
    EXPECT_EQ(popup.message, "Pesanan berhasil dibuat");
    EXPECT_EQ(popup.buttons, std::vector<std::string>{"Selesai"});
    ASSERT_TRUE(testing_support::PressPopupButton("Selesai"));
    EXPECT_TRUE(FramesUntil([] { return Scene::CurrentSceneName() == "MenuOrders"; }, 5))
        << "the sheet closes and the orders list is back";
    EXPECT_TRUE(FramesUntil([&] { return !LoadingUp(); }, 3));
}

}  // namespace
}  // namespace robustness_test
