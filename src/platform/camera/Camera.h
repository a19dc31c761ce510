#pragma once
// The device's camera and gallery. A request ends in one call of its callback, on the main thread at the
// start of a later frame: the path of the picture, or nullopt when the user cancelled. Only one request
// waits at a time; a new one cancels the one before.

#include <functional>
#include <optional>
#include <string>

#include "engine/EngineSystem.h"
#include "engine/Result.h"

namespace platform {

using PicturePathCallback = std::function<void(const std::optional<std::string>& path)>;

class Camera : public engine::EngineSystem {
public:
    // Takes a picture of at most `maxSize` pixels on its longer side. An error when the camera cannot start
    // at all; the callback is not called then.
    virtual engine::Result<void> TakePicture(int maxSize, PicturePathCallback callback) = 0;
    // Lets the user choose one image file; `prompt` and `mimeFilter` ("image/*") are for the chooser.
    virtual engine::Result<void> PickImage(const std::string& prompt, const std::string& mimeFilter,
                                           PicturePathCallback callback) = 0;
};

}  // namespace platform
