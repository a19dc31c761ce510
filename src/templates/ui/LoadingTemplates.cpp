/*
 * Builds two canvases in code, the loading overlay and the secondary popup, and registers each
 * builder under its resource path. Both builders create the child objects first, dress them
 * through Label, Picture and Flat, and add the controlling component last, handing it pointers to
 * the parts it drives. Round shapes come from the art functions as white textures and take their
 * colour from the Image. The setup lambdas capture locals by reference, so they rely on Add
 * running them before it returns.
 */
#include "templates/ui/LoadingTemplates.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "templates/Theme.h"
#include "templates/ui/LoadingArt.h"
#include "ui/AnimManager.h"
#include "ui/AutoRotate.h"
#include "ui/CanvasLoading.h"
#include "ui/CanvasPopup2.h"
#include "ui/ShakeAroundAnimation.h"

namespace templates {
namespace {

namespace eui = engine::ui;
using eui::Node;

const engine::Color kShade = theme::kDark.WithAlpha(0.45f);
const engine::Color kTrack = engine::Color::FromBytes(243, 226, 225);  // the brand red, much lightened
const engine::Color kSuccess = engine::Color::FromBytes(46, 160, 90);

// The overlay card.
constexpr float kCardWidth = 360;
constexpr float kCardHeight = 400;
constexpr float kCardCorner = 48;
constexpr int kSpinnerSide = 200;
constexpr float kSpinnerStroke = 16;
constexpr float kSpinnerArc = 110;
constexpr int kLogoSide = 120;
// About one turn per second, clockwise.
constexpr float kSpinnerSpeed = -6;

// The secondary popup's card.
constexpr float kPopupWidth = 900;
constexpr float kPopupHeight = 720;
constexpr int kIconSide = 160;

// Add returns the node for chaining, so the new Text is fetched back from the object for the
// return value. Raycasts are off so that a label over a button doesn't take the button's taps.
eui::Text& Label(Node node, const std::string& text, int size, engine::Color color,
                 eui::FontStyle style = eui::FontStyle::Normal) {
    node.Add<eui::Text>([&](eui::Text& t) {
        t.SetText(text);
        t.fontSize = size;
        t.fontStyle = style;
        t.color = color;
        t.alignment = eui::TextAnchor::MiddleCenter;
        t.raycastTarget = false;
    });
    return *node.object().GetComponent<eui::Text>();
}

// Takes the texture by value and moves it into the sprite, so the sprite shares ownership of the
// cached artwork instead of copying its pixels.
void Picture(Node node, std::shared_ptr<const eui::Texture> texture, engine::Color color) {
    node.Add<eui::Image>([&](eui::Image& i) {
        i.SetSprite(eui::Sprite{std::move(texture), {}, {0.5f, 0.5f}, 100});
        i.color = color;
        i.raycastTarget = false;
    });
}

// A plain rectangle without a sprite. Pass raycast as true where the surface must stop taps, as
// the shades, cards and close buttons do; a corner of half the height gives fully round ends.
void Flat(Node node, engine::Color color, float corner, bool raycast) {
    node.Add<eui::Image>([&](eui::Image& i) {
        i.color = color;
        i.cornerRadius = corner;
        i.raycastTarget = raycast;
    });
}

// An empty product name falls back to "Q", so the logo disc is never left blank.
std::string Initial() {
    const std::string& name = engine::Engine::Get().application().productName();
    return name.empty() ? std::string("Q") : name.substr(0, 1);
}

struct PanelText {
    const char* name;
    const char* glyph;
    engine::Color tint;
    const char* title;
    const char* message;
};

constexpr float kPanelPadding = 64;

// Fills the whole card, so the panels made from the table lie on top of each other and only one
// should be active at a time. Icon, title and message hang from the top edge, while the close
// button stands on the bottom edge.
void Popup2Panel(Node popup, const PanelText& text) {
    auto panel = Node::Child(popup, text.name).Stretch();

    auto icon = Node::Child(panel, "Icon")
                    .Anchors({0.5f, 1}, {0.5f, 1})
                    .Pivot({0.5f, 1})
                    .Position({0, -kPanelPadding})
                    .Size({kIconSide, kIconSide});
    Picture(icon, art::Disc(kIconSide), text.tint);
    Label(Node::Child(icon, "Glyph").Stretch(), text.glyph, 88, theme::kWhite, eui::FontStyle::Bold);

    // 64 + 160 + 40 = 264 below the card's top. The title is 80 high and ends at 344; the message
    // starts 96 below the title's top, at 360, and ends at 480 of the card's 720.
    constexpr float kTitleTop = kPanelPadding + kIconSide + 40;
    Label(Node::Child(panel, "Title")
              .Anchors({0, 1}, {1, 1})
              .Pivot({0.5f, 1})
              .Position({0, -kTitleTop})
              .Size({-2 * kPanelPadding, 80}),
          text.title, theme::kTitleSize, theme::kDark, eui::FontStyle::Bold);
    Label(Node::Child(panel, "Message")
              .Anchors({0, 1}, {1, 1})
              .Pivot({0.5f, 1})
              .Position({0, -(kTitleTop + 96)})
              .Size({-2 * kPanelPadding, 120}),
          text.message, theme::kBodySize, theme::kGreyDark);

    // The name comes from CanvasPopup2 itself, so template and component can't drift apart. Each
    // panel has its own button of this name. With side anchors stretched, the width is the card's
    // 900 less 2 * 64, or 772.
    auto button = Node::Child(panel, quil::ui::CanvasPopup2::kCloseButton)
                      .Anchors({0, 0}, {1, 0})
                      .Pivot({0.5f, 0})
                      .Position({0, kPanelPadding})
                      .Size({-2 * kPanelPadding, theme::kRowHeight});
    Flat(button, theme::kRed, theme::kRowHeight / 2, true);
    button.Add<eui::Button>();
    Label(Node::Child(button, "Label").Stretch(), "Tutup", theme::kButtonSize, theme::kWhite,
          eui::FontStyle::Bold);
}

}  // namespace

void RegisterLoadingTemplates() {
    engine::Templates::Register(kCanvasLoadingPath, BuildCanvasLoading);
    engine::Templates::Register(kCanvasPopup2Path, BuildCanvasPopup2);
}

void BuildCanvasLoading(engine::GameObject& root) {
    Node canvas(root);
    canvas.Add<eui::Canvas>([](eui::Canvas& c) { c.sortingOrder = kLoadingSortingOrder; });

    // The shade grows and shrinks with the card, so a hidden overlay neither shows nor takes taps.
    auto panel = Node::Child(canvas, "Panel").Stretch();
    // One group above both shade and card, so a fade or scale of the panel carries the two
    // together.
    panel.Add<eui::CanvasGroup>().Add<quil::animation::AnimManager>();
    Flat(Node::Child(panel, "Dim").Stretch(), kShade, 0, true);

    auto card = Node::Child(panel, "Card").Size({kCardWidth, kCardHeight});
    Flat(card, theme::kWhite, kCardCorner, true);
    constexpr float kSpinnerLift = 36;  // the spinner sits above the caption
    // Track and spinner share side, stroke and position, so the arc runs exactly on the ring:
    // radius (200 - 16) / 2 - 1 = 91, a band from 83 to 99. Change them together. The logo disc,
    // radius 59, fits inside with 24 to spare.
    Picture(Node::Child(card, "Track").Position({0, kSpinnerLift}).Size({kSpinnerSide, kSpinnerSide}),
            art::Ring(kSpinnerSide, kSpinnerStroke), kTrack);
    auto spinner =
        Node::Child(card, "Spinner").Position({0, kSpinnerLift}).Size({kSpinnerSide, kSpinnerSide});
    Picture(spinner, art::Arc(kSpinnerSide, kSpinnerStroke, kSpinnerArc), theme::kRed);
    // The negative speed matches the arc's artwork, whose solid head leads clockwise; a positive
    // one would send the faded tail first.
    spinner.Add<quil::animation::AutoRotate>([](quil::animation::AutoRotate& r) { r.speed = kSpinnerSpeed; });

    auto logo = Node::Child(card, "Logo").Position({0, kSpinnerLift}).Size({kLogoSide, kLogoSide});
    Picture(logo, art::Disc(kLogoSide), theme::kRed);
    logo.Add<quil::animation::ShakeAroundAnimation>();
    Label(Node::Child(logo, "Initial").Stretch(), Initial(), 64, theme::kWhite, eui::FontStyle::Bold);

    Label(
        Node::Child(card, "Caption").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Position({0, 36}).Size({0, 56}),
        "Memuat\u2026", theme::kSmallSize, theme::kGreyDark);

    canvas.Add<quil::ui::CanvasLoading>([&](quil::ui::CanvasLoading& overlay) {
        overlay.panel = &panel.object();
        overlay.logo = &logo.object();
    });
}

void BuildCanvasPopup2(engine::GameObject& root) {
    Node canvas(root);
    canvas.Add<eui::Canvas>([](eui::Canvas& c) { c.sortingOrder = kPopup2SortingOrder; });

    // Created before the card, so it lies beneath it. The card takes raycasts too, which keeps a
    // tap on the card from reaching this button and closing the popup.
    auto backdrop = Node::Child(canvas, "Backdrop").Stretch();
    Flat(backdrop, kShade, 0, true);
    backdrop.Add<eui::Button>();

    auto popup = Node::Child(canvas, "Popup").Size({kPopupWidth, kPopupHeight});
    Flat(popup, theme::kWhite, kCardCorner, true);
    popup.Add<eui::CanvasGroup>().Add<quil::animation::AnimManager>();
    const PanelText panels[] = {
        {"PanelSuccess", "\u2713", kSuccess, "Berhasil", "Data berhasil disimpan."},
        {"PanelFailed", "!", theme::kRed, "Gagal", "Terjadi kesalahan. Silakan coba lagi."},
        {"PanelInfo", "i", theme::kMaroon, "Informasi", "Fitur ini akan segera tersedia."},
    };
    for (const PanelText& text : panels) Popup2Panel(popup, text);

    // The lookups need the AnimManager and the backdrop's Button to have been added above. The
    // close buttons inside the panels are not passed here; they carry the name CanvasPopup2
    // defines.
    canvas.Add<quil::ui::CanvasPopup2>([&](quil::ui::CanvasPopup2& p) {
        p.popup = &popup.object();
        p.animManager = popup.object().GetComponent<quil::animation::AnimManager>();
        p.hideBtn = backdrop.object().GetComponent<eui::Button>();
    });
}

}  // namespace templates
