/*
 * Collects SDL events into frame_ and a set of pointer flags, which TakeFrame turns into one
 * FrameInput and resets for the next frame. Handle runs for each event and TakeFrame once after
 * them, since flags such as pressedThisFrame_ mean "since the last TakeFrame". Mouse and finger
 * share PointerAt, Press and Release; finger_ holds the finger that owns the pointer and shuts the
 * mouse out, while fingers_ lists those held. The view and window size must be current before
 * Handle, because positions are converted as they arrive.
 */
#include "hosts/sdl/EventTranslator.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace hosts {

using engine::Key;

void EventTranslator::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) hovering_ = false;
            // Fingers on a window that lost focus will not be lifted on it.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelFingers();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            CancelFingers();
            break;
        // Touch also arrives as synthesised mouse events; the finger events are the ones used.
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && !finger_)
                PointerAt(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !finger_)
                Press(event.button.x, event.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !finger_)
                Release(event.button.x, event.button.y);
            break;
        case SDL_FINGERDOWN:
            TrackFinger(event);
            // A finger takes the pointer only when it is the sole one held and nothing else has
            // it. finger_ stays set after a pinch, so putting a finger down again does not start a
            // press, and down_ keeps a touch from taking over a mouse drag.
            if (fingers_.size() == 1 && !finger_ && !down_) {
                finger_ = event.tfinger.fingerId;
                Press(event.tfinger.x * windowWidth_, event.tfinger.y * windowHeight_);
            } else if (fingers_.size() == 2) {
                CancelPointer();  // two fingers are a pinch, not a tap or a drag
            }
            break;
        case SDL_FINGERMOTION:
            TrackFinger(event);
            if (finger_ == event.tfinger.fingerId && down_)
                PointerAt(event.tfinger.x * windowWidth_, event.tfinger.y * windowHeight_);
            break;
        case SDL_FINGERUP:
            TrackFinger(event);
            if (finger_ == event.tfinger.fingerId && down_)
                Release(event.tfinger.x * windowWidth_, event.tfinger.y * windowHeight_);
            // After a pinch the pointer stays away until the last finger is lifted.
            if (finger_ && fingers_.empty()) {
                finger_.reset();
                fingerLifted_ = true;
            }
            break;
        case SDL_MOUSEWHEEL: {
            float notches = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // Adds up over the frame: events of 1 and 0.5 notches give 180 pixels.
            frame_.scrollDelta += notches * kWheelPixels;
            break;
        }
        case SDL_TEXTINPUT:
            frame_.text += event.text.text;
            break;
        case SDL_KEYDOWN:
            Key(event);
            break;
        default:
            break;
    }
}

void EventTranslator::Key(const SDL_Event& event) {
    const SDL_Keysym& key = event.key.keysym;
    bool repeat = event.key.repeat != 0;
    switch (key.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            // Key repeats are dropped for Back and Enter, so holding one acts once; the editing
            // keys let them through.
            if (!repeat) frame_.keysPressed.push_back(Key::Back);
            break;
        case SDLK_BACKSPACE:
            frame_.keysPressed.push_back(Key::Backspace);
            break;
        case SDLK_DELETE:
            frame_.keysPressed.push_back(Key::Delete);
            break;
        case SDLK_LEFT:
            frame_.keysPressed.push_back(Key::Left);
            break;
        case SDLK_RIGHT:
            frame_.keysPressed.push_back(Key::Right);
            break;
        case SDLK_HOME:
            frame_.keysPressed.push_back(Key::Home);
            break;
        case SDLK_END:
            frame_.keysPressed.push_back(Key::End);
            break;
        case SDLK_TAB:
            frame_.keysPressed.push_back(Key::Tab);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!repeat) frame_.keysPressed.push_back(Key::Enter);
            break;
        case SDLK_v:
            if (key.mod & (KMOD_CTRL | KMOD_GUI)) {
                if (char* clipboard = SDL_GetClipboardText()) {
                    frame_.text += clipboard;
                    SDL_free(clipboard);
                }
            }
            break;
        default:
            break;
    }
}

