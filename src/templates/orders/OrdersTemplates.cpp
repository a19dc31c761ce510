#include "templates/orders/OrdersTemplates.h"

#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "sales/orders/MenuOrders.h"
#include "shell/ChangeScene.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "templates/orders/ListScreenParts.h"

namespace templates {
namespace {

namespace ui = engine::ui;
using korvane::main::SceneEnum;

constexpr float kButtonGap = 32;

void BuildOrderRow(engine::GameObject& root) { lists::TitledRow(root, theme::kRed); }

// An order still on the device: its status in amber on a faintly amber card, so it never reads as one the
// back-end has.
void BuildPendingOrderRow(engine::GameObject& root) {
    lists::TitledRow(root, theme::kAmber);
    root.GetComponent<ui::Image>()->color = engine::Color::FromBytes(255, 247, 235);
}

void BuildOrders() {
    auto canvas = home::ScreenCanvas("Canvas");
    lists::EmptyNote(
        lists::ListContainer(canvas, home::kBarHeight + home::kButtonHeight + 2 * kButtonGap, false));
    home::PillButton(canvas, "CreateOrderBtn", theme::kRed, theme::kWhite, "Buat Pesanan")
        .Anchors({0, 0}, {1, 0})
        .Pivot({0.5f, 0})
        .Size({-2.0f * theme::kMargin, home::kButtonHeight})
        .Position({0, home::kBarHeight + kButtonGap})
        .Add<korvane::main::ChangeScene>([](korvane::main::ChangeScene& c) {
            c.useSceneEnum = true;
            c.targetScene = SceneEnum::MenuOrdersCreate;
            c.customMenuTitle = "Buat Pesanan";
        });
    canvas.Add<korvane::main::MenuOrders>();
}

}  // namespace

void RegisterOrdersTemplates() {
    engine::Templates::Register(korvane::main::MenuOrders::kRowTemplate, BuildOrderRow);
    engine::Templates::Register(korvane::main::MenuOrders::kPendingRowTemplate, BuildPendingOrderRow);
    engine::SceneManager::Register("MenuOrders", BuildOrders);
}

}  // namespace templates
