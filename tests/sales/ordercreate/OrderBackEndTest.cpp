// An order from sales1 with two products, sent to the reference back-end through the real screens: the
// outlet from the user's list, two products from the picker, and the back-end's success.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "fixtures/AppFixture.h"
#include "fixtures/PopupDriver.h"
#include "fixtures/SignedInAppFixture.h"
#include "sales/ordercreate/PopupSubMenuContentOrderCreate.h"
#include "shell/SceneStack.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "ui/SelectionManager.h"

namespace {

using namespace korvane::main;

// Form() and Picker() search the scene on each call and return null while there is no such panel.
// The test uses them inside its waiting conditions and never keeps their result across steps that
// open or close panels.
class OrderBackEndTest : public testing_support::AppFixture {
protected:
    void Tap(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        object->GetComponent<engine::ui::Button>()->Click();
        Frames(2);
    }
    PopupSubMenuContentOrderCreate* Form() {
        return engine->FindObjectOfType<PopupSubMenuContentOrderCreate>();
    }
    PopupSubMenuContentListProducts* Picker() {
        return engine->FindObjectOfType<PopupSubMenuContentListProducts>();
    }
};

TEST_F(OrderBackEndTest, SalesOneOrdersTwoProducts) {
    testing_support::SignInSalesOne(*engine);
    // Records the orders list as the screen to return to. The test expects to arrive there once
    // the success popup has been confirmed.
    quil::scene::SceneStack::SetLatest("MenuOrders");
    Scene::Next(SceneEnum::MenuOrdersCreate, false);
    ASSERT_TRUE(ReachScene("MenuOrdersCreate"));
    ASSERT_TRUE(FramesUntil([&] { return Form() != nullptr; }));
    Frames(20);

    Tap(&Form()->chooseOutletBtn->gameObject());
    auto* picker = quil::ui::SelectionManager::Instance();
    ASSERT_TRUE(FramesUntil([&] { return picker->IsShowUp(); }));
    ASSERT_GT(picker->parentList->childCount(), 0u) << "sales1 has seeded outlets";
    Tap(picker->parentList->GetChild(0));
    // The button for adding products is not active until an outlet has been chosen, so its
    // appearance shows that the choice reached the form.
    ASSERT_TRUE(FramesUntil([&] { return Form()->addItemsBtn->gameObject().activeInHierarchy(); }));

    Tap(&Form()->addItemsBtn->gameObject());
    // The null check comes first because the condition also runs in frames before the picker
    // exists.
    ASSERT_TRUE(FramesUntil([&] { return Picker() && Picker()->parentList->childCount() >= 2; }))
        << "the outlet's depot offers products";
    Frames(20);
    engine::GameObject& list = *Picker()->parentList;
    int picked = 0;
    // Rows whose button is not interactable are passed over, so the two products need not be the
    // first two. If fewer than two can be chosen, the loop ends at the last row and the assertion
    // below reports it.
    for (size_t i = 0; i < list.childCount() && picked < 2; ++i)
        if (auto* row = list.GetChild(i)->GetComponent<engine::ui::Button>(); row->interactable()) {
            row->Click();
            ++picked;
        }
    ASSERT_EQ(picked, 2) << "two products in stock";
    Tap(&Picker()->selectBtn->gameObject());
    // The picker has to be gone before the form is used again, as the selection is handed over
    // when it closes.
    ASSERT_TRUE(FramesUntil([&] { return Picker() == nullptr; }));
    ASSERT_EQ(Form()->selectedProducts.size(), 2u);
    Form()->selectedProducts[1].second->Increase();
    ASSERT_TRUE(Form()->sendBtn->interactable());

    Tap(&Form()->sendBtn->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return testing_support::ShownPopup().shown; }));
    Frames(20);
    auto popup = testing_support::ShownPopup();
    // The single button Selesai is what marks success here. Any other popup fails this line and
    // prints its message, which tells why the order was refused.
    EXPECT_EQ(popup.buttons, std::vector<std::string>{"Selesai"}) << popup.message;
    ASSERT_TRUE(testing_support::PressPopupButton("Selesai"));
    ASSERT_TRUE(ReachScene("MenuOrders")) << "the sheet closed and the orders list is back";
    // sales1 starts with two seeded orders.
    EXPECT_TRUE(FramesUntil([&] {
        // The path leads to nothing until the list's scene has been built, hence the null check.
        // Two seeded rows plus the new one make three.
        engine::GameObject* rows = engine->FindByPath("Canvas/Container/Viewport/Content");
        return rows && rows->childCount() == 3;
    })) << "the new order is listed";
}

}  // namespace
