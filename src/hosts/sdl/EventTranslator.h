#pragma once
// Turns the SDL events of one frame into the engine's FrameInput: the mouse, or a lone finger, as the
// pointer in screen pixels; the wheel; typed text (and Ctrl+V as typed clipboard text); the editing keys;
// Escape and the Android back key as Back. Every finger held is also listed in the frame's touches. A press
// and release within one frame still show as a frame held and a frame released, so quick taps are not lost.
// A second finger, a window losing focus or the app going to the background cancels the finger's gesture:
// the pointer lets go in a frame without a pointer, which the event system ends without a click.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "hosts/sdl/Forward.h"
#include "hosts/sdl/ScreenView.h"

namespace hosts {

class EventTranslator {
public:
    // Screen pixels one wheel notch scrolls.
    static constexpr float kWheelPixels = 120;

    void SetView(const ScreenView& view) { view_ = view; }
    // Window size in window units, which finger positions are fractions of.
    void SetWindowSize(float width, float height) {
        windowWidth_ = width;
        windowHeight_ = height;
    }
    void Handle(const SDL_Event& event);
    // This frame's input; starts collecting the next one.
    engine::FrameInput TakeFrame();
    bool quitRequested() const { return quit_; }

private:
    void PointerAt(float windowX, float windowY);
    void Press(float windowX, float windowY);
    void Release(float windowX, float windowY);
    void Key(const SDL_Event& event);
    void TrackFinger(const SDL_Event& event);
    void CancelPointer();
    void CancelFingers();

    ScreenView view_;
    float windowWidth_ = 1;
    float windowHeight_ = 1;
    engine::FrameInput frame_;
    bool down_ = false;
    bool pressedThisFrame_ = false;
    bool releaseNextFrame_ = false;
    bool released_ = false;
    bool hovering_ = false;
    bool fingerLifted_ = false;
    bool cancelled_ = false;
    std::optional<int64_t> finger_;
    std::vector<std::pair<int64_t, engine::Vector2>> fingers_;  // held, in the order they went down
    bool quit_ = false;
};

}  // namespace hosts
