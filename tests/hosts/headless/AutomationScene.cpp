/*
 * Builds the two scenes the automation tests drive and counts what reaches them. Register gives
 * the scene manager a builder for each name; the builder assembles the object tree, and components
 * and listeners then report through AutomationScene's static counters. Child order matters: the
 * tests index into the tree, and Cover has to come after Go to lie over it.
 */
#include "AutomationScene.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace testing_support {
namespace {

using engine::ui::Node;
namespace ui = engine::ui;

// Reads `loadAfter` in Start, so a test has to set it before the scene loads; zero or less starts
// no routine.
class LoadLater final : public engine::Component {
    ENGINE_COMPONENT(LoadLater)
protected:
    void Start() override {
        if (AutomationScene::loadAfter > 0) StartRoutine(Run());
    }

private:
    engine::Routine Run() {
        co_await engine::WaitSeconds(AutomationScene::loadAfter);
        engine::Engine::Get().scenes().LoadScene("AutomationOther");
    }
};

// What a screen controller does when it starts: builds part of its screen.
class BuildOnStart final : public engine::Component {
    ENGINE_COMPONENT(BuildOnStart)
protected:
    void Start() override {
        Node::Child(gameObject(), "Started").Add<ui::Text>([](ui::Text& t) { t.SetText("Ready"); });
    }
};

class BackCounter final : public engine::Component {
    ENGINE_COMPONENT(BackCounter)
protected:
    void Update() override {
        if (engine::Engine::Get().input().GetBackKeyDown()) ++AutomationScene::backPresses;
    }
};

Node Label(Node parent, const std::string& text) {
    return Node::Child(parent, "Label").Stretch().Add<ui::Text>([&](ui::Text& t) {
        t.SetText(text);
        // Lets a tap on the label fall through to the image behind it.
        t.raycastTarget = false;
    });
}

Node Button(Node parent, const std::string& name, engine::Vector2 position, const std::string& label) {
    auto node =
        Node::Child(parent, name).Position(position).Size({400, 120}).Add<ui::Image>().Add<ui::Button>();
    Label(node, label);
    return node;
}

void BuildMain() {
    auto screen = Node::Root("Screen").Add<ui::Canvas>().Add<BackCounter>();
    Node::Child(screen, "Title").Position({0, 900}).Size({600, 100}).Add<ui::Text>([](ui::Text& t) {
        t.SetText("Hello");
    });
    auto go = Button(screen, "Go", {0, 500}, "Go");
    go.object().GetComponent<ui::Button>()->onClick.AddListener([] { ++AutomationScene::clicks; });
    auto off = Button(screen, "Off", {0, 300}, "Off");
    off.object().GetComponent<ui::Button>()->SetInteractable(false);

    auto field = Node::Child(screen, "Field").Position({0, 0}).Size({800, 120}).Add<ui::Image>();
    auto text =
        Node::Child(field, "Text").Stretch().Add<ui::Text>([](ui::Text& t) { t.raycastTarget = false; });
    auto placeholder = Node::Child(field, "Placeholder").Stretch().Add<ui::Text>([](ui::Text& t) {
        t.SetText("Ketik");
        t.raycastTarget = false;
    });
    // Added after its children because the setup needs both; the lambda captures them by
    // reference, so it has to run before this function returns.
    field.Add<ui::InputField>([&](ui::InputField& f) {
        f.textComponent = text.object().GetComponent<ui::Text>();
        f.placeholder = &placeholder.object();
        f.onEndEdit.AddListener([](const std::string&) { ++AutomationScene::edits; });
    });

    // Fifth child of Screen, after Title, Go, Off and Field: the tree test reads it as
    // children[4].
    Label(Node::Child(screen, "Hidden").Active(false), "Secret");
    Node::Child(screen, "Timer").Add<LoadLater>();
    Node::Child(screen, "Cover").Stretch().Active(false).Add<ui::Image>();
    // A short view on a tall list: "Far" lies below its lower edge until the list is dragged up.
    auto list = Node::Child(screen, "List").Position({0, -700}).Size({800, 300}).Add<ui::Image>();
    // As wide as the list and hung from its top edge, so the 1200 units run downward past the 300
    // that show.
    auto rows = Node::Child(list, "Rows").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 1200});
    auto far = Button(rows, "Far", {0, -1100}, "Far");
    // Measures the -1100 from the top centre of Rows, which puts Far's position 800 units below
    // the list's lower edge.
    far.Anchors({0.5f, 1}, {0.5f, 1});
    far.object().GetComponent<ui::Button>()->onClick.AddListener([] { ++AutomationScene::farClicks; });
    list.Add<ui::ScrollRect>([&](ui::ScrollRect& s) {
        s.content = &rows.object();
        s.horizontal = false;
    });

    // Order 10 puts this canvas above Screen, so a search by name meets this Title first.
    auto overlay = Node::Root("Overlay").Add<ui::Canvas>([](ui::Canvas& c) { c.sortingOrder = 10; });
    Node::Child(overlay, "Title").Position({0, -900}).Size({600, 100}).Add<ui::Text>([](ui::Text& t) {
        t.SetText("Top");
        t.raycastTarget = false;
    });
}

}  // namespace

void AutomationScene::Register() {
    engine::SceneManager::Register("AutomationTest", BuildMain);
    engine::SceneManager::Register("AutomationOther",
                                   [] { Node::Root("Other").Add<ui::Canvas>().Add<BuildOnStart>(); });
}

}  // namespace testing_support
