// The orders screen against the reference back-end: sales1's seeded orders, newest first, with totals
// summed from their lines, and the tapped order handed to tracking.

#include <gtest/gtest.h>

#include "account/Account.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fixtures/AppFixture.h"
#include "fixtures/PopupDriver.h"
#include "net/UWRHandler.h"
#include "net/json/CustomExtension.h"
#include "sales/records/OrderRecords.h"
#include "shell/DataMenu.h"

namespace {

using namespace korvane::main;

// Drives the orders screen with requests that a running back-end answers, so the tests poll frames
// until a result shows instead of supplying answers themselves. OpenOrders sets the account and
// request runner up before it loads the scene, and List and TextOf then read what the screen
// built. One test follows a tapped row into the DataMenu cache, the other follows a refused
// session to the sign-in scene and its popup.
class OrdersBackEndTest : public testing_support::AppFixture {
protected:
    // Leaves the session token alone, so a test can set one beforehand. The runner sits on an
    // object that survives scene loads, since the scene is changed right after it is created.
    void OpenOrders(const std::string& user) {
        Account::SetType(AccountType::Sales);
        Account::SetUsername(user);
        auto& services = engine::GameObject::Create("Services");
        services.AddComponent<UWRHandler>();
        engine->DontDestroyOnLoad(services);
        Scene::Next(SceneEnum::MenuOrders, true);
        Frames(2);
    }
    // Looks the list up anew on each call and gives nullptr once the orders scene is gone, which
    // the session test relies on.
    engine::GameObject* List() { return engine->FindByPath("Canvas/Container/Viewport/Content"); }
    static std::string TextOf(engine::GameObject& row, const char* path) {
        return row.Find(path)->GetComponent<engine::ui::Text>()->text();
    }
};

TEST_F(OrdersBackEndTest, SeededOrdersOfTheUserNewestFirst) {
    OpenOrders("sales1");
    ASSERT_NE(List(), nullptr);
    // The wait ends at two rows. The five frames after it give a surplus row time to appear before
    // the exact count is checked.
    ASSERT_TRUE(FramesUntil([&] { return List()->childCount() >= 2; }));
    Frames(5);
    struct Row {
        const char* id;
        const char* outlet;
        const char* time;
        const char* total;
    };
    const Row expected[] = {{"ORD-0002", "Minimarket Harapan", "2026-12-03 14:30:00", "Rp 75.000"},
                            {"ORD-0001", "Toko Sumber Rejeki", "2026-12-01 09:15:00", "Rp 234.000"}};
    ASSERT_EQ(List()->childCount(), std::size(expected)) << "only sales1's orders";
    for (size_t i = 0; i < std::size(expected); ++i) {
        engine::GameObject& row = *List()->GetChild(i);
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(row.name(), expected[i].id);
        EXPECT_EQ(TextOf(row, "PanelTitle/Name"), expected[i].outlet);
        EXPECT_EQ(TextOf(row, "PanelTitle/Time"), expected[i].time);
        EXPECT_EQ(TextOf(row, "Status"), expected[i].total);
    }

    // Taps the second row, so a hand-over that always passed the first order would fail.
    List()->GetChild(1)->GetComponent<engine::ui::Button>()->Click();
    Frames(3);
    auto order = CustomExtension::FromJson<DataPelkOrderDetail>(
        DataMenu::Instance().GetDataCacheMenu("MenuOrdersTrack.data"));
    EXPECT_EQ(order.id_order, "ORD-0001");
    EXPECT_EQ(order.nama_outlet, "Toko Sumber Rejeki");
    // The same sum the row showed as "Rp 234.000", now worked out from the lines in the cached
    // JSON.
    EXPECT_EQ(order.Total(), 234000);
    EXPECT_EQ(DataMenu::Instance().GetDataCacheMenu("MenuOrdersTrack.title"), "Toko Sumber Rejeki");
}

TEST_F(OrdersBackEndTest, ASessionTheBackEndNoLongerKnowsEndsInTheSignInScreenWithAMessage) {
    const std::string expired(64, '0');  // as an expired or signed-out token looks to the back-end
    // Has to come before OpenOrders, as the screen loads its list on opening.
    Account::SetSessionToken(expired);
    OpenOrders("sales1");
    ASSERT_TRUE(ReachScene("SignIn"));
    ASSERT_TRUE(FramesUntil([] { return testing_support::ShownPopup().shown; }));
    EXPECT_EQ(testing_support::ShownPopup().message, "Sesi tidak valid");
    EXPECT_EQ(Account::SessionToken(), "");
    EXPECT_FALSE(Account::SignedInThisRun());
    EXPECT_EQ(List(), nullptr) << "none of sales1's orders are shown";
}

}  // namespace
