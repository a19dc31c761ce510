/*
 * Registers the order creation templates and the plain scene they open over, and defines the round
 * button that the form and the product row share. The scene has only a grey fill and the
 * MenuOrdersCreate component, so the form's own widgets belong in its template and not here. Each
 * template is registered under a constant of the component class it is built for, which keeps key
 * and class together.
 */
#include "templates/ordercreate/OrderCreateTemplates.h"

#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "sales/ordercreate/MenuOrdersCreate.h"
#include "sales/ordercreate/PopupSubMenuContentOrderCreate.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "templates/ordercreate/OrderCreateParts.h"

namespace templates {
namespace ordercreate {

namespace ui = engine::ui;
using ui::Node;

Node RoundButton(Node parent, const std::string& name, const std::string& label, engine::Color color,
                 engine::Color textColor, float size) {
    auto button = Node::Child(parent, name).Size({size, size});
    button.Add<ui::Image>([&](ui::Image& i) {
        i.color = color;
        i.cornerRadius = size / 2;
    });
    button.Add<ui::Button>([](ui::Button& b) { b.colors.disabled = engine::Color{0.8f, 0.8f, 0.8f, 0.5f}; });
    // Equal minimum and preferred sizes hold the button at `size` inside a layout group, so spare
    // room goes to a neighbour with flexible width. At the default size of 88 the corner radius
    // above is 44, which makes a full circle.
    button.Add<ui::LayoutElement>([&](ui::LayoutElement& e) {
        e.SetMinWidth(size);
        e.SetPreferredWidth(size);
        e.SetMinHeight(size);
        e.SetPreferredHeight(size);
    });
    home::Text(Node::Child(button, "Text").Stretch(), label, theme::kButtonSize, textColor,
               ui::TextAnchor::MiddleCenter, ui::FontStyle::Bold);
    return button;
}

namespace {

// The screen is only the ground the sheet opens on: the persistent header above it, the form over it.
void BuildScreen() {
    auto canvas = home::ScreenCanvas("Canvas");
    home::Shape(Node::Child(canvas, "Fill").Stretch(), theme::kGreyLight);
    canvas.Add<korvane::main::MenuOrdersCreate>();
}

}  // namespace
}  // namespace ordercreate

void RegisterOrderCreateTemplates() {
    using namespace ordercreate;
    engine::Templates::Register(korvane::main::StockItem::kTemplate, BuildProductRow);
    engine::Templates::Register(korvane::main::PopupSubMenuContentListProducts::kTemplate, BuildProductPicker);
    engine::Templates::Register(korvane::main::PopupSubMenuContentOrderCreate::kTemplate, BuildOrderForm);
    engine::SceneManager::Register("MenuOrdersCreate", BuildScreen);
}

}  // namespace templates
