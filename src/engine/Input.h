#pragma once
// What the host hands the engine for one frame (FrameInput), and the engine's view of it for app code
// (Input). The pointer is one finger or the mouse, in screen pixels with the origin at the bottom-left.
// Every finger on a touch screen is also listed in `touches`, so that two-finger gestures (a pinch) can be
// told apart from a drag; the first finger is still the pointer.

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class Key { Back, Backspace, Delete, Enter, Tab, Left, Right, Home, End };

struct FrameInput {
    Vector2 screenSize{1080, 2400};  // pixels
    bool pointerPresent = false;     // false when no mouse or finger is over the screen
    bool pointerDown = false;        // held this frame
    Vector2 pointerPosition{};
    float scrollDelta = 0;         // wheel, in pixels, positive up
    std::vector<Vector2> touches;  // every finger held this frame, in the order they went down
    std::string text;              // text typed this frame (UTF-8)
    std::vector<Key> keysPressed;  // key presses this frame, in order
};

class Input {
public:
    void BeginFrame(FrameInput frame);

    bool GetKeyDown(Key key) const;
    bool GetBackKeyDown() const { return GetKeyDown(Key::Back); }
    // Takes this frame's presses of `key` from everyone who asks later: a modal that answers a key keeps
    // the screen behind it from answering it too.
    void ConsumeKey(Key key);
    bool pointerPresent() const { return frame_.pointerPresent; }
    bool pointerHeld() const { return frame_.pointerDown; }
    bool pointerPressed() const { return frame_.pointerDown && !wasDown_; }
    bool pointerReleased() const { return !frame_.pointerDown && wasDown_; }
    Vector2 pointerPosition() const { return frame_.pointerPosition; }
    float scrollDelta() const { return frame_.scrollDelta; }
    const std::vector<Vector2>& touches() const { return frame_.touches; }
    const std::string& typedText() const { return frame_.text; }
    const std::vector<Key>& keysPressed() const { return frame_.keysPressed; }
    Vector2 screenSize() const { return frame_.screenSize; }

private:
    FrameInput frame_;
    bool wasDown_ = false;
};

}  // namespace engine
