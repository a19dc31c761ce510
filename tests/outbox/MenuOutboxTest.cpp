// The outbox screen on the real outbox: what each waiting write shows, the empty state, sending one now,
// discarding one only after the confirmation, following the outbox's changes and the back key.

#include <ctime>

#include "fixtures/CaseName.h"
#include "fixtures/MenuOutboxFixture.h"
#include "outbox/screen/MenuOutbox.h"
#include "shell/SceneStack.h"
#include "shell/home/MenuManager.h"

namespace {

using namespace korvane::main;
using namespace outbox_test;
using testing_support::PressPopupButton;
using testing_support::ShownPopup;

constexpr const char* kList = "Canvas/Container/Viewport/Content";
constexpr const char* kEmpty = "Canvas/Empty";

class MenuOutboxTest : public MenuOutboxFixture {
protected:
    // Opens the home screen first so that the outbox screen has a scene to go back to, which the
    // back key test relies on. The scene name is asserted because the row and empty-state checks
    // mean nothing on another screen.
    void OpenOutbox() {
        Open(SceneEnum::MenuHome);
        MenuOutbox::Open();
        Frames(3);
        ASSERT_EQ(Scene::CurrentSceneName(), "MenuOutbox");
    }
    // The path look-up skips hidden objects, so a null result is the normal answer while the list
    // has rows.
    bool EmptyShown() {
        engine::GameObject* empty = engine->FindByPath(kEmpty);
        return empty && empty->activeInHierarchy();
    }
};

TEST_F(MenuOutboxTest, EachWriteShowsItsKindSummaryStateErrorAndTime) {
    // Taken before the first write is queued, so it is a lower bound for each createdAt. Waiting()
    // sets no creation time, so the bound also proves that the outbox stamps one.
    const std::time_t before = std::time(nullptr);
    Waiting(OutboxKind::Order, "Toko Maju - 2 produk");
    Waiting(OutboxKind::Outlet, "Warung Bu Sri");
    Waiting(OutboxKind::Track, "Rute 3 Jan 2027");
    OpenOutbox();

    struct Expected {
        const char* kind;
        const char* summary;
        const char* state;
    };
    const Expected expected[] = {{"Pesanan", "Toko Maju - 2 produk", "Menunggu dikirim"},
                                 {"Pendaftaran outlet", "Warung Bu Sri", "Menunggu dikirim"},
                                 {"Rekaman rute", "Rute 3 Jan 2027", "Menunggu dikirim"}};
    // Rows and entries are compared index by index, so the screen must list the writes in the
    // outbox's own order, here the order of queuing. Both sizes are asserted first because the
    // loop indexes both.
    auto rows = Rows(kList);
    auto entries = outbox->Entries();
    ASSERT_EQ(rows.size(), std::size(expected));
    ASSERT_EQ(entries.size(), std::size(expected));
    // Without a real error text in the entries, the comparison of the Error texts below could pass
    // with both sides empty.
    EXPECT_FALSE(entries[0].lastError.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].summary);
        EXPECT_EQ(TextOf(*rows[i], "Kind"), expected[i].kind);
        EXPECT_EQ(TextOf(*rows[i], "Summary"), expected[i].summary);
        EXPECT_EQ(TextOf(*rows[i], "State"), expected[i].state);
        EXPECT_EQ(TextOf(*rows[i], "Error"), entries[i].lastError);
        EXPECT_EQ(Shown(*rows[i], "Error"), !entries[i].lastError.empty()) << "no empty line for no failure";
        EXPECT_GE(entries[i].createdAt, before);
        // The expected text comes from the screen's own formatter, so this checks that the row
        // shows its entry's creation time, not how that time is written.
        EXPECT_EQ(TextOf(*rows[i], "Time"), MenuOutbox::CreatedText(entries[i].createdAt));
    }
    EXPECT_FALSE(EmptyShown());
}

// One way for a write to end up in the outbox and the words its row must then show. A non-null
// refusal decides the path, and failure is then not read.
struct EntryState {
    const char* what;
    platform::HttpFailure failure;  // of a waiting entry
    const char* refusal;            // the back-end's words for a refused one instead
    const char* state;
    const char* error;  // nullptr: the outbox's own words, not empty
};

class EntryStateTest : public MenuOutboxTest, public ::testing::WithParamInterface<EntryState> {};

TEST_P(EntryStateTest, EachStateInTheUsersWords) {
    const EntryState& c = GetParam();
    // A refusal takes two attempts: Refused() first lets the write fail for lack of a connection,
    // then sends it again and answers with the refusal text. The other cases end after the first,
    // failed attempt.
    if (c.refusal)
        Refused("A", c.refusal);
    else
        Waiting(OutboxKind::Order, "A", c.failure);
    OpenOutbox();
    auto rows = Rows(kList);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(TextOf(*rows[0], "State"), c.state);
    if (c.error) {
        EXPECT_EQ(TextOf(*rows[0], "Error"), c.error);
    }
    // For the cases with a null error this is the whole check of the text: some words must be
    // there, whatever they are.
    EXPECT_NE(TextOf(*rows[0], "Error"), "");
    EXPECT_TRUE(Shown(*rows[0], "Error"));
}

