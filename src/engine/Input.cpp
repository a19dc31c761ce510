/*
 * Keeps the previous frame's pointer state beside the current input, so presses and releases show
 * as differences between frames.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame(FrameInput frame) {
    wasDown_ = frame_.pointerDown;
    frame_ = std::move(frame);
}

bool Input::GetKeyDown(Key key) const {
    return std::find(frame_.keysPressed.begin(), frame_.keysPressed.end(), key) != frame_.keysPressed.end();
}

void Input::ConsumeKey(Key key) { std::erase(frame_.keysPressed, key); }

}  // namespace engine
