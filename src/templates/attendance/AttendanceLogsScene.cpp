#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "templates/Theme.h"
#include "templates/attendance/AttendanceParts.h"
#include "templates/home/HomeParts.h"
#include "templates/orders/ListScreenParts.h"
#include "tracking/attendance/MenuAttendenceLogs.h"

namespace templates::attendance {
namespace {

namespace ui = engine::ui;
using home::Shape;
using home::Text;
using korvane::main::MenuAttendenceLogs;
using ui::Node;

constexpr float kNavHeight = 128;
constexpr float kNavGap = 24;
constexpr float kNoteHeight = 160;

void BuildRow(engine::GameObject& root) { lists::TitledRow(root, theme::kDark); }

ui::Button& MonthButton(Node nav, const char* name, const char* glyph, engine::Vector2 anchor) {
    auto button = Node::Child(nav, name).Anchors(anchor, anchor).Pivot(anchor).Size({kNavHeight, kNavHeight});
    Shape(button, theme::kWhite, kNavHeight / 2);
    button.object().GetComponent<ui::Image>()->raycastTarget = true;
    Text(Node::Child(button, "Text").Stretch(), glyph, theme::kTitleSize, theme::kDark,
         ui::TextAnchor::MiddleCenter, ui::FontStyle::Bold);
    return button.object().AddComponent<ui::Button>();
}

void BuildLogs() {
    auto canvas = home::ScreenCanvas("Canvas");
    Node content = lists::ListContainer(canvas, home::kBarHeight, false);
    Node viewport(*content.object().parent());
    // The rows start under the month band.
    content.Position({0, -(kNavHeight + kNavGap)});

    auto nav = Node::Child(viewport, "Nav")
                   .Anchors({0, 1}, {1, 1})
                   .Pivot({0.5f, 1})
                   .Size({-2.0f * theme::kMargin, kNavHeight})
                   .Position({0, -kNavGap});
    ui::Button& prev = MonthButton(nav, "PrevBtn", "<", {0, 0.5f});
    ui::Button& next = MonthButton(nav, "NextBtn", ">", {1, 0.5f});
    ui::Text& month = Text(Node::Child(nav, "MonthText").Stretch(kNavHeight + 16, 0, kNavHeight + 16, 0), "",
                           theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleCenter, ui::FontStyle::Bold);

    auto note = Node::Child(viewport, "Note")
                    .Anchors({0, 1}, {1, 1})
                    .Pivot({0.5f, 1})
                    .Size({-2.0f * theme::kMargin, kNoteHeight})
                    .Position({0, -(kNavHeight + 2 * kNavGap)});
    ui::Text& noteText = Text(note, "", theme::kSmallSize, theme::kGreyDark, ui::TextAnchor::MiddleCenter);

    canvas.Add<MenuAttendenceLogs>([&](MenuAttendenceLogs& logs) {
        logs.parentList = &content.object();
        logs.monthText = &month;
        logs.noteText = &noteText;
        logs.prevMonthButton = &prev;
        logs.nextMonthButton = &next;
        logs.monthNames = MonthNames();
        for (size_t i = 0; i < kWeekdayNames.size(); ++i) logs.weekdayNames[i] = kWeekdayNames[i];
        for (size_t i = 0; i < kStatuses.size(); ++i) logs.statuses[i] = {kStatuses[i].name, kStatuses[i].ink};
    });
}

}  // namespace

void RegisterLogsScene() {
    engine::Templates::Register(MenuAttendenceLogs::kRowTemplate, BuildRow);
    engine::SceneManager::Register("MenuAttendenceLogs", BuildLogs);
}

}  // namespace templates::attendance
