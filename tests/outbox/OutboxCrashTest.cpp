// The outbox across a kill at every step of a send: before the entry's commit (before its write, before its
// flush), after it, with the order on its way, and with its answer in but not yet read. The next start sends
// what was kept exactly once to a back-end that takes no notice of the request id, and never a write that was
// not kept.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <mutex>
#include <string_view>

#include "fixtures/CaseName.h"
#include "fixtures/ChildProcess.h"
#include "fixtures/CrashPoint.h"
#include "fixtures/FaultServer.h"
#include "fixtures/StoreFixture.h"
#include "outbox/OutboxStore.h"

namespace outbox_test {
namespace {

using namespace korvane::main;
using namespace robustness_test;
using namespace std::chrono_literals;

constexpr const char* kOrderPath = "/api/order/send_pesanan";

// Stores every order it reads; lists them with the lines as sent. `slow` trickles the order answers out.
class CountingBackEnd {
public:
    FaultServer::Plan Plan(bool slow) {
        return [this, slow](const ReceivedRequest& request) {
            std::lock_guard lock(mutex_);
            const std::string ok = R"({"status":"success","message":"Pesanan berhasil dibuat"})";
            if (request.target == kOrderPath) {
                ++orders_;
                return slow ? FaultReply::Trickle(ok, 200ms) : FaultReply::Json(ok);
            }
            if (request.target == "/api/order/getAllList") {
                std::string data;
                for (int i = 1; i <= orders_; ++i)
                    data += std::string(i > 1 ? "," : "") + R"({"id_order":"ORD-)" + std::to_string(i) +
                            R"(","id_outlet":"OUT-7","product":[{"kode_product":"PRD001","qty":2}]})";
                return FaultReply::Json(R"({"status":"success","message":"","data":[)" + data + "]}");
            }
            return FaultReply::Json(R"({"status":"success","message":"","data":[]})");
        };
    }
    int Orders() {
        std::lock_guard lock(mutex_);
        return orders_;
    }

private:
    std::mutex mutex_;
    int orders_ = 0;
};

class OutboxCrashTest : public account_test::StoreFixture {
protected:
    std::unique_ptr<testing_support::ChildProcess> Child(const std::string& baseUrl,
                                                         const std::string& step) {
        return std::make_unique<testing_support::ChildProcess>(
            OUTBOX_CRASH_CHILD, std::vector<std::string>{dataDir, baseUrl, step},
            testing_support::ChildProcess::CurrentEnvironment({}), dataDir + "/child-" + step + ".log");
    }
    size_t Kept() {
        auto store = OutboxStore::Open(dataDir + "/outbox.db");
        return store ? store.value()->Count("sales1") : 0;
    }
};

struct CrashStep {
    const char* step;
    bool killedByParent;  // once the back-end has the order
    bool slow;
};

class CrashStepTest : public OutboxCrashTest, public ::testing::WithParamInterface<CrashStep> {};

TEST_P(CrashStepTest, WhateverStepAKillInterruptsTheOrderIsStoredOnceOrNotAtAll) {
    const CrashStep& c = GetParam();
    // The child dies at the steps before the commit by a seccomp filter; at the others the parent kills it.
    if (std::string_view(c.step).starts_with("before-")) {
        if (auto why = account_test::WhyCrashesCannotBeInjected(); !why.empty()) GTEST_SKIP() << why;
    }
    CountingBackEnd backEnd;
    FaultServer server(backEnd.Plan(c.slow));
    ASSERT_TRUE(server.ok());

    auto child = Child(server.baseUrl(), c.step);
    ASSERT_TRUE(child->started());
    if (c.killedByParent) {
        ASSERT_EQ(child->ReadLine(10s), "queued");
        for (int i = 0; i < 1000 && backEnd.Orders() == 0; ++i) std::this_thread::sleep_for(5ms);
        ASSERT_EQ(backEnd.Orders(), 1) << "the order reached the back-end";
        child->Signal(SIGKILL);
    }
    EXPECT_FALSE(child->WaitForExit(20s).has_value()) << "the child died at its step";
    EXPECT_FALSE(child->Running());
    const size_t kept = Kept();
    const int before = backEnd.Orders();
    const std::string step = c.step;
    if (step == "before-write") {
        EXPECT_EQ(kept, 0u) << "killed before its commit, the entry is not there";
    } else if (step == "before-flush") {
        // A kill is no power cut: what SQLite wrote before its flush may still be read back. Either way,
        // what the next start finds decides what goes.
        EXPECT_LE(kept, 1u);
    } else {
        EXPECT_EQ(kept, 1u) << "the entry outlived the kill";
    }
    if (step.rfind("before-", 0) == 0) {
        EXPECT_EQ(before, 0) << "nothing went out";
    }

    server.SetPlan(backEnd.Plan(false));
    auto restarted = Child(server.baseUrl(), "resume");
    ASSERT_TRUE(restarted->started());
    EXPECT_EQ(restarted->ReadLine(30s), "empty");
    EXPECT_EQ(restarted->WaitForExit(10s), 0);
    EXPECT_EQ(backEnd.Orders(), static_cast<int>(kept)) << "exactly once when it was kept, else never";
    EXPECT_EQ(Kept(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Steps, CrashStepTest,
                         ::testing::Values(CrashStep{"before-write", false, false},
                                           CrashStep{"before-flush", false, false},
                                           CrashStep{"after-commit", false, false},
                                           CrashStep{"after-send", true, true},
                                           CrashStep{"after-answer", false, false}),
                         [](const auto& info) { return testing_support::CaseName(info.param.step); });

}  // namespace
}  // namespace outbox_test
