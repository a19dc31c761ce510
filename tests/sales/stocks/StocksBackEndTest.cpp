// The stocks screen against the reference back-end: the seeded depots, and a tapped depot's seeded products
// with their price and stock in the sheet.

#include <gtest/gtest.h>

#include "account/Account.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fixtures/AppFixture.h"
#include "net/UWRHandler.h"
#include "sales/stocks/PopupSubMenuContentDepoStock.h"
#include "support/Tools.h"

namespace {

using namespace korvane::main;

// Nothing is scripted here: the requests go out through UWRHandler and the answers arrive in their
// own time, so the test waits with FramesUntil where the scripted tests count frames.
class StocksBackEndTest : public testing_support::AppFixture {
protected:
    void OpenStocks() {
        // The account is set directly, without a sign-in, and before the scene that sends requests
        // is opened.
        Account::SetType(AccountType::Sales);
        Account::SetUsername("sales2");
        auto& services = engine::GameObject::Create("Services");
        services.AddComponent<UWRHandler>();
        // The scene change below would otherwise destroy the object that carries the request
        // handler.
        engine->DontDestroyOnLoad(services);
        Scene::Next(SceneEnum::MenuStocks, true);
        Frames(2);
    }
    engine::GameObject* Depots() { return engine->FindByPath("Canvas/Container/Viewport/Content"); }
    // Null until the sheet is open, so it can be polled from the first frame after the tap.
    engine::GameObject* Products() {
        auto* panel = engine->FindObjectOfType<PopupSubMenuContentDepoStock>();
        return panel ? panel->gameObject().Find("Viewport/Content") : nullptr;
    }
    // Nothing is checked for null, so the path must lead to an object with a text component.
    static std::string TextOf(engine::GameObject& row, const char* path) {
        return row.Find(path)->GetComponent<engine::ui::Text>()->text();
    }
};

TEST_F(StocksBackEndTest, ATappedDepotListsItsSeededProducts) {
    OpenStocks();
    ASSERT_NE(Depots(), nullptr);
    // The lookup sits inside the lambda so that each poll sees the current list.
    ASSERT_TRUE(FramesUntil([&] { return Depots()->childCount() == 2; }));
    engine::GameObject& bandung = *Depots()->GetChild(1);
    ASSERT_EQ(TextOf(bandung, "PanelText/Label1"), "Depo Bandung");
    Frames(2);
    bandung.GetComponent<engine::ui::Button>()->Click();
    ASSERT_TRUE(FramesUntil([&] { return Products() && Products()->childCount() > 0; }));
    Frames(3);

    struct Row {
        const char* name;
        int64_t price;
        const char* stock;
    };
    // These must match the server's seeded stock. Two figures differ from the scripted answer in
    // DepotStockTest: 30 and 20 here, 0 and 7 there.
    const Row expected[] = {{"Beras Premium 5 kg", 73500, "Stock: 50"},
                            {"Minyak Goreng 1 L", 18500, "Stock: 30"},
                            {"Gula Pasir 1 kg", 17000, "Stock: 20"},
                            {"Teh Celup isi 25", 7500, "Stock: 10"}};
    ASSERT_EQ(Products()->childCount(), std::size(expected)) << "only the Bandung depot's products";
    for (size_t i = 0; i < std::size(expected); ++i) {
        engine::GameObject& row = *Products()->GetChild(i);
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(TextOf(row, "Detail/Title"), expected[i].name);
        EXPECT_EQ(TextOf(row, "Detail/Price"), Tools::ToMoney(expected[i].price, true, true));
        EXPECT_EQ(TextOf(row, "Detail/Amount/Stock"), expected[i].stock);
    }
    // The message object exists but is switched off, so activeSelf is checked rather than a null
    // result.
    EXPECT_FALSE(
        engine->FindObjectOfType<PopupSubMenuContentDepoStock>()->gameObject().Find("Message")->activeSelf());
}

}  // namespace
