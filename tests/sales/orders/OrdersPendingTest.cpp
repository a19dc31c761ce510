// The orders still waiting on the device at the top of the orders list: above the back-end's, marked, only
// orders, opening the outbox screen, and following the outbox without reloading the back-end's rows.

#include "fixtures/MenuOutboxFixture.h"
#include "outbox/screen/MenuOutbox.h"
#include "sales/orders/MenuOrders.h"
#include "shell/SceneStack.h"
#include "support/Tools.h"

namespace {

using namespace korvane::main;
using namespace outbox_test;

// Puts entries into the outbox, opens the orders screen with a scripted answer and reads the
// combined list. Waiting returns the entry's id, which names its row and lets a test discard it
// later. Entries are added both before and after the screen loads, to show that the rows are built
// on opening and also kept up to date afterwards.
constexpr const char* kList = "Canvas/Container/Viewport/Content";
constexpr const char* kOrders = "order/getAllList";
constexpr const char* kTwoOrders = R"({"status":"success","message":"ok","data":[
  {"created_at":"2026-12-03 14:30:00","id_order":"ORD-9","nama_outlet":"Toko B","product":[]},
  {"created_at":"2026-12-01 09:15:00","id_order":"ORD-1","nama_outlet":"Toko A","product":[]}]})";

class OrdersPendingTest : public MenuOutboxFixture {
protected:
    // Rows includes inactive rows here, so a row that was merely hidden and not removed would
    // still be listed.
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (engine::GameObject* row : Rows(kList)) names.push_back(row->name());
        return names;
    }
};

TEST_F(OrdersPendingTest, WaitingOrdersStandAboveTheBackEndsMarkedAsWaiting) {
    int64_t first = Waiting(OutboxKind::Order, "Toko Maju - 2 produk");
    // Queued between the two orders, so the screen has to pick entries by kind and not by
    // position.
    Waiting(OutboxKind::Outlet, "Warung Bu Sri");
    // An order whose answer was lost is being checked; to the user it still waits.
    int64_t second = Waiting(OutboxKind::Order, "Toko Baru - 1 produk", platform::HttpFailure::CutOff);
    Open(SceneEnum::MenuOrders);
    AnswerLatest(kOrders, kTwoOrders);

    // Row names are "Outbox" plus the entry id, so an id of 7 would give "Outbox7".
    const std::string one = "Outbox" + std::to_string(first), two = "Outbox" + std::to_string(second);
    // Waiting orders come in the order they were queued, followed by the back-end's in the order
    // of its answer.
    ASSERT_EQ(RowNames(), (std::vector<std::string>{one, two, "ORD-9", "ORD-1"})) << "no outlet among orders";
    auto rows = Rows(kList);
    auto entries = outbox->Entries();
    EXPECT_EQ(TextOf(*rows[0], "PanelTitle/Name"), "Toko Maju - 2 produk");
    EXPECT_EQ(TextOf(*rows[0], "Status"), "Menunggu dikirim");
    // entries[0] is the first order because it was queued first. The outlet entry shifts the later
    // indices, so rows[1] does not match entries[1].
    EXPECT_EQ(TextOf(*rows[0], "PanelTitle/Time"), Tools::DateTimeText(entries[0].createdAt))
        << "as the back-end's rows show theirs";
    EXPECT_EQ(TextOf(*rows[1], "PanelTitle/Name"), "Toko Baru - 1 produk");
    EXPECT_EQ(TextOf(*rows[1], "Status"), "Menunggu dikirim");
    EXPECT_EQ(TextOf(*rows[2], "Status"), "Rp 0") << "the back-end's rows as before";
}

TEST_F(OrdersPendingTest, TappingAWaitingOrderOpensTheOutbox) {
    Waiting(OutboxKind::Order, "Toko Maju - 2 produk");
    Open(SceneEnum::MenuOrders);
    AnswerLatest(kOrders, kTwoOrders);
    Tap(*Rows(kList).front());
    Frames(3);
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuOutbox");
    EXPECT_EQ(quil::scene::SceneStack::PeekLatest(), "MenuOrders") << "the back key returns to the list";
}

TEST_F(OrdersPendingTest, TheRowsFollowTheOutboxWithoutReloadingTheList) {
    Open(SceneEnum::MenuOrders);
    AnswerLatest(kOrders, kTwoOrders);
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"ORD-9", "ORD-1"}));
    // Taken before the outbox changes. The same count at the end proves that neither the added nor
    // the discarded entry caused a load.
    const size_t loads = SentTo(kOrders).size();

    int64_t id = Waiting(OutboxKind::Order, "Toko Maju - 2 produk");
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Outbox" + std::to_string(id), "ORD-9", "ORD-1"}));
    // The frames after the discard let the row go, since Rows would also return one that is still
    // attached to the list.
    outbox->Discard(id);
    Frames(2);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"ORD-9", "ORD-1"}));
    EXPECT_EQ(SentTo(kOrders).size(), loads);
}

TEST_F(OrdersPendingTest, AWaitingOrderKeepsTheNoOrdersNoteAwayUntilItLeaves) {
    int64_t id = Waiting(OutboxKind::Order, "Toko Maju - 2 produk");
    Open(SceneEnum::MenuOrders);
    // A successful answer with no orders leaves the waiting one as the only row, so the note
    // depends on the outbox alone.
    AnswerLatest(kOrders, R"({"status":"success","message":"ok","data":[]})");
    engine::GameObject* viewport = engine->FindByPath("Canvas/Container/Viewport");
    ASSERT_NE(viewport, nullptr);
    engine::GameObject* note = viewport->Find("Note");
    // The note object is there even while hidden, so its visibility is read from activeSelf and
    // not from whether it is found.
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->activeSelf());
    outbox->Discard(id);
    Frames(2);
    // Both sources are empty now, and the note appears although no further answer was given.
    EXPECT_TRUE(note->activeSelf());
    EXPECT_EQ(TextOf(*note, "Text"), MenuOrders::kNoOrders);
}

}  // namespace
