// The order form's "Kirim", tapped once, over the app's real HTTP path to the real back-end behind a fault
// proxy: for each way the answer can go wrong after the back-end stored the order, for a captive portal that
// never let it through and for a back-end that is down and comes back, with client_request_id passed on and
// with it stripped (then only the outbox's look-up stands between a lost answer and a second order). The
// back-end ends with exactly one new order, holding what was entered, and the only popup the user ever sees
// says the order was kept to be sent.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <tuple>

#include "e2e/BackEndRows.h"
#include "robustness/FaultProxy.h"
#include "robustness/OrderOverHttpFixture.h"
#include "support/ServerProcess.h"

namespace robustness_test {
namespace {

constexpr const char* kKept = "Pesanan disimpan dan akan dikirim saat koneksi kembali";
constexpr double kFrame = 1.0 / 60;

struct Fault {
    const char* name;
    ProxyFault fault;
    bool downBeforeSending = false;
    double frameSeconds = kFrame;  // longer frames let the runner's 20 s pass quickly
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

const Fault kFaults[] = {
    {"CutAfterProcessing", ProxyFault::After(ProxyFault::Kind::CutMidBody)},
    {"StalledPastTheLimitAfterProcessing", ProxyFault::After(ProxyFault::Kind::Hold), false, 0.25},
    {"Error500AfterProcessing", ProxyFault::After(ProxyFault::Kind::Error500)},
    {"LoginPageAfterProcessing", ProxyFault::After(ProxyFault::Kind::LoginPage)},
    {"GarbageAfterProcessing", ProxyFault::After(ProxyFault::Kind::Garbage)},
    {"CaptivePortal", ProxyFault::Portal()},
    {"DownThenUp", ProxyFault::Pass(), true},
};

class SendOnceOverProxyTest : public OrderOverHttpFixture,
                              public testing::WithParamInterface<std::tuple<Fault, bool>> {
protected:
    void SetUp() override {
        OrderOverHttpFixture::SetUp();
        ASSERT_EQ(server_.Start(), "");
        proxy_ = std::make_unique<FaultProxy>(server_.baseUrl(), server_.caFile());
        ASSERT_TRUE(proxy_->ok());
        Server::Configure({proxy_->baseUrl(), server_.Credential()});
    }
    void TearDown() override {
        proxy_.reset();
        OrderOverHttpFixture::TearDown();
    }

    // An outlet of the back-end's with two products of its depot, the second at quantity 3.
    void OpenOrderForTheOutlet() {
        OpenFilledForm("OTL-0001", "1", {"PRD-001", "PRD-002"});
        ASSERT_EQ(Entered(), "OTL-0001|PRD-001:1|PRD-002:3");
    }

    // Frames of `step` until `done` holds, at most `seconds` of app time, noting each popup the user sees.
    bool RunUntil(const std::function<bool()>& done, double seconds, double step) {
        return FramesUntil(
            [&] {
                auto popup = testing_support::ShownPopup();
                // A popup on its way out has already let go of its text.
                if (popup.shown && !popup.message.empty() && (seen_.empty() || seen_.back() != popup.message))
                    seen_.push_back(popup.message);
                return done();
            },
            seconds, step);
    }

    // The outlet's orders on the back-end, each as "PRODUCT xQTY, ..." in line order.
    std::vector<std::string> OrdersOfTheOutlet() {
        e2e_test::BackEndRows rows(std::filesystem::path(server_.dataDirectory()) / "server.db");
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

    testing_support::ServerProcess server_;
    std::unique_ptr<FaultProxy> proxy_;
    std::vector<std::string> seen_;  // the popup messages the user saw, in order
};

TEST_P(SendOnceOverProxyTest, OneTapStoresOneOrderAndTheUserIsToldItIsKept) {
    const auto& [fault, strip] = GetParam();
    proxy_->StripRequestId(strip);
    OpenOrderForTheOutlet();
    const std::vector<std::string> before = OrdersOfTheOutlet();
    proxy_->SetPlan(FaultProxy::At(kOrderPath, fault.fault));
    if (fault.downBeforeSending) proxy_->GoDown();

    Send();
    ASSERT_TRUE(RunUntil([] { return testing_support::ShownPopup().shown; }, 60, fault.frameSeconds));
    RunUntil([] { return false; }, 0.5, kFrame);
    EXPECT_EQ(testing_support::ShownPopup().message, kKept);
    EXPECT_EQ(testing_support::ShownPopup().buttons, std::vector<std::string>{"Selesai"});
    Outbox* outbox = Outbox::Instance();
    ASSERT_NE(outbox, nullptr);
    EXPECT_EQ(outbox->Count(), 1u);

    if (fault.downBeforeSending) ASSERT_TRUE(proxy_->ComeUp());
    ASSERT_TRUE(testing_support::PressPopupButton("Selesai"));
    EXPECT_TRUE(
        RunUntil([&] { return outbox->Count() == 0 && !testing_support::ShownPopup().shown; }, 180, kFrame))
        << "the outbox sends it by itself";

    std::vector<std::string> after = OrdersOfTheOutlet();
    ASSERT_EQ(after.size(), before.size() + 1) << "exactly one new order";
    EXPECT_EQ(after.back(), "PRD-001 x1, PRD-002 x3");
    EXPECT_EQ(seen_, std::vector<std::string>{kKept}) << "no other popup, and none saying the order failed";
    EXPECT_EQ(proxy_->ForwardedAt(kOrderPath).size(), 1u)
        << "an order the back-end has is looked up, not sent again";
    for (const ForwardedRequest& order : proxy_->ForwardedAt(kOrderPath))
        EXPECT_EQ(order.request.body.find("client_request_id") == std::string::npos, strip);
}

INSTANTIATE_TEST_SUITE_P(EveryFault, SendOnceOverProxyTest,
                         testing::Combine(testing::ValuesIn(kFaults), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Fault, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_IdStripped" : "_IdForwarded");
                         });

}  // namespace
}  // namespace robustness_test
