/*
 * Checks the path from a display's size to a touch on the app's 1080x2400 screen. PlaceWindow
 * picks the window, ScreenView::Fit scales and centres the screen in it, and EventTranslator uses
 * that view to turn SDL finger events into pointer positions. The last test goes the other way,
 * from a screen rectangle to window pixels. Screen y runs up and window y runs down, so both
 * directions flip it.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "hosts/sdl/EventTranslator.h"
#include "hosts/sdl/WindowPlacement.h"

using hosts::EventTranslator;
using hosts::PlaceWindow;
using hosts::ScreenView;

namespace {

// The 1080x2400 screen on two phones and two desktops asking for a 540x1200 window: how the window opens,
// where the screen sits in it, and that a finger on a thumb-sized target lands on it.
TEST(PhoneDisplayTest, TheWindowFillsAPhoneAndFingersLandOnTarget) {
    struct Case {
        const char* display;
        int displayWidth, displayHeight;
        int width, height;
        bool fullscreen;
        float scale, left, top;
    };
    // The smaller ratio sets the scale: 720/1080 is 0.667 and 1440/2400 is 0.6, so the screen is
    // 648 wide and leaves two bars of 36. On the 1080 high desktop, 972 * 540/1200 = 437.4 is cut
    // to 437.
    const Case cases[] = {
        {"720x1440 phone", 720, 1440, 720, 1440, true, 0.6f, 36, 0},
        {"1080x2340 phone", 1080, 2340, 1080, 2340, true, 0.975f, 13.5f, 0},
        {"1920x1080 desktop, window shrunk to fit", 1920, 1080, 437, 972, false, 437.0f / 1080, 0,
         (972 - 2400 * 437.0f / 1080) / 2},
        {"2560x1440 desktop", 2560, 1440, 540, 1200, false, 0.5f, 0, 0},
        {"unknown display", 0, 0, 540, 1200, false, 0.5f, 0, 0},
    };
    // Middles of 144 px targets in the corners and at the centre.
    const engine::Vector2 targets[] = {{72, 2328}, {1008, 2328}, {540, 1200}, {72, 72}, {1008, 72}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        hosts::WindowPlacement placement = PlaceWindow(c.displayWidth, c.displayHeight, 540, 1200);
        EXPECT_EQ(placement.width, c.width);
        EXPECT_EQ(placement.height, c.height);
        EXPECT_EQ(placement.fullscreen, c.fullscreen);
        float w = static_cast<float>(placement.width), h = static_cast<float>(placement.height);
        ScreenView view = ScreenView::Fit(w, h, 1080, 2400);
        EXPECT_NEAR(view.scale, c.scale, 1e-5);
        EXPECT_NEAR(view.left, c.left, 1e-3);
        EXPECT_NEAR(view.top, c.top, 1e-3);

        EventTranslator events;
        events.SetView(view);
        events.SetWindowSize(w, h);
        // SDL reports finger positions as fractions of the window, hence the division by its size.
        auto finger = [&](Uint32 type, float windowX, float windowY) {
            SDL_Event e{};
            e.type = type;
            e.tfinger.fingerId = 1;
            e.tfinger.x = windowX / w;
            e.tfinger.y = windowY / h;
            events.Handle(e);
            return events.TakeFrame();
        };
        for (engine::Vector2 target : targets) {
            // Target (72, 2328) on the 720x1440 phone is pressed at x 36 + 43.2 = 79.2 and y 72 *
            // 0.6 = 43.2.
            float x = c.left + target.x * c.scale, y = c.top + (2400 - target.y) * c.scale;
            engine::FrameInput down = finger(SDL_FINGERDOWN, x, y);
            EXPECT_TRUE(down.pointerDown);
            EXPECT_NEAR(down.pointerPosition.x, target.x, 0.05) << target.x << "," << target.y;
            EXPECT_NEAR(down.pointerPosition.y, target.y, 0.05) << target.x << "," << target.y;
            // Lifted before the next target, so that each press starts with no finger down.
            finger(SDL_FINGERUP, x, y);
            events.TakeFrame();
        }
        // Only the phones have side bars; the press lands halfway across the left one.
        if (c.left >= 1) {
            EXPECT_FALSE(finger(SDL_FINGERDOWN, c.left / 2, h / 2).pointerDown) << "a finger on the bar";
            finger(SDL_FINGERUP, c.left / 2, h / 2);
        }
    }
}

TEST(PhoneDisplayTest, AFieldIsShownToTheKeyboardWhereItIsInTheWindow) {
    // The 720x1440 phone: scale 0.6 with 36 px bars; window rows run down from the top.
    engine::Rect at = ScreenView::Fit(720, 1440, 1080, 2400).ToWindow({100, 984, 800, 100});
    EXPECT_FLOAT_EQ(at.x, 36 + 60);
    // The rectangle's top edge is at 984 + 100 = 1084, which is 1316 below the screen's top, or
    // 789.6 window pixels.
    EXPECT_FLOAT_EQ(at.y, (2400 - 1084) * 0.6f);
    EXPECT_FLOAT_EQ(at.width, 480);
    EXPECT_FLOAT_EQ(at.height, 60);
}

}  // namespace
