// The order form's "Kirim", tapped once, over the app's real HTTP path to the real back-end behind a fault
// proxy: for each way the answer can go wrong after the back-end stored the order, for a captive portal that
// never let it through and for a back-end that is down and comes back, with client_request_id passed on and
// with it stripped (then only the outbox's look-up stands between a lost answer and a second order); and a
// lost answer whose look-up fails as well. The back-end ends with exactly one new order, holding what was
// entered, and the only popup the user ever sees says the order was kept to be sent.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/OrderOverHttpFixture.h"
#include "robustness/SendOnceOverProxyFixture.h"

namespace robustness_test {
namespace {

constexpr const char* kKept = "Pesanan disimpan dan akan dikirim saat koneksi kembali";

class OrderSendOnceFixture : public SendOnceOverProxyFixture<OrderOverHttpFixture> {
protected:
    // An outlet of the back-end's with two products of its depot, the second at quantity 3.
    void OpenOrderForTheOutlet() {
        OpenFilledForm("OTL-0001", "1", {"PRD-001", "PRD-002"});
        ASSERT_EQ(Entered(), "OTL-0001|PRD-001:1|PRD-002:3");
    }

    // The outlet's orders on the back-end, each as "PRODUCT xQTY, ..." in line order.
    std::vector<std::string> OrdersOfTheOutlet() {
        e2e_test::BackEndRows rows = BackEnd();
        std::vector<std::string> orders;
        for (auto& order : rows.Select("SELECT o.id FROM sales_order o JOIN outlet t ON t.id = o.outlet_id "
                                       "WHERE t.id_outlet = 'OTL-0001' ORDER BY o.id")) {
            std::string lines;
            for (auto& line :
                 rows.Select("SELECT kode_product, qty FROM order_line WHERE order_id = ? ORDER BY line_no",
                             order[0]))
                lines += (lines.empty() ? "" : ", ") + line[0] + " x" + line[1];
            orders.push_back(lines);
        }
        return orders;
    }

    // The order went once, as entered, and all the user was told is that it was kept.
    void ExpectOneOrderAndNoWordOfFailure(const std::vector<std::string>& before) {
        std::vector<std::string> after = OrdersOfTheOutlet();
        ASSERT_EQ(after.size(), before.size() + 1) << "exactly one new order";
        EXPECT_EQ(after.back(), "PRD-001 x1, PRD-002 x3");
        EXPECT_EQ(seen_, std::vector<std::string>{kKept})
            << "no other popup, and none saying the order failed";
    }
};

class SendOnceOverProxyTest : public OrderSendOnceFixture, public testing::WithParamInterface<FaultCase> {};

TEST_P(SendOnceOverProxyTest, OneTapStoresOneOrderAndTheUserIsToldItIsKept) {
    const auto& [fault, strip] = GetParam();
    proxy_->StripRequestId(strip);
    OpenOrderForTheOutlet();
    const std::vector<std::string> before = OrdersOfTheOutlet();
    ArmFault(kOrderPath, fault);
    ASSERT_NO_FATAL_FAILURE(TapOnceAndLetTheOutboxSend(
        fault, [&] { Send(); }, kKept));

    ExpectOneOrderAndNoWordOfFailure(before);
    ExpectForwardedOnce(kOrderPath, strip);
}

INSTANTIATE_TEST_SUITE_P(EveryFault, SendOnceOverProxyTest, EveryFaultEitherWay(), FaultCaseName);

// A look-up that fails as well (an error page, garbage, a portal, a stall, an outage) leaves the order
// waiting to be looked up again: it is never sent blind, which with the id stripped would store it twice.
struct LookUpFault {
    const char* name;
    ProxyFault fault;
    bool down = false;  // the proxy is down for a while instead
};

void PrintTo(const LookUpFault& fault, std::ostream* out) { *out << fault.name; }

const LookUpFault kLookUpFaults[] = {
    {"Error500", ProxyFault::After(ProxyFault::Kind::Error500)},
    {"Garbage", ProxyFault::After(ProxyFault::Kind::Garbage)},
    {"CaptivePortal", ProxyFault::Portal()},
    {"StalledPastTheLimit", ProxyFault::After(ProxyFault::Kind::Hold)},
    {"Down", ProxyFault::Pass(), true},
};

class LookUpFaultTest : public OrderSendOnceFixture, public testing::WithParamInterface<LookUpFault> {};

TEST_P(LookUpFaultTest, AnOrderWhoseLookUpFailsIsLookedUpAgainNotSentBlind) {
    constexpr const char* kLookUpPath = "/api/order/getAllList";
    const LookUpFault& fault = GetParam();
    proxy_->StripRequestId(true);
    OpenOrderForTheOutlet();
    const std::vector<std::string> before = OrdersOfTheOutlet();
    FaultProxy::Plan order = FaultProxy::At(kOrderPath, ProxyFault::After(ProxyFault::Kind::CutMidBody));
    FaultProxy::Plan lookUp = FaultProxy::At(kLookUpPath, fault.fault, 2);
    proxy_->SetPlan([order, lookUp](const ReceivedRequest& request) {
        return request.target == kOrderPath ? order(request) : lookUp(request);
    });

    Send();
    ASSERT_TRUE(RunUntil([] { return testing_support::ShownPopup().shown; }, 60, kFrame));
    EXPECT_EQ(testing_support::ShownPopup().message, kKept);
    Outbox* outbox = Outbox::Instance();
    ASSERT_NE(outbox, nullptr);
    if (fault.down) {
        proxy_->GoDown();
        RunUntil([] { return false; }, 60, 0.05);
        ASSERT_EQ(outbox->Count(), 1u);
        EXPECT_EQ(outbox->Entries()[0].state, OutboxState::Uncertain);
        EXPECT_GE(outbox->Entries()[0].attempts, 2) << "it tried while the back-end was away";
        ASSERT_TRUE(proxy_->ComeUp());
    }
    // The popup stays up meanwhile: the orders list behind it would ask the back-end what the look-up asks.
    EXPECT_TRUE(RunUntil([&] { return outbox->Count() == 0; }, 300, 0.05)) << "found by a later look-up";
    size_t lookUps = 0;
    for (const ReceivedRequest& request : proxy_->Received()) lookUps += request.target == kLookUpPath;
    // A look-up that the runner gives up as unstable may never leave the device, so these are a floor.
    EXPECT_GE(lookUps, fault.down ? 1u : 3u) << "every failed look-up was followed by another";
    ASSERT_TRUE(testing_support::PressPopupButton("Selesai"));
    EXPECT_TRUE(RunUntil([] { return !testing_support::ShownPopup().shown; }, 5, kFrame));
    ExpectOneOrderAndNoWordOfFailure(before);
    ExpectForwardedOnce(kOrderPath, true);
}

INSTANTIATE_TEST_SUITE_P(EveryFault, LookUpFaultTest, testing::ValuesIn(kLookUpFaults),
                         [](const testing::TestParamInfo<LookUpFault>& info) { return info.param.name; });

}  // namespace
}  // namespace robustness_test
