/*
 * Puts together the screen that lists a month's attendance. The scene builder lays out the
 * scrolling list, a month bar over the header and a note, then adds the controller last and gives
 * it pointers to those widgets along with the month, weekday and status names. The month and note
 * texts start empty, so what they show comes from the controller.
 */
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

constexpr float kNavHeight = 160;
constexpr float kNavButton = 100;
constexpr float kNavTop = 48;  // under the header, as the calendar's card
constexpr float kNavGap = 8;
constexpr float kNoteHeight = 160;

void BuildRow(engine::GameObject& root) { lists::TitledRow(root, theme::kDark); }

ui::Button& NavButton(Node nav, const char* name, const char* glyph, engine::Vector2 anchor, float x) {
    // Anchor and pivot are the same point, so x is the distance between the button's own edge and
    // the same edge of the bar: positive moves the left button inwards, negative the right one.
    auto button = MonthButton(nav, name, glyph).Anchors(anchor, anchor).Pivot(anchor).Position({x, 0});
    return *button.object().GetComponent<ui::Button>();
}

void BuildLogs() {
    auto canvas = home::ScreenCanvas("Canvas");
    Node content = lists::ListContainer(canvas, home::kBarHeight, false);
    Node viewport(*content.object().parent());
    // The list starts under the month card, which sits over the header like the calendar's card.
    Node(*viewport.object().parent())
        .Stretch(0, home::kBarHeight, 0, theme::kHeaderHeight + kNavTop + kNavHeight + kNavGap);

    auto nav = Node::Child(canvas, "Nav")
                   .Anchors({0, 1}, {1, 1})
                   .Pivot({0.5f, 1})
                   .Size({-2.0f * theme::kMargin, kNavHeight})
                   .Position({0, -(theme::kHeaderHeight + kNavTop)});
    Shape(nav, theme::kWhite, kNavHeight / 2);
    // The round faces, not the larger tap areas, are to sit 30 from the bar's ends, so each button
    // is pushed outwards by the overhang.
    ui::Button& prev = NavButton(nav, "PrevBtn", "<", {0, 0.5f}, 30 - MonthButtonOverhang());
    ui::Button& next = NavButton(nav, "NextBtn", ">", {1, 0.5f}, -30 + MonthButtonOverhang());
    // Each side keeps 148 units free: the face ends at 30 + 100 = 130, which leaves 18 before the
    // month name.
    ui::Text& month = Text(Node::Child(nav, "MonthText").Stretch(kNavButton + 48, 0, kNavButton + 48, 0), "",
                           theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleCenter, ui::FontStyle::Bold);

    auto note = Node::Child(viewport, "Note")
                    .Anchors({0, 1}, {1, 1})
                    .Pivot({0.5f, 1})
                    .Size({-2.0f * theme::kMargin, kNoteHeight})
                    .Position({0, -32});
    // On the header's red, which reaches down behind it.
    ui::Text& noteText = Text(note, "", theme::kSmallSize, theme::kWhite, ui::TextAnchor::MiddleCenter);

    canvas.Add<MenuAttendenceLogs>([&](MenuAttendenceLogs& logs) {
        logs.parentList = &content.object();
        logs.monthText = &month;
        logs.noteText = &noteText;
        logs.prevMonthButton = &prev;
        logs.nextMonthButton = &next;
        logs.monthNames = MonthNames();
        for (size_t i = 0; i < kWeekdayNames.size(); ++i) logs.weekdayNames[i] = kWeekdayNames[i];
        // The index is the status code, so the order of kStatuses matters here. The list gets the
        // ink, not the tint, because it writes the status as text.
        for (size_t i = 0; i < kStatuses.size(); ++i)
            logs.statuses[i] = {kStatuses[i].name, kStatuses[i].ink};
    });
}

}  // namespace

void RegisterLogsScene() {
    engine::Templates::Register(MenuAttendenceLogs::kRowTemplate, BuildRow);
    engine::SceneManager::Register("MenuAttendenceLogs", BuildLogs);
}

}  // namespace templates::attendance
