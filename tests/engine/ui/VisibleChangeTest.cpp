// Whether a frame changed anything visible, which the window host uses to skip drawing and to sleep: every
// kind of change must count, an idle frame must not, and the engine must say when it next has work.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "fixtures/UiFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Supplies one routine with a finite wake-up time and one that wants every frame, two cases that
// SecondsUntilDue has to tell apart.
class Sleeper : public Component {
    ENGINE_COMPONENT(Sleeper)
public:
    Routine Sleep(double seconds) { co_await WaitUnscaledSeconds(seconds); }
    Routine EveryFrame() {
        while (true) co_await NextFrame();
    }
};

class VisibleChangeTest : public ui_test::UiFixture {
protected:
    VisibleChangeTest() {
        card = &Box("Card", {100, 100, 400, 200});
        image = &card->AddComponent<Image>();
        label = &Box("Label", {100, 100, 400, 80}, card).AddComponent<Text>("Toko");
        auto& buttonObject = Box("Button", {600, 100, 200, 100});
        buttonObject.AddComponent<Image>();
        button = &buttonObject.AddComponent<Button>();
        Settle();
    }
    // Frames until nothing is left to draw.
    void Settle() {
        Frames(3);
        // Taking the flag discards what the set-up frames reported, so the next check sees just
        // its own frame.
        engine.TakeVisibleChange();
    }
    // Runs one frame and consumes the flag, so two calls in a row judge two separate frames.
    bool ChangedAfterFrame() {
        Frames();
        return engine.TakeVisibleChange();
    }

    GameObject* card = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
    Button* button = nullptr;
};

TEST_F(VisibleChangeTest, AFrameThatChangedNothingIsNotDrawn) {
    EXPECT_FALSE(ChangedAfterFrame());
    EXPECT_FALSE(ChangedAfterFrame());
}

TEST_F(VisibleChangeTest, EveryKindOfChangeIsSeen) {
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 2;
    // 2 x 2 pixels of 4 bytes each make the 16 bytes.
    texture->rgba.assign(16, 255);
    // The entries run in order against one scene and pile up: the sprite must hold `texture`
    // before raising its version can show, and the label must be off before switching it on is a
    // change.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a position",
         [&] {
             card->transform().SetAnchoredPosition({10, 0});
         }},
        {"a size",
         [&] {
             card->transform().SetSizeDelta({300, 100});
         }},
        {"a scale",
         [&] {
             card->transform().SetLocalScale({0.5f, 0.5f, 1});
         }},
        {"a text", [&] { label->SetText("Toko Baru"); }},
        {"a font size written directly", [&] { label->fontSize += 4; }},
        {"a text colour written directly",
         [&] {
             label->color = Color{1, 0, 0, 1};
         }},
        {"an image colour written directly", [&] { image->color.a = 0.5f; }},
        {"a corner radius written directly", [&] { image->cornerRadius = 12; }},
        {"a sprite written directly", [&] { image->sprite.texture = texture; }},
        {"a texture's pixels", [&] { ++texture->version; }},
        {"a tint",
         [&] {
             image->SetTransitionTint({0.8f, 0.8f, 0.8f, 1});
         }},
        {"a button's colour written directly",
         [&] {
             button->colors.normal = Color{0.5f, 0.5f, 1, 1};
         }},
        {"a button switched off for use", [&] { button->SetInteractable(false); }},
        {"switching an object off", [&] { label->gameObject().SetActive(false); }},
        {"switching it on", [&] { label->gameObject().SetActive(true); }},
        {"disabling a graphic", [&] { image->SetEnabled(false); }},
        {"a new object",
         [&] {
             Box("New", {0, 0, 10, 10}).AddComponent<Image>();
         }},
        {"a group added", [&] { card->AddComponent<CanvasGroup>(); }},
        {"a pointer moving",
         [&] {
             input.pointerPresent = true;
             input.pointerPosition = {300, 300};
         }},
        {"a key", [&] { input.keysPressed = {Key::Back}; }},
    };
    for (auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        EXPECT_TRUE(ChangedAfterFrame());
        // A key left in the input would count as pressed again in the next frame, which has to be
        // idle.
        input.keysPressed.clear();
        EXPECT_FALSE(ChangedAfterFrame()) << "the change is drawn once, not every frame after it";
    }
}

TEST_F(VisibleChangeTest, TheBlinkingCaretChangesTheFrameAtEachFlipOnly) {
    auto& field = Box("Field", {100, 500, 600, 100}).AddComponent<InputField>();
    field.textComponent = &Box("Text", {100, 500, 600, 100}, &field.gameObject()).AddComponent<Text>();
    field.caretBlinkRate = 1;  // half a second shown, half hidden
    // Absorbs the drawing of the new field, so that the change seen next comes from the focus.
    Settle();
    field.Focus();
    EXPECT_TRUE(ChangedAfterFrame());
    BuildDrawList(engine);  // drawing the caret is what asks for its next flip
    double flip = engine.SecondsUntilDue();
    // At a rate of 1 the caret flips every 0.5 s; the bounds leave room for frame time already
    // spent since the focus.
    EXPECT_GT(flip, 0.3);
    EXPECT_LE(flip, 0.5);
    // With a flip due in 0.48 s, this frame ends at 0.16, before the flip; the next adds 0.48 and
    // ends at 0.64, past the flip but short of the following one at 0.98, so just one flip is
    // crossed.
    Frames(1, flip / 3);
    EXPECT_FALSE(engine.TakeVisibleChange());
    Frames(1, flip);
    EXPECT_TRUE(engine.TakeVisibleChange());
}

TEST_F(VisibleChangeTest, TheEngineSaysWhenItNextHasWork) {
    // Infinity means nothing is scheduled, so a host could sleep until input arrives.
    EXPECT_EQ(engine.SecondsUntilDue(), std::numeric_limits<double>::infinity());
    auto& sleeper = engine::GameObject::Create("Sleeper").AddComponent<Sleeper>();
    EXPECT_EQ(engine.SecondsUntilDue(), 0) << "a component not started yet starts in the next frame";
    // Starts the component, so that its pending start no longer pins the answer to 0 and the
    // routine's own wait can be measured.
    Frames();
    RoutineHandle sleep = engine.routines().Start(sleeper.Sleep(2), sleeper);
    EXPECT_NEAR(engine.SecondsUntilDue(), 2, 1e-6);
    Frames(1, 0.5);
    EXPECT_NEAR(engine.SecondsUntilDue(), 1.5, 1e-6);
    // The nearest need wins: the sleep still has 1.5 s to go, yet the answer falls to 0.
    RoutineHandle frames = engine.routines().Start(sleeper.EveryFrame(), sleeper);
    EXPECT_EQ(engine.SecondsUntilDue(), 0) << "a routine waiting for the next frame needs it";
    // Both routines have to be stopped to get back to infinity; the sleep alone would still hold a
    // due time.
    engine.routines().Stop(frames);
    engine.routines().Stop(sleep);
    EXPECT_EQ(engine.SecondsUntilDue(), std::numeric_limits<double>::infinity());
}

}  // namespace
