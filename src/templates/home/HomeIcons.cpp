/*
 * Draws the menu icons from small lists of rounded rectangles instead of image assets. A lookup
 * gives the shapes of the requested kind in a 100-unit box, and the builder scales them to the
 * wanted side and adds one child image per shape. Holes are not real: they are shapes painted in
 * the background colour over the earlier ones, so both the order in a list and the colour passed
 * as background matter.
 */
#include "templates/home/HomeIcons.h"

#include <vector>

#include "engine/ui/Image.h"

namespace templates::home {
namespace {

namespace ui = engine::ui;

// One shape in a 100-unit box around the icon's centre.
struct Part {
    // Offset of the shape's centre from the icon's centre, with y pointing up: the roof of Home
    // sits at 12, its door at -31.
    engine::Vector2 at;
    engine::Vector2 size;
    // Half the side of a square gives a disc, as 8 does for the 16-unit dots of More.
    float corner = 0;
    bool cutOut = false;  // drawn in the colour behind the icon
    float turn = 0;       // degrees
};

// Cut-outs must follow the shapes they cut. History starts with an 84-unit disc and covers it with
// a 66-unit one, which leaves a ring (84 - 66) / 2 = 9 units wide; the two hands come after it, or
// the cut-out would hide them.
std::vector<Part> PartsOf(IconKind kind) {
    switch (kind) {
        case IconKind::Home:
            return {
                {{0, 12}, {52, 52}, 4, false, 45}, {{0, -20}, {60, 44}, 4}, {{0, -31}, {16, 22}, 3, true}};
        case IconKind::Orders:
            return {{{0, 0}, {64, 84}, 10},
                    {{0, 18}, {40, 7}, 3, true},
                    {{0, 2}, {40, 7}, 3, true},
                    {{-7, -14}, {26, 7}, 3, true}};
        case IconKind::Stocks:
            return {{{0, -8}, {76, 62}, 8}, {{0, 30}, {88, 20}, 6}, {{0, -2}, {18, 34}, 4, true}};
        case IconKind::Outlet:
            return {{{0, -16}, {74, 54}, 4}, {{0, 28}, {92, 26}, 8}, {{0, -27}, {20, 32}, 3, true}};
        case IconKind::Maps:
            return {
                {{0, -10}, {42, 42}, 4, false, 45}, {{0, 14}, {60, 60}, 30}, {{0, 14}, {24, 24}, 12, true}};
        case IconKind::History:
            return {{{0, 0}, {84, 84}, 42},
                    {{0, 0}, {66, 66}, 33, true},
                    {{0, 10}, {7, 26}, 3},
                    {{8, 0}, {22, 7}, 3}};
        case IconKind::Attendance:
            return {{{0, -6}, {80, 72}, 10},
                    {{0, -14}, {64, 40}, 4, true},
                    {{-20, 34}, {9, 20}, 4},
                    {{20, 34}, {9, 20}, 4},
                    {{-14, -8}, {16, 14}, 3}};
        case IconKind::Profile:
            return {{{0, 22}, {40, 40}, 20}, {{0, -24}, {72, 40}, 20}};
        case IconKind::More:
            return {{{-26, 0}, {16, 16}, 8}, {{0, 0}, {16, 16}, 8}, {{26, 0}, {16, 16}, 8}};
        case IconKind::Close:
            return {{{0, 0}, {70, 10}, 5, false, 45}, {{0, 0}, {70, 10}, 5, false, -45}};
        case IconKind::Logout:
            return {{{-18, 0}, {46, 76}, 8},
                    {{-18, 0}, {32, 62}, 4, true},
                    {{14, 0}, {46, 10}, 5},
                    {{30, 8}, {24, 10}, 5, false, -45},
                    {{30, -8}, {24, 10}, 5, false, 45}};
    }
    // Reached only by a value without a case above; the icon is then an empty node.
    return {};
}

}  // namespace

ui::Node Icon(ui::Node parent, const std::string& name, IconKind kind, engine::Color color,
              engine::Color behind, float side) {
    auto icon = ui::Node::Child(parent, name).Size({side, side});
    // Scale from the 100-unit box to the real size: with a side of 72 the unit is 0.72, so a
    // 50-unit length becomes 36.
    const float unit = side / 100;
    int index = 0;
    for (const Part& part : PartsOf(kind)) {
        auto shape = ui::Node::Child(icon, "Part" + std::to_string(index++))
                         .Position({part.at.x * unit, part.at.y * unit})
                         .Size({part.size.x * unit, part.size.y * unit});
        shape.Add<ui::Image>([&](ui::Image& i) {
            // The background colour should be opaque and equal to what lies under the icon, or the
            // hole shows as a patch.
            i.color = part.cutOut ? behind : color;
            i.cornerRadius = part.corner * unit;
            // Taps pass through the shapes to whatever holds the icon, such as a tile's button.
            i.raycastTarget = false;
        });
        if (part.turn != 0) shape.object().transform().SetLocalRotationZ(part.turn);
    }
    return icon;
}

}  // namespace templates::home
