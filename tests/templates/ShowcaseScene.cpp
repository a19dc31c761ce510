/*
 * Assembles the showcase screen in code: a header, a form and a scrolling list under one canvas.
 * The helpers each create a node with its components and return the node or the component, so that
 * Build can pass the finished widgets to ShowcaseScreen as its last step. The list's content is
 * left empty here and handed over with them. Node names matter, since objects are also found by
 * path. Register has to run before the scene is loaded by name.
 */
#include "templates/ShowcaseScene.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/Build.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "templates/ShowcaseCard.h"
#include "templates/ShowcaseScreen.h"
#include "templates/Theme.h"

namespace templates {
namespace {

namespace ui = engine::ui;
using ui::Node;

// Fills the whole parent by default; callers that need insets call Stretch again on the returned
// node. The text takes no taps, so a tap on a caption reaches the panel behind it.
Node Label(Node parent, const std::string& name, const std::string& text, int size, engine::Color color,
           ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter) {
    return Node::Child(parent, name).Stretch().Add<ui::Text>([&](ui::Text& t) {
        t.SetText(text);
        t.fontSize = size;
        t.color = color;
        t.alignment = alignment;
        t.raycastTarget = false;
    });
}

// Returns the image so that a caller can go on adjusting it, for example to switch off
// raycastTarget on a mere background.
ui::Image& Panel(Node node, engine::Color color, float corner = 0) {
    node.Add<ui::Image>([&](ui::Image& i) {
        i.color = color;
        i.cornerRadius = corner;
    });
    return *node.object().GetComponent<ui::Image>();
}

// With a flexible width of 1 on each child, two neighbours in a row share its spare width equally.
void Flexible(Node node, float preferredHeight) {
    node.Add<ui::LayoutElement>([&](ui::LayoutElement& e) {
        e.SetPreferredHeight(preferredHeight);
        e.SetFlexibleWidth(1);
    });
}

Node Row(Node parent, const std::string& name) {
    auto row = Node::Child(parent, name);
    row.Add<ui::HorizontalLayoutGroup>([](ui::HorizontalLayoutGroup& g) { g.SetSpacing(theme::kSpacing); });
    row.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetPreferredHeight(theme::kRowHeight); });
    return row;
}

// The name is both the node's name and the visible caption, so rewording a button also changes its
// path, such as Form/Buttons/Tambah.
ui::Button& ActionButton(Node parent, const std::string& name, engine::Color color) {
    auto node = Node::Child(parent, name);
    Panel(node, color, theme::kCorner);
    Flexible(node, theme::kRowHeight);
    node.Add<ui::Button>();
    Label(node, "Label", name, theme::kButtonSize, theme::kWhite)
        .object()
        .GetComponent<ui::Text>()
        ->fontStyle = ui::FontStyle::Bold;
    return *node.object().GetComponent<ui::Button>();
}

// Anchors and pivot sit on the top edge, so the header spans the canvas and extends downward by
// its height. The status text starts empty and is later looked up by path in Build.
void Header(Node canvas) {
    auto header = Node::Child(canvas, "Header")
                      .Anchors({0, 1}, {1, 1})
                      .Pivot({0.5f, 1})
                      .Size({0, theme::kHeaderHeight});
    Panel(header, theme::kRed);
    std::string product = engine::Engine::Get().application().productName();
    Label(header, "Title", product, theme::kTitleSize, theme::kWhite, ui::TextAnchor::MiddleLeft)
        .Stretch(theme::kMargin, 0, 0, 0)
        .object()
        .GetComponent<ui::Text>()
        ->fontStyle = ui::FontStyle::Bold;
    Label(header, "Status", "", theme::kSmallSize, theme::kWhite, ui::TextAnchor::MiddleRight)
        .Stretch(0, 0, theme::kMargin, 0);
}

ui::InputField& Input(Node form) {
    auto node = Node::Child(form, "Input");
    Panel(node, theme::kGreyLight, theme::kCorner);
    Flexible(node, theme::kRowHeight);
    auto text = Label(node, "Text", "", theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleLeft)
                    .Stretch(30, 0, 30, 0);
    // Uses the same insets as the text above, so the hint stands exactly where typed text appears.
    auto placeholder = Label(node, "Placeholder", "Ketik di sini", theme::kBodySize, theme::kGreyDark,
                             ui::TextAnchor::MiddleLeft)
                           .Stretch(30, 0, 30, 0);
    // The field refers to both labels, so they have to exist before it is set up; it takes the
    // text as a component but the placeholder as an object.
    node.Add<ui::InputField>([&](ui::InputField& f) {
        f.textComponent = text.object().GetComponent<ui::Text>();
        f.placeholder = &placeholder.object();
        f.characterLimit = 60;
    });
    return *node.object().GetComponent<ui::InputField>();
}