void EventTranslator::TrackFinger(const SDL_Event& event) {
    int64_t id = event.tfinger.fingerId;
    auto held = std::find_if(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.first == id; });
    if (event.type == SDL_FINGERUP) {
        if (held != fingers_.end()) fingers_.erase(held);
        return;
    }
    engine::Vector2 at = view_.ToScreen(event.tfinger.x * windowWidth_, event.tfinger.y * windowHeight_);
    // Motion of a finger that is not listed is ignored, so fingers dropped by CancelFingers do not
    // come back while they still slide on the glass.
    if (held != fingers_.end())
        held->second = at;
    else if (event.type == SDL_FINGERDOWN)
        fingers_.emplace_back(id, at);
}

void EventTranslator::CancelPointer() {
    // Only a finger's gesture is cancelled; during a mouse press finger_ is empty and the press
    // goes on.
    if (!finger_ || !down_) return;
    if (pressedThisFrame_) {
        down_ = pressedThisFrame_ = false;  // the engine never saw the press
    } else {
        down_ = false;
        cancelled_ = true;
    }
    releaseNextFrame_ = false;
    hovering_ = false;
}

void EventTranslator::CancelFingers() {
    // Must run before finger_ is reset, because CancelPointer does nothing without an owning
    // finger.
    CancelPointer();
    fingers_.clear();
    if (finger_) {
        finger_.reset();
        fingerLifted_ = true;
    }
}

void EventTranslator::PointerAt(float windowX, float windowY) {
    frame_.pointerPosition = view_.ToScreen(windowX, windowY);
    hovering_ = view_.Contains(windowX, windowY);
}

void EventTranslator::Press(float windowX, float windowY) {
    PointerAt(windowX, windowY);
    if (!hovering_) return;  // a press on the bars around the screen is not on it
    down_ = true;
    pressedThisFrame_ = true;
    // A second press before TakeFrame withdraws the pending release, so press, release, press in
    // one frame becomes a single press that is still held.
    releaseNextFrame_ = false;
}

void EventTranslator::Release(float windowX, float windowY) {
    if (!down_) return;
    // Where the gesture ends, even outside the screen, so a drag can finish there.
    frame_.pointerPosition = view_.ToScreen(windowX, windowY);
    hovering_ = view_.Contains(windowX, windowY);
    // A release in the frame of its press is put off. With both in frame 5, TakeFrame reports the
    // pointer down for frame 5, then clears down_ and sets released_, so frame 6 reports it up but
    // still present.
    if (pressedThisFrame_) {
        releaseNextFrame_ = true;
    } else {
        down_ = false;
        released_ = true;
    }
}

engine::FrameInput EventTranslator::TakeFrame() {
    engine::FrameInput out = frame_;
    out.screenSize = {static_cast<float>(view_.screenWidth), static_cast<float>(view_.screenHeight)};
    out.pointerDown = down_;
    out.touches.clear();
    for (const auto& finger : fingers_) out.touches.push_back(finger.second);
    // The frame a gesture ends in still has the pointer, so the release lands where it happened.
    // A cancelled gesture lets go without a pointer, so it ends without a click.
    out.pointerPresent = !cancelled_ && (down_ || hovering_ || released_);
    cancelled_ = false;
    // Only what belongs to one frame is cleared; pointerPosition stays, so a still pointer keeps
    // its place.
    frame_.text.clear();
    frame_.keysPressed.clear();
    frame_.scrollDelta = 0;
    pressedThisFrame_ = false;
    released_ = false;
    // The put-off release goes first and fingerLifted_ waits for the following call. After a quick
    // tap in frame 5, the pointer is present in frames 5 and 6 and gone in frame 7.
    if (releaseNextFrame_) {
        down_ = false;
        releaseNextFrame_ = false;
        released_ = true;
    } else if (fingerLifted_) {
        hovering_ = false;  // a lifted finger is not over the screen any more
        fingerLifted_ = false;
    }
    return out;
}

}  // namespace hosts
