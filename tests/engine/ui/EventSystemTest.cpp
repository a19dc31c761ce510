/*
 * Feeds simulated pointer input through the event system and checks which button is clicked, which
 * object is picked and how buttons are tinted. The helper gives each button an image and a
 * listener that appends the button's name to a shared record, so the record shows both who was
 * clicked and how often. The tests stack covers, groups and canvases over one another, interrupt
 * taps half way, switch buttons off, restyle them, and let a listener throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fixtures/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class EventSystemTest : public ui_test::UiFixture {
protected:
    // The image gives the button something to be hit and tinted. The listener keeps its own copy
    // of the name, since the parameter is gone by the time a tap arrives.
    Button& MakeButton(const std::string& name, Rect screen, GameObject* parent = nullptr) {
        auto& object = Box(name, screen, parent);
        object.AddComponent<Image>();
        auto& button = object.AddComponent<Button>();
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, TapReachesTheTopmostHandlerUnlessSomethingCoversIt) {
    MakeButton("Back", {0, 0, 1080, 1000});
    // Each strip of the back button has something different over it.
    MakeButton("Front", {0, 0, 200, 200});
    auto& label = Box("Label", {0, 0, 200, 100}, canvas->Find("Front"));
    label.AddComponent<Text>("Front");  // a label on a button passes the tap to the button
    Box("Cover", {200, 0, 200, 200}).AddComponent<Image>().color = {0, 0, 0, 0};  // invisible, still blocks
    Box("Decor", {400, 0, 200, 200}).AddComponent<Image>().raycastTarget = false;
    auto& passThrough = Box("PassThrough", {600, 0, 200, 200});
    passThrough.AddComponent<CanvasGroup>().blocksRaycasts = false;
    Box("Art", {600, 0, 200, 200}, &passThrough).AddComponent<Image>();
    auto& faded = Box("Faded", {800, 0, 200, 200});
    faded.AddComponent<CanvasGroup>().alpha = 0;  // invisible but still blocking
    Box("Sheet", {800, 0, 200, 200}, &faded).AddComponent<Image>();
    auto& hidden = Box("Hidden", {0, 500, 500, 200});
    hidden.AddComponent<Image>();
    hidden.SetActive(false);
    auto& off = Box("Off", {500, 500, 500, 200});
    off.AddComponent<Image>().SetEnabled(false);
    // A dim shrunk to zero height on its way out covers nothing, wherever its local rectangle would lie.
    auto& flat = Box("Flat", {0, 0, 1080, 2400});
    flat.AddComponent<Image>();
    flat.transform().SetLocalScale({1, 0, 1});
    Frames();

    struct Case {
        Vector2 at;
        std::string clicked;  // empty: nothing
        std::string picked;
    };
    const Case cases[] = {
        {{100, 50}, "Front", "Canvas/Front"},  // on the label
        {{100, 150}, "Front", "Canvas/Front"},
        {{300, 100}, "", ""},                 // the cover has no handler: nothing
        {{500, 100}, "Back", "Canvas/Back"},  // not a raycast target
        {{700, 100}, "Back", "Canvas/Back"},  // under a group that does not block
        {{900, 100}, "", ""},                 // alpha 0 does not stop a group from blocking
        {{200, 600}, "Back", "Canvas/Back"},  // inactive objects are not hit
        {{700, 600}, "Back", "Canvas/Back"},  // nor disabled graphics
        {{100, 1500}, "", ""},                // empty canvas
    };
    for (const Case& c : cases) {
        clicks.clear();
        // The result is the object that handles the tap, not the graphic that was hit: at (100,
        // 50) the label is hit and Front is returned. Where a graphic without a handler blocks,
        // the result is null.
        GameObject* picked = events().Pick(c.at);
        EXPECT_EQ(picked ? picked->Path() : "", c.picked) << c.at.x << "," << c.at.y;
        Tap(c.at);
        // Compares the whole record, so a second click from the same tap would fail as well as a
        // wrong one.
        EXPECT_EQ(clicks,
                  c.clicked.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.clicked})
            << c.at.x << "," << c.at.y;
    }
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameHandler) {
    MakeButton("A", {0, 0, 500, 500});
    MakeButton("B", {500, 0, 500, 500});
    Frames();
    Press({100, 100});
    EXPECT_TRUE(clicks.empty()) << "a press alone clicks nothing";
    // The pointer goes down on A and up on B, and neither may count it as a click.
    MoveTo({600, 100});
    Release();
    EXPECT_TRUE(clicks.empty()) << "released over another button";

    Press({100, 100});
    MoveTo({108, 100});  // a little jitter, no drag handler around: still a tap
    Release();
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(EventSystemTest, ButtonsThatCannotBeUsedSwallowTapsAndShowTheirState) {
    // Lies under both halves, so a tap that falls through either unusable button would show up in
    // the record.
    Button& under = MakeButton("Under", {0, 0, 1080, 1000});
    Button& disabled = MakeButton("Disabled", {0, 0, 500, 500});
    disabled.SetInteractable(false);
    auto& panel = Box("Panel", {500, 0, 500, 500});
    panel.AddComponent<CanvasGroup>().interactable = false;
    Button& grouped = MakeButton("Grouped", {500, 0, 500, 500}, &panel);
    Frames();

    Tap({100, 100});
    Tap({700, 100});
    EXPECT_TRUE(clicks.empty()) << "neither reaches its own listeners nor the button under it";
    // A click made from code obeys the same rule as a tap: neither the button's own flag nor its
    // group lets it through.
    disabled.Click();
    grouped.Click();
    EXPECT_TRUE(clicks.empty());

    EXPECT_TRUE(grouped.interactable()) << "the own flag is untouched by the group";
    // This query also takes the groups above into account, while the one before it reads only the
    // button's own flag.
    EXPECT_FALSE(grouped.IsInteractable());
    EXPECT_EQ(disabled.targetGraphic->transitionTint(), disabled.colors.disabled);
    EXPECT_EQ(grouped.targetGraphic->transitionTint(), grouped.colors.disabled);
    EXPECT_EQ(under.targetGraphic->transitionTint(), under.colors.normal);

    disabled.SetInteractable(true);
    Tap({100, 100});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Disabled"}));
}

TEST_F(EventSystemTest, PressedAndHoveredButtonsTintTheirTarget) {
    Button& button = MakeButton("B", {0, 0, 500, 500});
    // Set to values of their own so that the pressed, highlighted and normal tints can be told
    // apart.
    button.colors.pressed = {0.5f, 0.5f, 0.5f, 1};
    button.colors.highlighted = {0.9f, 0.9f, 0.9f, 1};
    auto* image = button.GetComponent<Image>();
    image->color = {0, 0, 1, 1};
    Frames();
    Press({100, 100});
    EXPECT_EQ(image->transitionTint(), button.colors.pressed);
    EXPECT_EQ(image->color, (Color{0, 0, 1, 1})) << "the app's colour stays";
    // Lifts the button without moving the pointer away, which is what separates highlighted from
    // normal here.
    input.pointerDown = false;  // a mouse: still over the button after the release
    Frames();
    EXPECT_EQ(image->transitionTint(), button.colors.highlighted);
    input.pointerPosition = {800, 800};
    Frames();
    EXPECT_EQ(image->transitionTint(), button.colors.normal);
}

TEST_F(EventSystemTest, TintFollowsColoursAndGroupsWrittenDirectly) {
    auto& panel = Box("Panel", {0, 0, 1080, 1000});
    auto& group = panel.AddComponent<CanvasGroup>();
    Button& button = MakeButton("B", {0, 0, 500, 500}, &panel);
    auto* image = button.GetComponent<Image>();
    Frames();
    const Color mine{0.2f, 0.4f, 0.6f, 1};
    button.colors.normal = mine;  // as a screen restyles its menu buttons
    // No frame has run since the write, so the tint must be worked out when it is read and not
    // kept from the last update. The checks that follow depend on the same thing.
    EXPECT_EQ(image->transitionTint(), mine);
    EXPECT_EQ(image->TintedColor(), mine) << "what the draw list multiplies in";
    group.interactable = false;
    EXPECT_EQ(image->transitionTint(), button.colors.disabled);
    group.interactable = true;
    button.colors.colorMultiplier = 0.5f;
    // The multiplier applies to all four channels, alpha included: 0.2 becomes 0.1 and 1 becomes
    // 0.5.
    EXPECT_EQ(image->transitionTint(), (Color{0.1f, 0.2f, 0.3f, 0.5f}));
    button.SetEnabled(false);
    EXPECT_EQ(image->transitionTint(), (Color{1, 1, 1, 1})) << "a switched-off widget leaves its plain look";
}

TEST_F(EventSystemTest, HigherSortingOrderIsOnTopWhateverTheRootOrder) {
    MakeButton("Low", {0, 0, 500, 500});
    auto& top = GameObject::Create("Top");
    top.AddComponent<Canvas>().sortingOrder = 5;
    MakeButton("High", {0, 0, 500, 500}, &top);
    top.SetSiblingIndex(0);  // first root, drawn last because of its order
    auto& low = GameObject::Create("Bottom");
    // Created last, yet its negative order puts it below the fixture's canvas.
    low.AddComponent<Canvas>().sortingOrder = -1;
    MakeButton("Lowest", {0, 0, 500, 500}, &low);
    Frames();
    Tap({100, 100});
    EXPECT_EQ(clicks, (std::vector<std::string>{"High"}));
    // With the top canvas inactive the tap goes to the next one down. The record is not cleared,
    // so the second name is appended to the first.
    top.SetActive(false);
    Tap({100, 100});
    EXPECT_EQ(clicks, (std::vector<std::string>{"High", "Low"}));
}

TEST_F(EventSystemTest, ListenerThatThrowsIsLoggedAndInputGoesOn) {
    Button& button = MakeButton("B", {0, 0, 500, 500});
    // Runs after the recording listener, so the name is already in the record when this one
    // throws.
    button.onClick.AddListener([] { throw std::runtime_error("boom"); });
    Frames();
    Tap({100, 100});
    EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
    EXPECT_TRUE(Log::Contains("boom"));
    // A second tap shows that neither the event system nor the button's listeners were lost to the
    // exception.
    Tap({100, 100});
    EXPECT_EQ(clicks.size(), 2u);
}

}  // namespace
