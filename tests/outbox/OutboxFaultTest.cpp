// An order over the real HTTP path to a back-end that stores every order it reads and takes no notice of the
// client request id, while the answer goes wrong: cut off after the order was stored, stalled past the
// runner's 20 s, a 500, an HTML page or garbage with 200, or the back-end down and then up again. However the
// first answer is lost, the back-end ends with exactly one order, and the user was told it is kept, never
// that it was sent or that it failed.

#include <gtest/gtest.h>

#include <mutex>

#include "fixtures/CaseName.h"
#include "fixtures/OrderOverHttpFixture.h"
#include "outbox/Outbox.h"
#include "support/Tools.h"

namespace outbox_test {
namespace {

using namespace robustness_test;
using namespace std::chrono_literals;

// The back-end's orders: each order request read is stored, whatever is then done to its answer.
class StoringBackEnd {
public:
    using Fault = std::function<FaultReply(const std::string& answer)>;

    // The first order request gets `fault` in place of its answer; later ones are answered.
    FaultServer::Plan Plan(Fault fault) {
        return [this, fault](const ReceivedRequest& request) {
            std::lock_guard lock(mutex_);
            if (request.target == kOrderPath) {
                orders_.push_back(request);
                std::string id = "ORD-" + std::to_string(orders_.size());
                std::string answer =
                    R"({"status":"success","message":"Pesanan berhasil dibuat","data":{"id_order":")" + id +
                    R"("}})";
                return ++orderRequests_ == 1 && fault ? fault(answer) : FaultReply::Json(answer);
            }
            if (request.target == "/api/order/getAllList") return FaultReply::Json(List());
            return FaultReply::Json(R"({"status":"success","message":"","data":[]})");
        };
    }
    size_t Stored() {
        std::lock_guard lock(mutex_);
        return orders_.size();
    }

private:
    std::string List() const {
        std::string data;
        for (size_t i = 0; i < orders_.size(); ++i) {
            data += std::string(i ? "," : "") + R"({"id_order":"ORD-)" + std::to_string(i + 1) +
                    R"(","id_outlet":")" + orders_[i].FormField("id_outlet") + R"(","created_at":")" +
                    Tools::DateTimeNow() + R"(","product":)" + orders_[i].FormField("product") + "}";
        }
        return R"({"status":"success","message":"","data":[)" + data + "]}";
    }

    std::mutex mutex_;
    std::vector<ReceivedRequest> orders_;
    int orderRequests_ = 0;
};

class OutboxFaultTest : public OrderOverHttpFixture {};

const std::string kPadding(400, ' ');

struct LostAnswer {
    const char* name;
    StoringBackEnd::Fault fault;
    bool downFirst = false;
    double frameSeconds = 1.0 / 60;  // longer frames let the runner's 20 s pass quickly
};

class LostAnswerTest : public OutboxFaultTest, public ::testing::WithParamInterface<LostAnswer> {};

TEST_P(LostAnswerTest, HoweverTheAnswerIsLostTheBackEndEndsWithOneOrder) {
    const LostAnswer& c = GetParam();
    StoringBackEnd backEnd;
    FaultServer down(backEnd.Plan(nullptr));
    FaultServer server(backEnd.Plan(c.fault));
    ASSERT_TRUE(server.ok() && down.ok());
    if (c.downFirst) {
        down.GoDown();
        UseBackEnd(down);
    } else {
        UseBackEnd(server);
    }
    OpenFilledForm();
    Send();
    ASSERT_TRUE(FramesUntil([] { return testing_support::ShownPopup().shown; }, 40, c.frameSeconds));
    Frames(30);
    auto popup = testing_support::ShownPopup();
    EXPECT_EQ(popup.message, "Pesanan disimpan dan akan dikirim saat koneksi kembali") << "the truth: kept";
    EXPECT_EQ(backEnd.Stored(), c.downFirst ? 0u : 1u);
    ASSERT_TRUE(testing_support::PressPopupButton("Selesai"));
    if (c.downFirst) UseBackEnd(server);

    Outbox* outbox = Outbox::Instance();
    ASSERT_NE(outbox, nullptr);
    EXPECT_TRUE(FramesUntil([&] { return outbox->Count() == 0; }, 200, 0.25)) << "delivered in the end";
    Frames(60);
    EXPECT_EQ(backEnd.Stored(), 1u) << "exactly one order";
    EXPECT_EQ(server.ReceivedAt(kOrderPath).size(), 1u) << "found by the look-up, never sent twice";
    EXPECT_FALSE(testing_support::ShownPopup().shown) << "nothing more to tell";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LostAnswerTest,
    ::testing::Values(
        LostAnswer{"cut off halfway through the answer",
                   [](const std::string& answer) { return FaultReply::CloseMidBody(answer + kPadding); }},
        LostAnswer{"stalled past the runner's 20 s",
                   [](const std::string& answer) { return FaultReply::Trickle(answer + kPadding, 5ms); },
                   false, 0.25},
        LostAnswer{"500 after storing it",
                   [](const std::string&) {
                       return FaultReply::Answer(500, "text/html",
                                                 "<html><body>Internal Server Error</body></html>");
                   }},
        LostAnswer{"an HTML page with 200",
                   [](const std::string&) {
                       return FaultReply::Answer(200, "text/html", "<html><body>Login</body></html>");
                   }},
        LostAnswer{"garbage with 200",
                   [](const std::string&) {
                       return FaultReply::Answer(200, "application/json", "\x1f\x8b\x08garbage{");
                   }},
        LostAnswer{"down, then up again", nullptr, true}),
    [](const auto& info) { return testing_support::CaseName(info.param.name); });

}  // namespace
}  // namespace outbox_test
