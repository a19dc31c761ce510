/*
 * Feeds hand-built SDL events to an EventTranslator and checks the input it produces for each
 * engine frame. Events gather through Handle() until TakeFrame() collects them: text, key presses
 * and scrolling are then used up, while a held button or finger carries over into later frames.
 * Positions arrive in window coordinates counted from the top and leave as screen pixels counted
 * from the bottom. Only the clipboard test starts an SDL subsystem; the others need no window.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "hosts/sdl/EventTranslator.h"

using engine::Key;
using hosts::EventTranslator;
using hosts::ScreenView;

namespace {

// A 540x1200 window showing the 1080x2400 screen at half size.
class EventTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both sizes have the same proportions, so the scale is 0.5 with no bars, and a window
        // distance doubles on the screen.
        events.SetView(ScreenView::Fit(540, 1200, 1080, 2400));
        // Finger positions come as fractions of the window, so they need its size as well as the
        // view.
        events.SetWindowSize(540, 1200);
    }
    // Motion and button events keep their coordinates in different members of the SDL_Event union,
    // so the type decides which one is filled.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        events.Handle(e);
    }
    // The coordinates are fractions from 0 to 1 of the window, with y counted down from the top.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        events.Handle(e);
    }
    void KeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        events.Handle(e);
    }
    EventTranslator events;
};

TEST(ScreenViewTest, FitsTheScreenCentredAndMapsToBottomLeftOrigin) {
    // The height limits the scale: 1200 / 2400 = 0.5 against 1000 / 1080. The picture is then 540
    // wide, which leaves (1000 - 540) / 2 = 230 on each side.
    ScreenView wide = ScreenView::Fit(1000, 1200, 1080, 2400);  // bars left and right
    EXPECT_FLOAT_EQ(wide.scale, 0.5f);
    EXPECT_FLOAT_EQ(wide.left, 230);
    EXPECT_FLOAT_EQ(wide.top, 0);
    // A point 100 to the right of the picture's left edge and 50 above its bottom doubles to (200,
    // 100).
    engine::Vector2 p = wide.ToScreen(230 + 100, 1200 - 50);
    EXPECT_FLOAT_EQ(p.x, 200);
    EXPECT_FLOAT_EQ(p.y, 100);
    EXPECT_FALSE(wide.Contains(100, 600));
    EXPECT_TRUE(wide.Contains(500, 600));
}

TEST_F(EventTranslatorTest, MouseIsThePointerInScreenPixels) {
    Mouse(SDL_MOUSEMOTION, 100, 200);
    auto frame = events.TakeFrame();
    EXPECT_TRUE(frame.pointerPresent);
    EXPECT_FALSE(frame.pointerDown);
    EXPECT_FLOAT_EQ(frame.pointerPosition.x, 200);
    // 200 window pixels from the top are 400 on the screen, counted here from the bottom.
    EXPECT_FLOAT_EQ(frame.pointerPosition.y, 2400 - 400);
    EXPECT_EQ(frame.screenSize, (engine::Vector2{1080, 2400}));

    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    EXPECT_TRUE(events.TakeFrame().pointerDown);
    EXPECT_TRUE(events.TakeFrame().pointerDown) << "held while no release came";
    Mouse(SDL_MOUSEBUTTONUP, 110, 200);
    frame = events.TakeFrame();
    EXPECT_FALSE(frame.pointerDown);
    // A mouse stays present after its button is released, unlike a lifted finger.
    EXPECT_TRUE(frame.pointerPresent);
    EXPECT_FLOAT_EQ(frame.pointerPosition.x, 220);
}

TEST_F(EventTranslatorTest, AQuickTapWithinOneFrameIsHeldForAFrameThenReleased) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    Mouse(SDL_MOUSEBUTTONUP, 100, 200);
    // Both events came before this frame, so the release is put off to the next one; taken
    // together they would cancel out and the press would go unseen.
    EXPECT_TRUE(events.TakeFrame().pointerDown);
    auto release = events.TakeFrame();
    EXPECT_FALSE(release.pointerDown);
    EXPECT_TRUE(release.pointerPresent);
}

TEST_F(EventTranslatorTest, AFingerIsThePointerAndLeavesWhenLifted) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    auto frame = events.TakeFrame();
    EXPECT_TRUE(frame.pointerDown);
    EXPECT_FLOAT_EQ(frame.pointerPosition.x, 540);
    // A quarter of 1200 is 300 window pixels, or 600 on the screen, and 2400 - 600 = 1800.
    EXPECT_FLOAT_EQ(frame.pointerPosition.y, 1800);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    frame = events.TakeFrame();
    EXPECT_FLOAT_EQ(frame.pointerPosition.y, 1200);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    frame = events.TakeFrame();
    EXPECT_FALSE(frame.pointerDown);
    EXPECT_TRUE(frame.pointerPresent) << "the release frame keeps the pointer";
    // The pointer leaves one frame after the release, so the engine still has a position at which
    // to finish the tap.
    EXPECT_FALSE(events.TakeFrame().pointerPresent);
}

TEST_F(EventTranslatorTest, EveryHeldFingerIsATouchInTheOrderTheyWentDown) {
    using Touches = std::vector<engine::Vector2>;
    EXPECT_EQ(events.TakeFrame().touches, Touches{}) << "a mouse has no touches";
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 8, 0.25f, 0.5f);
    EXPECT_EQ(events.TakeFrame().touches, (Touches{{540, 1800}, {270, 1200}}));
    Finger(SDL_FINGERMOTION, 8, 0.75f, 0.5f);
    Finger(SDL_FINGERMOTION, 9, 0.1f, 0.1f);  // a finger never seen going down is not held
    EXPECT_EQ(events.TakeFrame().touches, (Touches{{540, 1800}, {810, 1200}})) << "held fingers stay listed";
    Finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    // The remaining finger moves to the front of the list when the first is lifted.
    EXPECT_EQ(events.TakeFrame().touches, (Touches{{810, 1200}}));
    Finger(SDL_FINGERUP, 8, 0.75f, 0.5f);
    EXPECT_EQ(events.TakeFrame().touches, Touches{});
}

TEST_F(EventTranslatorTest, TouchSynthesisedMouseEventsAreNotCountedTwice) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL can produce mouse events from touches and marks them with this id. The finger events
    // already report the same press, so these are dropped.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    events.Handle(e);
    EXPECT_FALSE(events.TakeFrame().pointerDown);
}

TEST_F(EventTranslatorTest, PressOnTheBarsBesideTheScreenIsIgnored) {
    events.SetView(ScreenView::Fit(1000, 1200, 1080, 2400));
    // The picture starts at x = 230 in this window, so x = 50 lies in the left bar.
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 600);
    EXPECT_FALSE(events.TakeFrame().pointerDown);
}

TEST_F(EventTranslatorTest, KeysTextWheelAndQuit) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "Rp ", sizeof(text.text.text));
    events.Handle(text);
    // A second text event in the same frame is appended to the first, and the two-byte UTF-8
    // character must come through whole.
    SDL_strlcpy(text.text.text, "ñ", sizeof(text.text.text));
    events.Handle(text);
    const std::pair<SDL_Keycode, Key> keys[] = {
        {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete}, {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},         {SDLK_HOME, Key::Home},     {SDLK_END, Key::End},
        {SDLK_RETURN, Key::Enter},        {SDLK_TAB, Key::Tab},       {SDLK_ESCAPE, Key::Back},
        {SDLK_AC_BACK, Key::Back},
    };
    std::vector<Key> expected;
    for (auto [sdl, key] : keys) {
        KeyDown(sdl);
        expected.push_back(key);
    }
    KeyDown(SDLK_ESCAPE, KMOD_NONE, true);     // a held Escape is one Back
    KeyDown(SDLK_BACKSPACE, KMOD_NONE, true);  // a held Backspace keeps deleting
    expected.push_back(Key::Backspace);
    // A letter key adds no entry to the key list and no text, because typed characters arrive as
    // separate text events.
    KeyDown(SDLK_a);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The precise value carries fractions of a wheel step, so one and a half steps scroll one and
    // a half times kWheelPixels.
    wheel.wheel.preciseY = 1.5f;
    events.Handle(wheel);

    auto frame = events.TakeFrame();
    EXPECT_EQ(frame.text, "Rp ñ");
    EXPECT_EQ(frame.keysPressed, expected);
    EXPECT_FLOAT_EQ(frame.scrollDelta, 1.5f * EventTranslator::kWheelPixels);
    auto next = events.TakeFrame();
    EXPECT_TRUE(next.text.empty());
    EXPECT_TRUE(next.keysPressed.empty());
    EXPECT_EQ(next.scrollDelta, 0);

    EXPECT_FALSE(events.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events.Handle(quit);
    EXPECT_TRUE(events.quitRequested());
}

TEST_F(EventTranslatorTest, CtrlVTypesTheClipboard) {
    // SDL's clipboard calls need the video subsystem to be running.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(SDL_SetClipboardText("OUT-0042"), 0) << SDL_GetError();
    KeyDown(SDLK_v, KMOD_LCTRL);
    KeyDown(SDLK_v);  // plain v arrives as text input, not as a paste
    EXPECT_EQ(events.TakeFrame().text, "OUT-0042");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
