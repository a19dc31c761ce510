// Signing out while writes still wait: the question says how many and that they stay; without any, the
// usual question. The writes outlive the sign-out.

#include "account/Account.h"
#include "fixtures/MenuOutboxFixture.h"
#include "outbox/OutboxStore.h"

namespace {

using namespace korvane::main;
using namespace outbox_test;
using testing_support::PressPopupButton;
using testing_support::ShownPopup;

class MenuOutboxSignOutTest : public MenuOutboxFixture {
protected:
    // Opens the profile screen again on each call, so a second try does not depend on how the
    // first one left it. A failed ASSERT leaves just this helper; the caller goes on and stops at
    // its own popup assertion.
    void TapLogout() {
        Open(SceneEnum::MenuProfile);
        engine::GameObject* button = engine->FindByPath("Canvas/ParentList/Content/LogoutBtn");
        ASSERT_NE(button, nullptr);
        Tap(*button);
        Frames(30);
    }
};

TEST_F(MenuOutboxSignOutTest, WithWritesWaitingItSaysHowManyAndTheyOutliveTheSignOut) {
    // One order and one outlet give the 2 in the message, so the count has to span different kinds
    // of write.
    Waiting(OutboxKind::Order, "Toko Maju - 2 produk");
    Waiting(OutboxKind::Outlet, "Warung Bu Sri");
    TapLogout();
    auto popup = ShownPopup();
    ASSERT_TRUE(popup.shown);
    EXPECT_EQ(
        popup.message,
        "Masih ada 2 data yang belum terkirim. Keluar sekarang? Data tetap tersimpan di perangkat ini.");
    EXPECT_EQ(popup.buttons, (std::vector<std::string>{"Keluar", "Batal"}));

    // Cancelling must change neither the account type nor the scene.
    ASSERT_TRUE(PressPopupButton("Batal"));
    Frames(30);
    EXPECT_EQ(Account::Type(), AccountType::Sales);
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuProfile");

    TapLogout();
    ASSERT_TRUE(PressPopupButton("Keluar"));
    Frames(3);
    EXPECT_EQ(Account::Type(), AccountType::Guest);
    EXPECT_EQ(Scene::CurrentSceneName(), "SignIn");
    // Reads the database file through a store of its own, so the check covers what is on disk
    // rather than what the outbox object holds. Waiting() sets no user name, so finding 2 under
    // sales1 also shows whose writes they were filed as.
    auto store = OutboxStore::Open(dataDir + "/outbox.db");
    ASSERT_TRUE(store);
    EXPECT_EQ(store.value()->Count("sales1"), 2u) << "kept for the next sign-in";
}

TEST_F(MenuOutboxSignOutTest, WithNothingWaitingItAsksAsAlways) {
    TapLogout();
    auto popup = ShownPopup();
    ASSERT_TRUE(popup.shown);
    EXPECT_EQ(popup.message, "Do you want to logout ?");
    EXPECT_EQ(popup.buttons, (std::vector<std::string>{"Yes, sure", "No, I changed my mind"}));
}

}  // namespace
