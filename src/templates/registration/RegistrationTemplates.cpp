/*
 * Builds the outlet registration form as a sheet panel: a scrolling column of rows above a bottom
 * bar with the submit button. Small helpers each add one kind of row, a choice, a text input or
 * the photo, and the order of their calls is the order on screen. The form component goes on the
 * panel last, after the rows exist. Registering the form also registers the photo templates, so
 * one call covers both.
 */
#include "templates/registration/RegistrationTemplates.h"

#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "sales/registration/PopupSubMenuContentOutletCreate.h"
#include "shell/panels/PopupSubMenuButton.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "templates/panels/PanelParts.h"
#include "templates/registration/PhotoTemplates.h"
#include "templates/ui/SheetParts.h"

namespace templates {
namespace {

namespace ui = engine::ui;
using ui::Node;

constexpr float kLabelHeight = 56;
constexpr float kThumbnailHeight = 320;

// A row `name`: a small bold label over its content.
Node Row(Node content, const std::string& name, const std::string& label) {
    // Returns the row rather than the label, so whatever the caller adds next lands under the
    // label in the same column.
    auto row = Node::Child(content, name);
    sheet::Column(row, {0, 0, 0, 0}, 12);
    auto title = Node::Child(row, "Label");
    sheet::FixedHeight(title, kLabelHeight);
    home::Text(title, label, theme::kBodySize - 6, theme::kDark, ui::TextAnchor::MiddleLeft,
               ui::FontStyle::Bold);
    return row;
}

// A grey choose button with a placeholder "Text", a chosen "Value" (hidden until chosen) and an "Icon".
Node ChooseButton(Node row, const std::string& placeholder, bool withValue = true) {
    auto button = Node::Child(row, "ChooseBtn");
    sheet::FixedHeight(button, theme::kRowHeight);
    button.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kGreyLight;
        i.cornerRadius = theme::kCorner;
    });
    button.Add<ui::Button>();
    // The right inset of 100 keeps a long text off the icon, which sits 50 in from that edge.
    auto text = Node::Child(button, "Text").Stretch(36, 0, 100, 0);
    sheet::Label(text, theme::kBodySize - 4, theme::kGreyDark, ui::TextAnchor::MiddleLeft)
        .SetText(placeholder);
    if (withValue) {
        // Lies exactly over the placeholder with the same insets, so the two would draw over each
        // other if both were active: showing one means hiding the other.
        auto value = Node::Child(button, "Value").Stretch(36, 0, 100, 0).Active(false);
        sheet::Label(value, theme::kBodySize - 4, theme::kDark, ui::TextAnchor::MiddleLeft);
    }
    auto icon = Node::Child(button, "Icon").Anchors({1, 0.5f}, {1, 0.5f}).Size({28, 28}).Position({-50, 0});
    // A radius of 14 on a 28 square makes a disc.
    home::Shape(icon, theme::kGreyDark, 14);
    return button;
}

// Builds the box, its text and its placeholder first, because the input component at the end takes
// pointers to them. The text node must already carry its Text by then, which Label adds.
void Input(Node content, const std::string& name, const std::string& label, const std::string& hint,
           ui::ContentType type) {
    auto row = Row(content, name, label);
    auto field = Node::Child(row, "InputField");
    field.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kGreyLight;
        i.cornerRadius = theme::kCorner;
    });
    sheet::FixedHeight(field, theme::kRowHeight);
    auto text = Node::Child(field, "Text").Stretch(36, 0, 36, 0);
    sheet::Label(text, theme::kBodySize - 4, theme::kDark, ui::TextAnchor::MiddleLeft);
    auto placeholder = Node::Child(field, "Placeholder").Stretch(36, 0, 36, 0);
    sheet::Label(placeholder, theme::kBodySize - 4, theme::kGreyDark, ui::TextAnchor::MiddleLeft)
        .SetText(hint);
    field.Add<ui::InputField>([&](ui::InputField& f) {
        f.textComponent = text.object().GetComponent<ui::Text>();
        f.placeholder = &placeholder.object();
        f.contentType = type;
        // The same cap applies to the address, the name and the phone number.
        f.characterLimit = 128;
    });
}

