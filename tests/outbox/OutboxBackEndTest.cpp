// The look-up before a resend against the reference back-end's own order list: an order whose first answer
// was lost is found there (its time in the back-end's clock, its lines as the back-end lists them) and not
// sent again; an order that is not there is sent with its request id.

#include <gtest/gtest.h>

#include <ctime>

#include "account/Account.h"
#include "fixtures/AppFixture.h"
#include "net/UWRHandler.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "outbox/Outbox.h"
#include "outbox/OutboxStore.h"
#include "sales/records/DepotRecords.h"
#include "sales/records/OutletRecords.h"

namespace outbox_test {
namespace {

using namespace korvane::main;

class OutboxBackEndTest : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        if (HasFatalFailure()) return;
        Account::SetType(AccountType::Sales);
        Account::SetUsername("sales1");
        services = &engine::GameObject::Create("Services");
        services->AddComponent<UWRHandler>();
        engine->DontDestroyOnLoad(*services);
        Frames();
    }

    // The text of one answer to a form posted through the runner.
    std::string Ask(const std::string& operation, HttpForm form) {
        std::optional<HttpAnswer> answer;
        Server::PostForm(
            operation, std::move(form), [&](const HttpAnswer& a) { answer = a; }, nullptr, false, true);
        EXPECT_TRUE(FramesUntil([&] { return answer.has_value(); }));
        EXPECT_TRUE(answer && answer->success) << operation;
        return answer ? answer->text : "";
    }
    std::vector<DataPelkOrderDetail> Orders() {
        HttpForm form;
        form.AddField("sales", "sales1");
        return CustomExtension::FromJson<ResponseDataArray<DataPelkOrderDetail>>(
                   Ask("order/getAllList", form))
            .data;
    }
    // One of sales1's outlets and two products its depot offers.
    void Choose() {
        HttpForm byUser;
        byUser.AddField("id_user", "sales1");
        auto outlets =
            CustomExtension::FromJson<ResponseDataArray<DataPelkOutlet>>(Ask("Outlet/getAllList", byUser))
                .data;
        ASSERT_FALSE(outlets.empty());
        outlet = outlets[0];
        HttpForm byOutlet;
        byOutlet.AddField("user_id", "sales1");
        byOutlet.AddField("id_outlet", outlet.id_outlet);
        products = CustomExtension::FromJson<ResponseData<DataPelkDepoAndProducts>>(
                       Ask("List_depo/getListDepoAndProductBySales", byOutlet))
                       .data.product;
        ASSERT_GE(products.size(), 2u);
    }
    OutboxEntry Entry(int32_t secondQty) {
        std::vector<DataPelkOrderCreate> lines{{products[0].kode_product, outlet.id_kode_outlet, 1},
                                               {products[1].kode_product, outlet.id_kode_outlet, secondQty}};
        OutboxEntry entry;
        entry.kind = OutboxKind::Order;
        entry.operation = "order/send_pesanan";
        entry.username = "sales1";
        entry.clientRequestId = "0b5e0a7c-1d2f-4a3b-8c9d-" + std::to_string(100000000000 + secondQty);
        entry.fields = Server::SalesOrderForm(outlet.id_outlet, lines).fields();
        entry.summary = outlet.nama_outlet + " - 2 produk";
        entry.createdAt = std::time(nullptr) - 10;
        entry.firstSentAt = entry.createdAt;
        entry.state = OutboxState::Uncertain;
        return entry;
    }
    void Keep(const OutboxEntry& entry) {
        auto store = OutboxStore::Open(dataDir + "/outbox.db");
        ASSERT_TRUE(store);
        ASSERT_TRUE(store.value()->Add(entry));
    }

    engine::GameObject* services = nullptr;
    DataPelkOutlet outlet;
    std::vector<DataPelkDepoProduct> products;
};

TEST_F(OutboxBackEndTest, AnOrderTheBackEndHasIsFoundAndOneItLacksIsSent) {
    Choose();
    if (HasFatalFailure()) return;
    // Orders of the chosen outlet whose second line has `qty` of the second product.
    auto withSecond = [&](int32_t qty) {
        int found = 0;
        for (auto& order : Orders())
            for (auto& line : order.product)
                found += order.id_outlet == outlet.id_outlet &&
                         line.kode_product == products[1].kode_product && line.qty == qty;
        return found;
    };
    const size_t before = Orders().size();
    const int threes = withSecond(3), fives = withSecond(5);
    // The first attempt: stored by the back-end, its answer lost on the way.
    OutboxEntry landed = Entry(3);
    HttpForm form;
    for (auto& field : landed.fields) form.AddField(field.name, field.value);
    Ask("order/send_pesanan", form);
    ASSERT_EQ(Orders().size(), before + 1);
    Keep(landed);
    Keep(Entry(5));  // never reached the back-end

    Outbox& outbox = services->AddComponent<Outbox>();
    ASSERT_TRUE(FramesUntil([&] { return outbox.Count() == 0; }, 60)) << "both settled";
    EXPECT_EQ(Orders().size(), before + 2) << "the order it had is not sent again; the other one is";
    EXPECT_EQ(withSecond(3), threes + 1);
    EXPECT_EQ(withSecond(5), fives + 1);
}

}  // namespace
}  // namespace outbox_test
