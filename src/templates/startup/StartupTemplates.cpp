/*
 * Builds the splash and the sign-in form and registers them as scenes. The splash is a red canvas
 * whose brand starts invisible, and it names sign-in as its target scene. It also creates the
 * service object, but only when no UWRHandler is found; that one type stands for all four
 * services, which are added together. The sign-in screen builds its fields and button first and
 * then hands them to the SignIn component. Both canvases carry their own Authentication.
 */
#include "templates/startup/StartupTemplates.h"

#include "account/signin/Authentication.h"
#include "account/signin/SignIn.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "net/Server.h"
#include "net/UWRHandler.h"
#include "outbox/Outbox.h"
#include "shell/startup/SplashScreen.h"
#include "templates/Theme.h"
#include "templates/ui/SheetParts.h"
#include "tracking/pathlog/JournalRecovery.h"
#include "ui/AnimManager.h"

namespace templates {
namespace {

namespace ui = engine::ui;
using sheet::FixedHeight;
using sheet::Label;
using ui::Node;

const std::string& ProductName() { return engine::Engine::Get().application().productName(); }

// The product name over a short line, centred in the upper half of the screen.
void Brand(Node parent, engine::Color color, float top) {
    // Anchor and pivot are both at the top, so `top` is the distance down from the parent's upper
    // edge: the full-screen art on the splash, the red band on sign-in.
    auto logo = Node::Child(parent, "Logo")
                    .Anchors({0, 1}, {1, 1})
                    .Pivot({0.5f, 1})
                    .Position({0, -top})
                    .Size({0, 180});
    ui::Text& name = Label(logo, 120, color, ui::TextAnchor::MiddleCenter);
    name.SetText(ProductName());
    name.fontStyle = ui::FontStyle::Bold;
    auto tagline = Node::Child(parent, "Tagline")
                       .Anchors({0, 1}, {1, 1})
                       .Pivot({0.5f, 1})
                       .Position({0, -top - 190})
                       .Size({0, 80});
    Label(tagline, theme::kBodySize, color, ui::TextAnchor::MiddleCenter).SetText("Penjualan lapangan");
}

Node Canvas() {
    auto canvas = Node::Root("Canvas").Add<ui::Canvas>();
    return canvas;
}

void BuildSplash() {
    auto canvas = Canvas();
    canvas.Add<ui::Image>([](ui::Image& i) { i.color = theme::kRed; });
    auto art = Node::Child(canvas, "Art").Stretch();
    // Alpha 0 hides the brand but not the red canvas behind it, which is outside the group.
    art.Add<ui::CanvasGroup>([](ui::CanvasGroup& g) { g.alpha = 0; });
    // The group has to be added before this: the lookup below takes it from the same object and
    // would find nothing otherwise.
    art.Add<quil::animation::AnimManager>([&](quil::animation::AnimManager& a) {
        a.target = &art.object();
        a.targetImage = art.object().GetComponent<ui::CanvasGroup>();
    });
    Brand(art, theme::kWhite, 900);
    canvas.Add<korvane::main::SplashScreen>(
        [](korvane::main::SplashScreen& s) { s.targetScene = korvane::main::SceneEnum::SignIn; });
    canvas.Add<korvane::main::Authentication>();
    // Loaded again (the notice's retry), the splash finds the services it brought the first time.
    if (!engine::Engine::Get().FindObjectOfType<korvane::main::UWRHandler>())
        Node::Root("Services")
            .Add<korvane::main::UWRHandler>()
            .Add<korvane::main::Server>()
            .Add<korvane::main::Outbox>()
            .Add<korvane::main::JournalRecovery>();
}

// Returns the input component, so the screen can wire it to SignIn without searching by name. The
// reference is good for as long as the field's object lives.
ui::InputField& Field(Node form, const std::string& name, const std::string& hint, ui::ContentType type) {
    auto node = Node::Child(form, name);
    node.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kGreyLight;
        i.cornerRadius = theme::kCorner;
    });
    FixedHeight(node, theme::kRowHeight);
    auto text = Node::Child(node, "Text").Stretch(36, 0, 36, 0);
    Label(text, theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleLeft);
    auto placeholder = Node::Child(node, "Placeholder").Stretch(36, 0, 36, 0);
    Label(placeholder, theme::kBodySize, theme::kGreyDark, ui::TextAnchor::MiddleLeft).SetText(hint);
    // Text and placeholder are built above because the input takes pointers to both.
    node.Add<ui::InputField>([&](ui::InputField& f) {
        f.textComponent = text.object().GetComponent<ui::Text>();
        f.placeholder = &placeholder.object();
        f.contentType = type;
        // The user name and the password share this cap.
        f.characterLimit = 64;
    });
    return *node.object().GetComponent<ui::InputField>();
}

void BuildSignIn() {
    auto canvas = Canvas();
    canvas.Add<ui::Image>([](ui::Image& i) { i.color = theme::kWhite; });
    auto band = Node::Child(canvas, "Band").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 760});
    // Decoration only, so it lets taps pass through.
    band.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kRed;
        i.raycastTarget = false;
    });
    Brand(band, theme::kWhite, 260);

    // Starts 860 down, 100 below the band's 760. The height is exactly what the column needs:
    // three rows, two gaps of 40 and the margin above and below. A fourth row would need its own
    // height and another 40 added here.
    auto form = Node::Child(canvas, "Form")
                    .Anchors({0, 1}, {1, 1})
                    .Pivot({0.5f, 1})
                    .Position({0, -860})
                    .Size({0, 3 * (theme::kRowHeight) + 2 * 40 + 2 * theme::kMargin});
    sheet::Column(form, {80, 80, theme::kMargin, theme::kMargin}, 40);
    ui::InputField& username = Field(form, "UsernameIF", "Nama pengguna", ui::ContentType::Standard);
    ui::InputField& password = Field(form, "PasswordIF", "Kata sandi", ui::ContentType::Password);
    auto button = Node::Child(form, "SignInBtn");
    button.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kRed;
        i.cornerRadius = theme::kCorner;
    });
    FixedHeight(button, theme::kRowHeight);
    button.Add<ui::Button>();
    auto label = Node::Child(button, "Text").Stretch();
    ui::Text& text = Label(label, theme::kButtonSize, theme::kWhite, ui::TextAnchor::MiddleCenter);
    text.SetText("Masuk");
    text.fontStyle = ui::FontStyle::Bold;

    // Anchored 60 above the bottom edge, so it keeps its place there on a taller screen, while the
    // form hangs from the top.
    auto version = Node::Child(canvas, "Version")
                       .Anchors({0, 0}, {1, 0})
                       .Pivot({0.5f, 0})
                       .Position({0, 60})
                       .Size({0, 60});
    Label(version, theme::kSmallSize, theme::kGreyDark, ui::TextAnchor::MiddleCenter)
        .SetText("Versi " + engine::Engine::Get().application().version());

    canvas.Add<korvane::main::Authentication>();
    // The setup captures the builder's locals by reference, so it must run before this function
    // returns.
    canvas.Add<korvane::main::SignIn>([&](korvane::main::SignIn& s) {
        s.usernameIF = &username;
        s.passwordIF = &password;
        s.signInBtn = button.object().GetComponent<ui::Button>();
    });
}

}  // namespace

void RegisterStartupTemplates() {
    engine::SceneManager::Register("SplashScreen", BuildSplash);
    engine::SceneManager::Register("SignIn", BuildSignIn);
}

}  // namespace templates