void Photo(Node content) {
    auto row = Row(content, "Photo", "Foto Outlet");
    auto panel = Node::Child(row, "Panel");
    sheet::FixedHeight(panel, home::kButtonHeight);
    panel.Add<ui::HorizontalLayoutGroup>([](ui::HorizontalLayoutGroup& g) {
        g.SetSpacing(theme::kSpacing);
        g.SetChildForceExpandWidth(true);
        g.SetChildForceExpandHeight(true);
    });
    home::PillButton(panel, "ChooseBtn", theme::kDark, theme::kWhite, "Ambil Foto");
    // PillButton returns the button's node, so the Button on it is fetched and switched off: at
    // the start there is no photo to show.
    home::PillButton(panel, "ShowBtn", theme::kGreyLight, theme::kDark, "Lihat Foto")
        .object()
        .GetComponent<ui::Button>()
        ->SetInteractable(false);
    // The photo taken, small, under its buttons; hidden until there is one.
    auto thumbnail = Node::Child(row, "Thumbnail").Active(false);
    sheet::FixedHeight(thumbnail, kThumbnailHeight);
    thumbnail.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kWhite;
        i.preserveAspect = true;
    });
}

void BuildOutletCreate(engine::GameObject& root) {
    Node panel(root);
    panels::PanelRoot(panel);
    // The column stops kBarHeight above the panel's bottom, which is the height BottomBar takes by
    // default, so the last row can scroll clear of the submit button.
    auto content =
        panels::ScrollingColumn(panel, panels::kBarHeight, {panels::kPadding, panels::kPadding, 32, 48}, 28);
    // Category and location get no separate "Value" node, so a choice there has just "Text" to
    // appear in; the four address levels below have both.
    ChooseButton(Row(content, "Category", "Kategori"), "Pilih kategori", false);
    // ChooseButton returns the button and not the row, so PopupSubMenuButton lands on the object
    // that takes the tap.
    ChooseButton(Row(content, "Location", "Lokasi"), "Pilih lokasi di peta", false)
        .Add<korvane::main::PopupSubMenuButton>();
    ChooseButton(Row(content, "Province", "Provinsi"), "Pilih provinsi");
    ChooseButton(Row(content, "City", "Kota/Kabupaten"), "Pilih kota/kabupaten");
    ChooseButton(Row(content, "Subdistrict", "Kecamatan"), "Pilih kecamatan");
    ChooseButton(Row(content, "Village", "Kelurahan"), "Pilih kelurahan");
    Photo(content);
    Input(content, "Address", "Jalan", "Nama jalan", ui::ContentType::Standard);
    Input(content, "Name", "Nama Outlet", "Nama outlet", ui::ContentType::Standard);
    Input(content, "Phone", "Nomor Telpon", "08xxxxxxxxxx", ui::ContentType::IntegerNumber);
    auto bar = panels::BottomBar(panel, "Register");
    // The hairline is left out of the layout, so this button is the bar's one item, and the
    // flexible width lets it take all the space between the side paddings.
    home::PillButton(bar, "CreateBtn", theme::kMaroon, theme::kWhite, "Daftarkan")
        .Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetFlexibleWidth(1); });
    panel.Add<korvane::main::PopupSubMenuContentOutletCreate>(
        [](korvane::main::PopupSubMenuContentOutletCreate& p) { p.title = "Daftarkan Outlet"; });
}

}  // namespace

void RegisterRegistrationTemplates() {
    engine::Templates::Register(korvane::main::PopupSubMenuContentOutletCreate::kTemplate, BuildOutletCreate);
    RegisterPhotoTemplates();
}

}  // namespace templates