ui::Toggle& ThumbnailToggle(Node row) {
    auto node = Node::Child(row, "Toggle");
    Panel(node, theme::kWhite);  // so that a tap on the label flips it too
    Flexible(node, theme::kRowHeight);
    // The label's left inset of 110 below is this box's 80 plus a gap of 30; the check mark, inset
    // by 14 on each side, comes out 52 wide.
    auto box = Node::Child(node, "Box").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Size({80, 80});
    ui::Image& boxImage = Panel(box, theme::kGrey, 12);
    auto check = Node::Child(box, "Checkmark").Stretch(14, 14, 14, 14);
    ui::Image& checkImage = Panel(check, theme::kRed, 6);
    checkImage.raycastTarget = false;
    Label(node, "Label", "Gambar", theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleLeft)
        .Stretch(110, 0, 0, 0);
    node.Add<ui::Toggle>([&](ui::Toggle& t) {
        t.targetGraphic = &boxImage;
        t.graphic = &checkImage;
        // Sets the starting state to on without raising a change event.
        t.SetIsOnWithoutNotify(true);
    });
    return *node.object().GetComponent<ui::Toggle>();
}

ui::Dropdown& StatusDropdown(Node row) {
    auto node = Node::Child(row, "Dropdown");
    Panel(node, theme::kGreyLight, theme::kCorner);
    Flexible(node, theme::kRowHeight);
    // The right inset of 90 keeps a long option clear of the arrow, which ends 30 from the edge.
    auto caption = Label(node, "Label", "", theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleLeft)
                       .Stretch(30, 0, 90, 0);
    Label(node, "Arrow", "\u25BC", theme::kSmallSize, theme::kGreyDark, ui::TextAnchor::MiddleRight)
        .Stretch(0, 0, 30, 0);
    node.Add<ui::Dropdown>([&](ui::Dropdown& d) {
        d.captionText = caption.object().GetComponent<ui::Text>();
        d.AddOptions(std::vector<std::string>{"Semua", "Baru", "Dikirim", "Selesai"});
    });
    return *node.object().GetComponent<ui::Dropdown>();
}

}  // namespace

void ShowcaseScene::Build() {
    auto canvas = Node::Root("Canvas").Add<ui::Canvas>();
    Panel(canvas, theme::kGreyLight).raycastTarget = false;
    Header(canvas);

    // Counts the form's three rows, the two gaps between them and the margins above and below. A
    // fourth row needs one more kRowHeight and one more kSpacing; the list's top inset follows
    // from the same constant.
    constexpr float kFormHeight = 3 * theme::kRowHeight + 2 * theme::kSpacing + 2 * theme::kMargin;
    auto form = Node::Child(canvas, "Form")
                    .Anchors({0, 1}, {1, 1})
                    .Pivot({0.5f, 1})
                    .Position({0, -theme::kHeaderHeight})
                    .Size({0, kFormHeight});
    Panel(form, theme::kWhite).raycastTarget = false;
    form.Add<ui::VerticalLayoutGroup>([](ui::VerticalLayoutGroup& g) {
        g.SetPadding({theme::kMargin, theme::kMargin, theme::kMargin, theme::kMargin});
        g.SetSpacing(theme::kSpacing);
        // Keeps the rows at their preferred height instead of stretching them over spare space.
        g.SetChildForceExpandHeight(false);
    });
    // The layout group stacks children in the order they are created, so the order of these calls
    // is the order on screen.
    ui::InputField& input = Input(form);
    auto options = Row(form, "Options");
    ui::Toggle& toggle = ThumbnailToggle(options);
    ui::Dropdown& dropdown = StatusDropdown(options);
    auto buttons = Row(form, "Buttons");
    ui::Button& add = ActionButton(buttons, "Tambah", theme::kRed);
    ui::Button& quit = ActionButton(buttons, "Keluar", theme::kMaroon);

    // The last inset is the top one: the list begins where header and form end and fills the rest
    // of the canvas.
    auto scroll = Node::Child(canvas, "Scroll").Stretch(0, 0, 0, theme::kHeaderHeight + kFormHeight);
    Panel(scroll, theme::kGreyLight);
    // Pinned to the top with no height of its own; the fitter below sets the height from the
    // cards, so the list grows downward.
    auto content = Node::Child(scroll, "Content").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 0});
    content.Add<ui::VerticalLayoutGroup>([](ui::VerticalLayoutGroup& g) {
        g.SetPadding({30, 30, 30, 30});
        g.SetSpacing(20);
        g.SetChildForceExpandHeight(false);
    });
    content.Add<ui::ContentSizeFitter>(
        [](ui::ContentSizeFitter& f) { f.SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize); });
    scroll.Add<ui::ScrollRect>([&](ui::ScrollRect& s) {
        s.content = &content.object();
        s.horizontal = false;
    });

    // Comes last because it needs every widget above. The pointers lead to components held by the
    // scene's objects, not to locals of this function, so they stay valid after Build returns.
    canvas.Add<ShowcaseScreen>([&](ShowcaseScreen& screen) {
        screen.input = &input;
        screen.content = &content.object();
        screen.scroll = scroll.object().GetComponent<ui::ScrollRect>();
        screen.thumbnails = &toggle;
        screen.status = &dropdown;
        // Looked up by name, so renaming either node in Header has to be matched here.
        screen.statusText = canvas.object().Find("Header/Status")->GetComponent<ui::Text>();
        screen.add = &add;
        screen.quit = &quit;
    });
}

// Only records the two builders under their names; the objects are created later, when a card is
// instantiated or the scene is loaded.
void ShowcaseScene::Register() {
    engine::Templates::Register(ShowcaseCard::kPath, ShowcaseCard::Build);
    engine::SceneManager::Register(kName, Build);
}

}  // namespace templates