// With no connection the write cannot have arrived, so it simply waits. With a timeout the
// back-end may have it already, so the row says that delivery is uncertain and being checked. The
// refused case must show the back-end's own message unchanged.
INSTANTIATE_TEST_SUITE_P(States, EntryStateTest,
                         ::testing::Values(EntryState{"no network", platform::HttpFailure::NoConnection,
                                                      nullptr, "Menunggu dikirim", nullptr},
                                           EntryState{"no whole answer", platform::HttpFailure::TooSlow,
                                                      nullptr, "Belum pasti terkirim, sedang dicek", nullptr},
                                           EntryState{"refused", platform::HttpFailure::None,
                                                      "Outlet tidak aktif", "Ditolak server",
                                                      "Outlet tidak aktif"}),
                         [](const auto& info) { return testing_support::CaseName(info.param.what); });

TEST_F(MenuOutboxTest, OpensWithItsTitle) {
    OpenOutbox();
    auto* header = korvane::main::MenuManager::Existing();
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(header->titleTxt);
    EXPECT_EQ(header->titleTxt->text(), "Menunggu Dikirim");
}

TEST_F(MenuOutboxTest, NothingWaitingSaysSo) {
    OpenOutbox();
    EXPECT_TRUE(Rows(kList).empty());
    EXPECT_TRUE(EmptyShown());
    EXPECT_EQ(TextOf(*engine->FindByPath("Canvas"), "Empty"), "Tidak ada data yang menunggu dikirim");
}

TEST_F(MenuOutboxTest, SendNowSendsThatWriteAtOnce) {
    Refused("Toko Maju - 2 produk", "Stok tidak cukup");
    OpenOutbox();
    // Counted after the screen has opened, so the attempts made by Refused(), and anything opening
    // the screen might send, are not mistaken for the result of the tap.
    const size_t before = SentTo(kOrderOperation).size();
    auto rows = Rows(kList);
    ASSERT_EQ(rows.size(), 1u);
    Tap(*rows[0]->Find("Buttons/SendBtn"));
    Frames(2);
    auto sent = SentTo(kOrderOperation);
    ASSERT_EQ(sent.size(), before + 1) << "a refused write goes again only when the user says so";
    // Answers the newest order request, the one the tap caused. Success must remove the entry from
    // the outbox, and with it the row, which brings back the empty state.
    http->Answer(sent.back(), 200, R"({"status":"success","message":"OK","data":{"id_order":"ORD-9"}})");
    Frames(3);
    EXPECT_EQ(outbox->Count(), 0u);
    EXPECT_TRUE(Rows(kList, false).empty());
    EXPECT_TRUE(EmptyShown());
}

TEST_F(MenuOutboxTest, DiscardAsksAndOnlyTheConfirmationDiscards) {
    Waiting(OutboxKind::Order, "Toko Maju - 2 produk");
    Waiting(OutboxKind::Order, "Toko Baru - 1 produk");
    OpenOutbox();
    ASSERT_EQ(Rows(kList).size(), 2u);

    // The first row is the older write, Toko Maju. Rows are looked up afresh after each step
    // instead of being held across the popup, as the list may have changed meanwhile.
    Tap(*Rows(kList)[0]->Find("Buttons/DiscardBtn"));
    Frames(30);
    auto popup = ShownPopup();
    ASSERT_TRUE(popup.shown);
    EXPECT_EQ(popup.message, "Hapus data ini? Data yang dihapus tidak akan dikirim.");
    EXPECT_EQ(popup.buttons, (std::vector<std::string>{"Hapus", "Batal"}));
    ASSERT_TRUE(PressPopupButton("Batal"));
    Frames(30);
    EXPECT_EQ(outbox->Count(), 2u);
    EXPECT_EQ(Rows(kList).size(), 2u);

    // The same row again, this time confirmed. The two summaries differ so that the one left, Toko
    // Baru, proves that the tapped write went and not its neighbour.
    Tap(*Rows(kList)[0]->Find("Buttons/DiscardBtn"));
    Frames(30);
    ASSERT_TRUE(PressPopupButton("Hapus"));
    Frames(30);
    auto entries = outbox->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].summary, "Toko Baru - 1 produk") << "the other one stays";
    auto rows = Rows(kList);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(TextOf(*rows[0], "Summary"), "Toko Baru - 1 produk");
}

TEST_F(MenuOutboxTest, TheListFollowsTheOutbox) {
    OpenOutbox();
    ASSERT_TRUE(EmptyShown());
    // The write is queued while the empty screen is showing, and the screen is not reopened, so
    // the row can appear only if the list follows the outbox.
    int64_t id = Waiting(OutboxKind::Track, "Rute 3 Jan");
    auto rows = Rows(kList);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(TextOf(*rows[0], "Kind"), "Rekaman rute");
    EXPECT_FALSE(EmptyShown());

    // Discarding on the outbox directly skips the confirmation popup, which belongs to the row's
    // button; the list must still drop the row and show the empty state again.
    outbox->Discard(id);
    Frames(2);
    EXPECT_TRUE(Rows(kList).empty());
    EXPECT_TRUE(EmptyShown());
}

TEST_F(MenuOutboxTest, BackKeyGoesBack) {
    OpenOutbox();
    // Home is the expected target because OpenOutbox() went through it on the way in.
    PressBack();
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuHome");
}

}  // namespace
