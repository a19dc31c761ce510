#pragma once
// The camera of a device without one: pictures come from the `camera_source` setting (an image file, or a
// folder whose image files are handed out in name order, one per request, starting over at the end), or,
// without a source, from whoever drives the app (the automation's camera command: Supply or Cancel). The
// gallery is served the same way.

#include <optional>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"

namespace platform {

class SourceCamera : public Camera {
public:
    explicit SourceCamera(std::string source = {});

    engine::Result<void> TakePicture(int maxSize, PicturePathCallback callback) override;
    engine::Result<void> PickImage(const std::string& prompt, const std::string& mimeFilter,
                                   PicturePathCallback callback) override;
    void FrameBegin() override;

    // Answers the waiting request with `file` or cancels it; an error when none waits.
    engine::Result<void> Supply(const std::string& file);
    engine::Result<void> Cancel();
    bool waiting() const { return static_cast<bool>(pending_); }

private:
    engine::Result<void> Begin(PicturePathCallback callback);
    // The next picture of the source; nullopt when the source has none (logged).
    std::optional<std::string> NextFromSource();

    struct Answer {
        PicturePathCallback callback;
        std::optional<std::string> path;
    };

    std::string source_;
    size_t nextIndex_ = 0;
    PicturePathCallback pending_;
    // Answers given between frames, handed over at the next frame's start.
    std::vector<Answer> ready_;
};

}  // namespace platform
