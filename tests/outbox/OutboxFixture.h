#pragma once
// The outbox on the persistent services object beside the request runner, with a scripted Http service, a
// signed-in sales user and the outbox database in the test's own data directory. Entries are built the way
// the forms build them.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/Account.h"
#include "net/RunnerFixture.h"
#include "net/Server.h"
#include "outbox/Outbox.h"
#include "outbox/OutboxStore.h"

namespace outbox_test {

using namespace korvane::main;

class OutboxFixture : public net_test::RunnerFixture {
protected:
    static constexpr const char* kUser = "sales1";

    void SetUp() override {
        RunnerFixture::SetUp();
        Account::SetUsername(kUser);
        outbox = &runner->gameObject().AddComponent<Outbox>();
        Frames();
        ASSERT_EQ(Outbox::Instance(), outbox);
        changes = 0;
        outbox->onChanged.AddListener([this] { ++changes; });
    }

    static OutboxEntry Order(const std::string& idOutlet, const std::string& lines,
                             const std::string& summary = "Toko Maju - 2 produk") {
        OutboxEntry entry;
        entry.kind = OutboxKind::Order;
        entry.operation = "order/send_pesanan";
        entry.fields = {{"id_outlet", idOutlet}, {"sales", kUser}, {"product", lines}};
        entry.summary = summary;
        return entry;
    }
    static OutboxEntry TwoLineOrder() {
        return Order("OUT-7", R"([{"kode_product":"PRD001","id_kode_outlet":"K7","qty":1},)"
                              R"({"kode_product":"PRD002","id_kode_outlet":"K7","qty":3}])");
    }

    // Queues `entry` as a form does, keeping how its first attempt settled.
    void QueueFromForm(OutboxEntry entry) {
        settled.reset();
        outbox->Queue(std::move(entry), [this](const OutboxSettled& s) { settled = s; });
    }

    // A second connection to the outbox's database, as a restart would open it.
    std::unique_ptr<OutboxStore> OpenStore() {
        auto store = OutboxStore::Open(dataDir + "/outbox.db");
        EXPECT_TRUE(store) << (store ? "" : store.error());
        return store ? std::move(store.value()) : nullptr;
    }

    std::vector<size_t> SentTo(const std::string& operation) const { return http->SentTo(Api(operation)); }
    size_t LastSent() const { return http->sent.size() - 1; }

    // Ticks frames of `step` for `seconds` of app time.
    void Run(double seconds, double step = 0.1) {
        for (double t = 0; t < seconds; t += step) engine->Tick(step);
    }

    Outbox* outbox = nullptr;
    std::optional<OutboxSettled> settled;
    int changes = 0;
};

}  // namespace outbox_test
