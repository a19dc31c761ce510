#include "templates/history/HistoryTemplates.h"

#include <vector>

#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "platform/datedialog/DateDialog.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "templates/orders/ListScreenParts.h"
#include "tracking/calendar/DatePickerManager.h"
#include "tracking/history/MenuHistory.h"
#include "ui/GenerateDropdownMonth.h"
#include "ui/GenerateDropdownYear.h"

namespace templates {
namespace {

namespace ui = engine::ui;
using home::Shape;
using home::Text;
using ui::Node;

constexpr float kFilterHeight = 144;
constexpr float kFilterGap = 24;
constexpr float kNoteHeight = 160;

void BuildTrackRow(engine::GameObject& root) { lists::TitledRow(root, theme::kGreyDark); }

// A rounded field with a caption and an arrow, holding a dropdown.
ui::Dropdown& DropdownField(Node parent, const char* name) {
    auto field = Node::Child(parent, name);
    Shape(field, theme::kWhite, kFilterHeight / 2);
    // Shape turns raycastTarget off, so it has to be turned on again after that call, or the field
    // would let taps through.
    field.object().GetComponent<ui::Image>()->raycastTarget = true;
    auto caption = Node::Child(field, "Label").Stretch(48, 0, 96, 0);
    ui::Text& captionText = Text(caption, "", theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleLeft);
    Text(Node::Child(field, "Arrow").Stretch(0, 0, 40, 0), "\u25BC", theme::kSmallSize, theme::kGreyDark,
         ui::TextAnchor::MiddleRight);
    // The caption must exist before this step, because the dropdown is given its address.
    field.Add<ui::Dropdown>([&](ui::Dropdown& d) { d.captionText = &captionText; });
    return *field.object().GetComponent<ui::Dropdown>();
}

// The filter band at the top of the viewport: one of its two forms is shown, by platform.
Node FilterBand(Node viewport, const char* name) {
    // The anchors span the viewport's width, so the negative width is an inset: one margin on each
    // side. The top pivot with a negative y puts the band 24 units below the upper edge.
    auto band = Node::Child(viewport, name)
                    .Anchors({0, 1}, {1, 1})
                    .Pivot({0.5f, 1})
                    .Size({-2.0f * theme::kMargin, kFilterHeight})
                    .Position({0, -kFilterGap});
    return band;
}

void BuildHistory() {
    auto canvas = home::ScreenCanvas("Canvas");
    Node content = lists::ListContainer(canvas, home::kBarHeight, false);
    Node viewport(*content.object().parent());
    // The rows start under the filter. As padding, not as an offset of the content, which the scroll view
    // puts back at the top of the viewport.
    auto& column = *content.object().GetComponent<ui::VerticalLayoutGroup>();
    ui::RectOffset padding = column.padding();
    padding.top += static_cast<int>(kFilterHeight + kFilterGap);
    column.SetPadding(padding);

    auto period = FilterBand(viewport, "Period");
    auto fields = Node::Child(period, "Fields").Stretch();
    fields.Add<ui::HorizontalLayoutGroup>([](ui::HorizontalLayoutGroup& h) {
        h.SetSpacing(theme::kSpacing);
        h.SetChildControlWidth(true);
        h.SetChildControlHeight(true);
        h.SetChildForceExpandWidth(true);
        h.SetChildForceExpandHeight(true);
    });
    DropdownField(fields, "Month").gameObject().AddComponent<korvane::main::GenerateDropdownMonth>();
    DropdownField(fields, "Year").gameObject().AddComponent<korvane::main::GenerateDropdownYear>();

    auto filter = FilterBand(viewport, "Filter");
    auto picker = Node::Child(filter, "DatePickerBtn").Stretch();
    Shape(picker, theme::kWhite, kFilterHeight / 2);
    picker.object().GetComponent<ui::Image>()->raycastTarget = true;
    ui::Text& label = Text(Node::Child(picker, "Label").Stretch(48, 0, 48, 0), "", theme::kBodySize,
                           theme::kDark, ui::TextAnchor::MiddleLeft);
    picker.Add<ui::Button>();
    picker.Add<platform::DateDialog>();
    picker.Add<quil::ui::DatePickerManager>([&](quil::ui::DatePickerManager& d) {
        d.pickerBtn = picker.object().GetComponent<ui::Button>();
        d.labelTxt = &label;
    });
    // Phones show the picker; the controller switches the two forms when it starts.
    filter.object().SetActive(false);

    // A card where the first row would be, readable on the header's colour and below it; shown only for a
    // month without paths.
    auto note = Node::Child(viewport, "Note")
                    .Anchors({0, 1}, {1, 1})
                    .Pivot({0.5f, 1})
                    .Size({-2.0f * theme::kMargin, kNoteHeight})
                    .Position({0, -(kFilterGap + kFilterHeight + kFilterGap)});
    Shape(note, theme::kWhite, theme::kCorner);
    ui::Text& noteText = Text(Node::Child(note, "Text").Stretch(48, 0, 48, 0), "", theme::kBodySize,
                              theme::kGreyDark, ui::TextAnchor::MiddleCenter);
    note.object().SetActive(false);

    canvas.Add<korvane::main::MenuHistory>([&](korvane::main::MenuHistory& history) {
        history.note = &note.object();
        history.noteText = &noteText;
    });
}

}  // namespace

// Has to run before the scene is loaded or a row is created by these keys.
void RegisterHistoryTemplates() {
    engine::Templates::Register(korvane::main::MenuHistory::kRowTemplate, BuildTrackRow);
    engine::SceneManager::Register("MenuHistory", BuildHistory);
}

}  // namespace templates
