#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "fixtures/UiFixture.h"
#include "hosts/sdl/EventTranslator.h"

using namespace engine;
using namespace engine::ui;

namespace {

// SDL finger events through the translator into the event system, in a 540x1200 window showing the screen
// at half size: a scroll view of button rows at (100, 500, 600, 1000) over a full-screen button.
class FingerGestureTest : public ui_test::UiFixture {
protected:
    FingerGestureTest() {
        events.SetView(hosts::ScreenView::Fit(540, 1200, 1080, 2400));
        events.SetWindowSize(540, 1200);
        content = &RowList(clicks);
        Frames();
    }

    float ContentTop() const { return content->transform().WorldRect().yMax(); }

    hosts::EventTranslator events;
    GameObject* content = nullptr;
    std::vector<std::string> clicks;
};

// One SDL event; finger positions are given in screen pixels and sent as the window fractions SDL uses.
struct Sdl {
    Uint32 type;
    SDL_FingerID finger = 0;
    Vector2 at{};
};
Sdl Down(SDL_FingerID id, Vector2 at) { return {SDL_FINGERDOWN, id, at}; }
Sdl Move(SDL_FingerID id, Vector2 at) { return {SDL_FINGERMOTION, id, at}; }
Sdl Up(SDL_FingerID id, Vector2 at) { return {SDL_FINGERUP, id, at}; }
Sdl Window(Uint8 what) { return {SDL_WINDOWEVENT, static_cast<SDL_FingerID>(what), {}}; }
const Sdl kBackground{SDL_APP_WILLENTERBACKGROUND};

SDL_Event ToSdl(const Sdl& s) {
    SDL_Event e{};
    e.type = s.type;
    if (s.type == SDL_WINDOWEVENT) {
        e.window.event = static_cast<Uint8>(s.finger);
    } else {
        e.tfinger.fingerId = s.finger;
        e.tfinger.x = s.at.x / 1080;
        e.tfinger.y = 1 - s.at.y / 2400;
    }
    return e;
}

TEST_F(FingerGestureTest, FingersTapDragPinchAndCancelThroughThePointerPath) {
    const Vector2 row0{400, 1450};
    struct Case {
        const char* gesture;
        std::vector<std::vector<Sdl>> frames;  // the events of each frame
        std::vector<std::string> clicks;
        float contentMoved;  // by the end of the gesture's last frame
    };
    const std::vector<Case> cases = {
        {"a tap", {{Down(1, row0)}, {Up(1, row0)}}, {"Row0"}, 0},
        {"a tap within one frame", {{Down(1, row0), Up(1, row0)}}, {"Row0"}, 0},
        {"a tap beside the list", {{Down(1, {900, 300})}, {Up(1, {900, 300})}}, {"Under"}, 0},
        {"a drag",
         {{Down(1, row0)},
          {Move(1, {400, 1550})},
          {Move(1, {400, 1650})},
          {Move(1, {400, 1750})},
          {Up(1, {400, 1750})}},
         {},
         300},
        {"two fingers pinching over a row",
         {{Down(1, row0)},
          {Down(2, {500, 1450})},
          {Move(1, {300, 1450}), Move(2, {600, 1450})},
          {Up(2, {600, 1450})},
          {Up(1, {300, 1450})}},
         {},
         0},
        {"two fingers landing in one frame",
         {{Down(1, row0), Down(2, {500, 1450})}, {Up(1, row0), Up(2, {500, 1450})}},
         {},
         0},
        {"the first finger lifted while the second stays",
         {{Down(1, row0)},
          {Down(2, {500, 1450})},
          {Up(1, row0)},
          {Move(2, {500, 1300})},
          {Up(2, {500, 1300})}},
         {},
         0},
        {"a finger cancelled by the app leaving", {{Down(1, row0)}, {kBackground}, {Up(1, row0)}}, {}, 0},
        {"a finger cancelled by lost focus",
         {{Down(1, row0)}, {Window(SDL_WINDOWEVENT_FOCUS_LOST)}, {}},
         {},
         0},
        {"a drag cancelled stays where it was",
         {{Down(1, row0)},
          {Move(1, {400, 1550})},
          {Move(1, {400, 1650})},
          {kBackground},
          {Up(1, {400, 2000})}},
         {},
         200},
        {"a tap after a cancel",
         {{Down(1, row0)}, {kBackground}, {Down(3, row0)}, {Up(3, row0)}},
         {"Row0"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        float top = ContentTop();
        clicks.clear();
        for (const auto& frame : c.frames) {
            for (const Sdl& e : frame) events.Handle(ToSdl(e));
            engine.Tick(kFrame, events.TakeFrame());
        }
        // A scroll view may carry a flick on for up to one more frame's movement (100 here) as it lets go.
        float moved = ContentTop() - top;
        EXPECT_GE(moved, c.contentMoved);
        EXPECT_LE(moved, c.contentMoved == 0 ? 0 : c.contentMoved + 100);
        for (int i = 0; i < 3; ++i) engine.Tick(kFrame, events.TakeFrame());
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(events.TakeFrame().pointerDown) << "nothing stays held";
        // Back to the top for the next case.
        content->transform().SetAnchoredPosition({0, 0});
        engine.Tick(kFrame, events.TakeFrame());
    }
}

}  // namespace
