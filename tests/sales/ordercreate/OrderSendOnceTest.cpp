// Sending an order through the outbox: a double tap stores and sends one order, the button waits for the
// answer, and each way the send settles shows its own popup and leaves the form open or closed accordingly.

#include "fixtures/CaseName.h"
#include "outbox/Outbox.h"
#include "outbox/OutboxStore.h"
#include "sales/ordercreate/OrderFormFixture.h"

namespace {

using namespace ordercreate_test;

// Follows an order from the button through the stored outbox to its answer. Each test opens a form
// that is already filled, clicks the button and runs frames so the outbox can send, then compares
// the requests, the stored count, the popup and the screen. The request and the stored entry are
// checked separately because they can part: a lost connection ends the request but keeps the entry
// for later.
constexpr const char* kSend = "order/send_pesanan";

class OrderSendOnceTest : public OrderFormFixture {
protected:
    // The cache is filled before the form opens, since that is when the form reads it. Two
    // products make one order with two lines, which the summary counts as "2 produk".
    void OpenFilled() {
        CacheOutlet(Outlet("O-3", "Toko Tiga", "0833"));
        CachePicked({Product("P1", "Teh", 10), Product("P2", "Kopi", 10)});
        Open();
    }
    engine::ui::Button& SendButton() {
        return *At(*Form(), "Payment/PayBtn").GetComponent<engine::ui::Button>();
    }
    // Opens the database file itself instead of asking the running Outbox, so it counts what was
    // really written for this user. A store that cannot be opened reads as 0.
    size_t Stored() {
        auto store = OutboxStore::Open(dataDir + "/outbox.db");
        return store ? store.value()->Count("sales1") : 0;
    }
};

TEST_F(OrderSendOnceTest, ADoubleTapStoresAndSendsOneOrder) {
    OpenFilled();
    SendButton().Click();
    // The second click comes before any frame has run and the third after two frames, so the order
    // must be held back both at once and while its request is under way.
    SendButton().Click();
    Frames(2);
    SendButton().Click();
    EXPECT_EQ(SentTo(kSend).size(), 1u);
    EXPECT_EQ(Stored(), 1u) << "one order in the outbox";
    EXPECT_FALSE(SendButton().interactable()) << "until the order is settled";
    EXPECT_EQ(Outbox::Instance()->Entries()[0].summary, "Toko Tiga - 2 produk");

    // Called straight, as a second handler on the button would.
    Form()->SendOrder();
    EXPECT_EQ(SentTo(kSend).size(), 1u);

    Answer(kSend, R"({"status":"success","message":"Pesanan berhasil dibuat"})");
    EXPECT_EQ(testing_support::ShownPopup().message, "Pesanan berhasil dibuat");
    EXPECT_EQ(Stored(), 0u);
    EXPECT_TRUE(SendButton().interactable()) << "settled";
}

struct Settling {
    // May contain spaces; CaseName turns it into a name that GoogleTest accepts.
    const char* name;
    long status;  // 0: the connection breaks
    const char* body;
    const char* message;
    const char* button;
    bool closes;
    // Orders left in the outbox once the popup is closed. It is 1 only for the lost answer; a
    // refusal empties the outbox although the form stays open.
    size_t kept;
};

class OrderSettlingTest : public OrderSendOnceTest, public ::testing::WithParamInterface<Settling> {};

TEST_P(OrderSettlingTest, EachWayTheSendSettlesShowsItsPopup) {
    const Settling& c = GetParam();
    OpenFilled();
    SendButton().Click();
    Frames(2);
    ASSERT_EQ(SentTo(kSend).size(), 1u);
    // With status 0 there is no response at all, and the body serves as the error text of the
    // broken connection.
    if (c.status)
        http->Answer(SentTo(kSend)[0], c.status, c.body);
    else
        http->Fail(SentTo(kSend)[0], c.body, platform::HttpFailure::CutOff);
    Frames(3);
    Settle();
    auto popup = testing_support::ShownPopup();
    EXPECT_EQ(popup.message, c.message);
    EXPECT_EQ(popup.buttons, std::vector<std::string>{c.button}) << "the runner's own popup stays away";
    ASSERT_TRUE(testing_support::PressPopupButton(c.button));
    Settle();
    EXPECT_EQ(Scene::CurrentSceneName(), c.closes ? "MenuOrders" : kScreen);
    if (!c.closes) {
        EXPECT_EQ(FormRows().size(), 2u) << "the form stays filled";
    }
    EXPECT_EQ(Stored(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OrderSettlingTest,
    ::testing::Values(Settling{"delivered", 200,
                               R"({"status":"success","message":"Pesanan berhasil dibuat"})",
                               "Pesanan berhasil dibuat", "Selesai", true, 0},
                      Settling{"refused", 200, R"({"status":"failed","message":"Stok tidak cukup"})",
                               "Stok tidak cukup", "Tutup", false, 0},
                      Settling{"the answer is lost", 0, "Connection reset",
                               "Pesanan disimpan dan akan dikirim saat koneksi kembali", "Selesai", true, 1}),
    [](const auto& info) { return testing_support::CaseName(info.param.name); });

TEST_F(OrderSendOnceTest, WithoutAnOutboxNothingIsSentAndTheFormStays) {
    OpenFilled();
    // The frames after this let the removal take effect, so the click finds no outbox to store the
    // order in. Nothing may go out unstored, which is why no request is expected.
    engine->Destroy(*Outbox::Instance());
    Frames();
    SendButton().Click();
    Frames(2);
    Settle();
    EXPECT_TRUE(SentTo(kSend).empty());
    auto popup = testing_support::ShownPopup();
    EXPECT_EQ(popup.message, Outbox::kNotStoredText);
    EXPECT_EQ(popup.buttons, std::vector<std::string>{"Tutup"});
    ASSERT_TRUE(testing_support::PressPopupButton("Tutup"));
    Settle();
    EXPECT_EQ(Scene::CurrentSceneName(), kScreen);
    EXPECT_TRUE(SendButton().interactable()) << "the user can try again";
}

}  // namespace
