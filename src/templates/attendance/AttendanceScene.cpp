/*
 * Builds the month calendar screen coloured by attendance, and the day cell it repeats.
 * BuildAttendance stacks a calendar card, a legend and a button to the list in one scroll column.
 * The card holds the navigation and the grid, whose widgets are wired into CalenderManager. Day
 * cells and legend take their colours from the same status table, so the two agree. The month
 * button and month name helpers at the end also serve the other templates of this namespace.
 */
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "shell/ChangeScene.h"
#include "support/Tools.h"
#include "templates/Theme.h"
#include "templates/attendance/AttendanceParts.h"
#include "templates/home/HomeParts.h"
#include "templates/ui/SheetParts.h"
#include "tracking/attendance/AttendenceManager.h"
#include "tracking/attendance/AttendenceStatus.h"
#include "tracking/attendance/AttendenceStatusManager.h"
#include "tracking/attendance/MenuAttendenceLocation.h"
#include "tracking/calendar/CalenderManager.h"

namespace templates::attendance {
namespace {

namespace ui = engine::ui;
using home::Shape;
using home::Text;
using ui::Node;

constexpr const char* kDayItemPath = "Prefabs/Calender/CalenderDayItem";
// The grid keeps the calendar's own 80-unit cells 5 apart; the scale makes seven of them fill the card, which
// makes each cell with its share of the gaps a finger wide.
constexpr float kCell = 80;
// One cell plus one gap, 80 + 5. The same 5 is written out in the grid sizes below, so all of them
// change together.
constexpr float kCellPitch = 85;
constexpr float kGridWidth = 7 * kCell + 6 * 5;
// Six rows, since a month of 31 days that starts in the last column needs 6 + 31 = 37 places, more
// than the 35 of five rows.
constexpr float kGridHeight = 6 * kCell + 5 * 5;
constexpr float kGridScale = (1080 - 2 * theme::kMargin) / kGridWidth;
constexpr float kWeekHeight = 40;
constexpr float kCardCorner = 36;

const Status& kAttendance = kStatuses[0];
const Status& kLate = kStatuses[1];
const Status& kPermit = kStatuses[2];
const Status& kAbsent = kStatuses[3];
const Status& kOnTime = kStatuses[4];

void BuildDayItem(engine::GameObject& root) {
    Node cell(root);
    cell.Size({kCell, kCell});
    // Clear until coloured, which blank cells never are.
    auto& image = cell.object().AddComponent<ui::Image>();
    image.color = engine::Color{1, 1, 1, 0};
    image.cornerRadius = kCell / 2;
    // Taps on the gap around the disc belong to the day too, so each day takes a finger.
    Node::Child(cell, "Hit")
        .Anchors({0.5f, 0.5f}, {0.5f, 0.5f})
        .Size({kCellPitch, kCellPitch})
        .Add<ui::Image>([](ui::Image& i) {
            // Invisible, and there only to catch taps. Shape would not do here, as it turns
            // raycastTarget off.
            i.color = {0, 0, 0, 0};
        });
    cell.Add<ui::Button>([](ui::Button& b) {
        // Statuses show in their own colours whether the day can be pressed or not.
        b.colors.disabled = b.colors.normal;
        b.colors.pressed = engine::Color::FromBytes(220, 220, 226);
    });
    Text(Node::Child(cell, "Text").Stretch(), "", 28, theme::kDark, ui::TextAnchor::MiddleCenter,
         ui::FontStyle::Bold);
    cell.Add<quil::ui::CalenderDayItem>();
    cell.Add<korvane::main::AttendenceStatus>([&](korvane::main::AttendenceStatus& s) {
        // The colouring paints the root's disc, not the clear hit area that is a child of it.
        s.target = &image;
        s.neutral = theme::kGreyLight;
        s.attendance = kAttendance.tint;
        s.late = kLate.tint;
        s.permit = kPermit.tint;
        s.absent = kAbsent.tint;
        s.onTime = kOnTime.tint;
    });
}

void Navigation(Node card) {
    // BuildAttendance finds these children by path, such as Nav/PrevBtn, so renaming one here
    // means changing it there.
    auto nav = Node::Child(card, "Nav");
    sheet::FixedHeight(nav, 120);
    MonthButton(nav, "PrevBtn", "<")
        .Anchors({0, 0.5f}, {0, 0.5f})
        .Pivot({0, 0.5f})
        .Position({theme::kMargin - MonthButtonOverhang(), 0});
    MonthButton(nav, "NextBtn", ">")
        .Anchors({1, 0.5f}, {1, 0.5f})
        .Pivot({1, 0.5f})
        .Position({-theme::kMargin + MonthButtonOverhang(), 0});
    // The month fills the left half and the year the right, each cut 8 short at the centre, so
    // they meet there with a gap of 16.
    Text(Node::Child(nav, "MonthText").Anchors({0, 0}, {0.5f, 1}).Pivot({0, 0.5f}).Size({-8, 0}), "",
         theme::kTitleSize - 8, theme::kDark, ui::TextAnchor::MiddleRight, ui::FontStyle::Bold);
    Text(Node::Child(nav, "YearText").Anchors({0.5f, 0}, {1, 1}).Pivot({1, 0.5f}).Size({-8, 0}), "",
         theme::kTitleSize - 8, theme::kGreyDark, ui::TextAnchor::MiddleLeft);
}

// The weekday names over the seven columns, and the day grid the calendar fills.
void Grid(Node card, quil::ui::CalenderManager& calendar) {
    auto area = Node::Child(card, "GridArea");
    // The scale changes how large the grids look but not the sizes the layout counts, so the
    // height is scaled by hand: (40 + 505) * kGridScale, plus the 16 between names and days.
    sheet::FixedHeight(area, (kWeekHeight + kGridHeight) * kGridScale + 16);
    // The pivot at the top centre makes the scaling spread sideways and downwards, so the top edge
    // stays in place.
    auto week = Node::Child(area, "Week")
                    .Anchors({0.5f, 1}, {0.5f, 1})
                    .Pivot({0.5f, 1})
                    .Size({kGridWidth, kWeekHeight})
                    .Scale({kGridScale, kGridScale, 1});
    // Same cell width, gap and scale as the day grid, which keeps each name over its column.
    week.Add<ui::GridLayoutGroup>([](ui::GridLayoutGroup& g) {
        g.SetCellSize({kCell, kWeekHeight});
        g.SetSpacing({kCellPitch - kCell, 0});
        g.SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
        g.SetConstraintCount(7);
    });
    for (const char* day : kWeekdays)
        Text(Node::Child(week, day), day, 22, theme::kGreyDark, ui::TextAnchor::MiddleCenter);

    // Size is in the grid's own units and scaled afterwards, while Position is in the area's
    // units, so the week's height needs the scale there.
    auto days = Node::Child(area, "Days")
                    .Anchors({0.5f, 1}, {0.5f, 1})
                    .Pivot({0.5f, 1})
                    .Size({kGridWidth, kGridHeight})
                    .Position({0, -(kWeekHeight * kGridScale + 16)})
                    .Scale({kGridScale, kGridScale, 1});
    // Cell size and gap are not set here, and kGridWidth counts on 80 and 5. Filling along rows
    // from the upper left puts seven days in a row, in the order of the names above.
    days.Add<ui::GridLayoutGroup>([](ui::GridLayoutGroup& g) {
        g.SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
        g.SetConstraintCount(7);
        g.SetStartCorner(ui::GridLayoutGroup::Corner::UpperLeft);
        g.SetStartAxis(engine::Axis::Horizontal);
    });
    calendar.dayButtonContainer = days.object().GetComponent<ui::GridLayoutGroup>();
}

void Legend(Node content) {
    auto legend = Node::Child(content, "Legend");
    Shape(legend, theme::kWhite, kCardCorner);
    // Five entries in three columns take two rows of 72, with 32 above and below: 208. A seventh
    // entry would need a third row here.
    sheet::FixedHeight(legend, 2 * 72 + 2 * 32);
    legend.Add<ui::GridLayoutGroup>([](ui::GridLayoutGroup& g) {
        g.SetPadding({theme::kMargin, theme::kMargin, 32, 32});
        g.SetCellSize({300, 72});
        g.SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
        g.SetConstraintCount(3);
    });
    for (const Status* status : {&kOnTime, &kLate, &kPermit, &kAbsent, &kAttendance}) {
        auto item = Node::Child(legend, status->name);
        auto dot = Node::Child(item, "Dot").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Size({40, 40});
        Shape(dot, status->tint, 20);
        Text(Node::Child(item, "Text").Stretch(56, 0, 0, 0), status->name, theme::kSmallSize, theme::kDark,
             ui::TextAnchor::MiddleLeft);
    }
}

void BuildAttendance() {
    auto canvas = home::ScreenCanvas("Canvas");
    auto content = home::ScrollArea(canvas, {theme::kMargin, theme::kMargin, 48, theme::kMargin}, 40);

    auto card = Node::Child(content, "Calender");
    Shape(card, theme::kWhite, kCardCorner);
    sheet::Column(card, {0, 0, 32, 32}, 24);
    Navigation(card);
    // The calendar first: it shows its month before the colouring asks for it, so its start sends one
    // request.
    auto& calendar = card.object().AddComponent<quil::ui::CalenderManager>();
    Grid(card, calendar);
    // Navigation has to run before these lookups, as it creates the nodes they find.
    calendar.monthText = card.child("Nav/MonthText").object().GetComponent<ui::Text>();
    calendar.yearText = card.child("Nav/YearText").object().GetComponent<ui::Text>();
    calendar.prevMonthButton = card.child("Nav/PrevBtn").object().GetComponent<ui::Button>();
    calendar.nextMonthButton = card.child("Nav/NextBtn").object().GetComponent<ui::Button>();
    // Needs the day template to be registered already; if it does not load, dayButtonPrefab stays
    // as it was.
    if (engine::GameObject* prototype = engine::Engine::Get().templates().Load(kDayItemPath))
        calendar.dayButtonPrefab = prototype->GetComponent<quil::ui::CalenderDayItem>();
    card.Add<korvane::main::AttendenceStatusManager>();

    Legend(content);
    auto logs =
        home::PillButton(content, "MenuAttendenceLogsBtn", theme::kMaroon, theme::kWhite, "Riwayat Absensi");
    sheet::FixedHeight(logs, home::kButtonHeight);
    logs.Add<korvane::main::ChangeScene>([](korvane::main::ChangeScene& c) {
        c.useSceneEnum = true;
        c.targetScene = korvane::main::SceneEnum::MenuAttendenceLogs;
        c.customMenuTitle = "Riwayat Absensi";
    });
    canvas.Add<korvane::main::MenuAttendenceLocation>();
    canvas.Add<korvane::main::AttendenceManager>();
}

constexpr float kMonthButton = 100;

}  // namespace

// Returns the outer tap area, not the face, so callers position the larger box and correct by
// MonthButtonOverhang to line up the visible disc.
Node MonthButton(Node parent, const std::string& name, const std::string& glyph) {
    auto button = sheet::PaddedButton(parent, name, {kMonthButton, kMonthButton});
    auto face = button.child("Face");
    auto* image = face.object().GetComponent<ui::Image>();
    image->color = theme::kGreyLight;
    image->cornerRadius = kMonthButton / 2;
    Text(Node::Child(face, "Text").Stretch(), glyph, theme::kTitleSize, theme::kDark,
         ui::TextAnchor::MiddleCenter, ui::FontStyle::Bold);
    return button;
}

// Half of what the tap area has over the face: a target of 140 would give (140 - 100) / 2 = 20.
float MonthButtonOverhang() { return (theme::kTouchTarget - kMonthButton) / 2; }

std::array<std::string, 12> MonthNames() {
    std::array<std::string, 12> names;
    // ToStringMonth is called with 0 for January up to 11 for December.
    for (int i = 0; i < 12; ++i) names[static_cast<size_t>(i)] = korvane::main::Tools::ToStringMonth(i);
    return names;
}

std::array<std::string, 12> ShortMonthNames() {
    std::array<std::string, 12> names;
    for (int i = 0; i < 12; ++i) names[static_cast<size_t>(i)] = korvane::main::Tools::ToStringMonth(i, true);
    return names;
}

void RegisterAttendanceScene() {
    engine::Templates::Register(kDayItemPath, BuildDayItem);
    engine::SceneManager::Register("MenuAttendenceLocation", BuildAttendance);
}

}  // namespace templates::attendance
