// The home screen's count of the writes still on the device, for every account type: hidden at none,
// following the outbox, and opening the outbox screen.

#include "account/Account.h"
#include "fixtures/MenuOutboxFixture.h"

namespace {

using namespace korvane::main;
using namespace outbox_test;

constexpr const char* kContent = "Canvas/ParentList/Content";

class MenuOutboxHomeTest : public MenuOutboxFixture {
protected:
    // Also while hidden, which the engine's path look-up skips.
    engine::GameObject* Link() {
        engine::GameObject* content = engine->FindByPath(kContent);
        return content ? content->Find("OutboxBtn") : nullptr;
    }
    // A missing button reads as hidden here, so a test expecting false first asserts that Link()
    // is not null. The state is read through the hierarchy, so a button under an inactive parent
    // counts as hidden too.
    bool LinkShown() { return Link() && Link()->activeInHierarchy(); }
};

class OutboxCountTest : public MenuOutboxHomeTest, public ::testing::WithParamInterface<AccountType> {};

TEST_P(OutboxCountTest, TheCountShowsForEveryAccountTypeOnlyWhileWritesWait) {
    // Replaces the account type the fixture signed in with before the home screen opens, so the
    // screen starts up under the type being tested.
    Account::SetType(GetParam());
    Open(SceneEnum::MenuHome);
    Frames(2);
    ASSERT_NE(Link(), nullptr);
    EXPECT_FALSE(LinkShown()) << "nothing waits";

    // Both writes arrive while the home screen is already open, so the count has to appear and
    // reach 2 without reopening it.
    int64_t first = Waiting(OutboxKind::Order, "Toko Maju - 2 produk");
    Waiting(OutboxKind::Track, "Rute 3 Jan 2027");
    ASSERT_TRUE(LinkShown());
    EXPECT_EQ(TextOf(*Link(), "Text"), "2 data menunggu dikirim");

    outbox->Discard(first);
    Frames(2);
    EXPECT_EQ(TextOf(*Link(), "Text"), "1 data menunggu dikirim");
    // The order is gone, so the front entry is the Track write. Discarding it takes the count from
    // 1 to 0, which must hide the button rather than show a zero.
    outbox->Discard(outbox->Entries().front().id);
    Frames(2);
    EXPECT_FALSE(LinkShown());
}

INSTANTIATE_TEST_SUITE_P(AccountTypes, OutboxCountTest,
                         ::testing::Values(AccountType::Sales, AccountType::Supervisor,
                                           AccountType::Employee),
                         [](const auto& info) {
                             switch (info.param) {
                                 case AccountType::Sales:
                                     return std::string("Sales");
                                 case AccountType::Supervisor:
                                     return std::string("Supervisor");
                                 default:
                                     return std::string("Employee");
                             }
                         });

TEST_F(MenuOutboxHomeTest, ACountAlreadyThereShowsAtOnceAndOpensTheOutbox) {
    // Queued before this test opens the home screen, so the text has to come from what the outbox
    // already holds, not from a change seen while the screen is open.
    Waiting(OutboxKind::Outlet, "Warung Bu Sri");
    Open(SceneEnum::MenuHome);
    ASSERT_TRUE(LinkShown());
    EXPECT_EQ(TextOf(*Link(), "Text"), "1 data menunggu dikirim");
    Tap(*Link());
    Frames(3);
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuOutbox");
}

}  // namespace
