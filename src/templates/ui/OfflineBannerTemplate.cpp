#include "templates/ui/OfflineBannerTemplate.h"

#include "engine/Templates.h"
#include "engine/ui/Build.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "templates/Theme.h"
#include "ui/OfflineBanner.h"

namespace templates {
namespace {

namespace ui = engine::ui;
using ui::Node;

// Within the header's upper margin, clear of its title and of the sub-menu sheet's top edge.
constexpr float kStripHeight = 68;
const engine::Color kStrip = engine::Color::FromBytes(70, 70, 76);

}  // namespace

void RegisterOfflineBannerTemplate() {
    engine::Templates::Register(quil::ui::OfflineBanner::kTemplatePath, BuildCanvasOffline);
}

void BuildCanvasOffline(engine::GameObject& root) {
    Node canvas(root);
    canvas.Add<ui::Canvas>([](ui::Canvas& c) { c.sortingOrder = kOfflineBannerSortingOrder; });
    auto panel =
        Node::Child(canvas, "Panel").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, kStripHeight});
    // A note, not a control: taps go through to the screen.
    panel.Add<ui::Image>([](ui::Image& i) {
        i.color = kStrip;
        i.raycastTarget = false;
    });
    auto label = Node::Child(panel, "Text").Stretch(theme::kMargin, 0, theme::kMargin, 0);
    label.Add<ui::Text>([](ui::Text& t) {
        t.fontSize = theme::kSmallSize;
        t.color = theme::kWhite;
        t.alignment = ui::TextAnchor::MiddleCenter;
        t.raycastTarget = false;
    });
    panel.object().SetActive(false);
    canvas.Add<quil::ui::OfflineBanner>([&](quil::ui::OfflineBanner& banner) {
        banner.panel = &panel.object();
        banner.label = label.object().GetComponent<ui::Text>();
    });
}

}  // namespace templates
