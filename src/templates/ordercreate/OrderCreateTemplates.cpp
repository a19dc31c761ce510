/*
 * Registers the order form's templates and the plain screen they open on, and supplies the round
 * button that their builders share. The product row, product picker and form have their own
 * builders; here they are only tied to the keys their classes define. The screen itself is a grey
 * ground with MenuOrdersCreate on its canvas.
 */
#include "templates/ordercreate/OrderCreateTemplates.h"

#include <algorithm>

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
#include "templates/ui/SheetParts.h"

namespace templates {
namespace ordercreate {

namespace ui = engine::ui;
using ui::Node;

Node RoundButton(Node parent, const std::string& name, const std::string& label, engine::Color color,
                 engine::Color textColor, float size) {
    auto button = sheet::PaddedButton(parent, name, {size, size});
    // The visible disc is this child and not the button node, so colour, corner and label go here
    // while the tappable area around it can be larger.
    auto face = button.child("Face");
    auto* image = face.object().GetComponent<ui::Image>();
    image->color = color;
    image->cornerRadius = size / 2;
    button.object().GetComponent<ui::Button>()->colors.disabled = engine::Color{0.8f, 0.8f, 0.8f, 0.5f};
    // A small button still claims at least kTouchTarget in a layout; its disc keeps the requested
    // size, such as the default 88.
    const float target = std::max(size, theme::kTouchTarget);
    // Minimum and preferred size are equal, so a crowded row cannot squeeze the button below its
    // touch size.
    button.Add<ui::LayoutElement>([&](ui::LayoutElement& e) {
        e.SetMinWidth(target);
        e.SetPreferredWidth(target);
        e.SetMinHeight(target);
        e.SetPreferredHeight(target);
    });
    home::Text(Node::Child(face, "Text").Stretch(), label, theme::kButtonSize, textColor,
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
    engine::Templates::Register(korvane::main::PopupSubMenuContentListProducts::kTemplate,
                                BuildProductPicker);
    engine::Templates::Register(korvane::main::PopupSubMenuContentOrderCreate::kTemplate, BuildOrderForm);
    engine::SceneManager::Register("MenuOrdersCreate", BuildScreen);
}

}  // namespace templates
