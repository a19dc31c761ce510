/*
 * Builds the object tree of one list card: a white rounded panel of fixed height, a picture at its
 * left and two lines of text beside it. The texts stay empty here, so whoever creates a card has
 * to fill them in. The picture is computed once, on first use, and shared by the cards after that.
 */
#include "templates/ShowcaseCard.h"

#include <memory>

#include "engine/ui/Build.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "templates/Theme.h"

namespace templates {
namespace {

namespace ui = engine::ui;

// A diagonal red-to-maroon gradient, so that the showcase draws a real texture and not only flat quads.
std::shared_ptr<const ui::Texture> Thumbnail() {
    // A static local runs its initializer on the first call only; later cards get the same
    // read-only texture.
    static std::shared_ptr<const ui::Texture> texture = [] {
        auto t = std::make_shared<ui::Texture>();
        t->width = t->height = 64;
        t->rgba.resize(64 * 64 * 4);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // x + y runs from 0 to 63 + 63 = 126, so k goes from 0 at the first pixel to 1 at
                // the last.
                float k = (x + y) / 126.0f;
                // Four bytes per pixel, row by row: x = 1, y = 2 starts at byte (2 * 64 + 1) * 4 =
                // 516.
                uint8_t* p = &t->rgba[static_cast<size_t>((y * 64 + x) * 4)];
                p[0] = static_cast<uint8_t>(255 * engine::Lerp(theme::kRed.r, theme::kMaroon.r, k));
                p[1] = static_cast<uint8_t>(255 * engine::Lerp(theme::kRed.g, theme::kMaroon.g, k));
                p[2] = static_cast<uint8_t>(255 * engine::Lerp(theme::kRed.b, theme::kMaroon.b, k));
                p[3] = 255;
            }
        t->version = 1;
        return t;
    }();
    return texture;
}

}  // namespace

void ShowcaseCard::Build(engine::GameObject& root) {
    ui::Node card(root);
    card.Size({0, theme::kCardHeight})
        .Add<ui::Image>([](ui::Image& i) {
            i.color = theme::kWhite;
            i.cornerRadius = theme::kCorner;
        })
        .Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetPreferredHeight(theme::kCardHeight); });

    // The picture covers 30 to 170 from the left edge, so the texts' left inset of 200 keeps a gap
    // of 30.
    ui::Node::Child(card, "Thumb")
        .Anchors({0, 0.5f}, {0, 0.5f})
        .Pivot({0, 0.5f})
        .Position({30, 0})
        .Size({140, 140})
        .Add<ui::Image>([](ui::Image& i) {
            i.SetSprite(ui::Sprite{Thumbnail(), {}, {0.5f, 0.5f}, 100});
            i.cornerRadius = 16;
            i.raycastTarget = false;
        });
    // The card's height is fixed, so the two lines split it by insets.
    ui::Node::Child(card, "Title")
        .Stretch(200, theme::kCardHeight / 2 + 4, 30, 24)
        .Add<ui::Text>([](ui::Text& t) {
            t.fontSize = theme::kBodySize;
            t.fontStyle = ui::FontStyle::Bold;
            t.color = theme::kDark;
            t.alignment = ui::TextAnchor::LowerLeft;
            t.raycastTarget = false;
        });
    // Insets run left, bottom, right, top. The title ends 4 above the middle and this line starts
    // 4 below it, so 8 lie between them.
    ui::Node::Child(card, "Subtitle")
        .Stretch(200, 24, 30, theme::kCardHeight / 2 + 4)
        .Add<ui::Text>([](ui::Text& t) {
            t.fontSize = theme::kSmallSize;
            t.color = theme::kGreyDark;
            t.alignment = ui::TextAnchor::UpperLeft;
            t.raycastTarget = false;
        });
}

}  // namespace templates
