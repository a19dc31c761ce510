/*
 * Serves picture requests from a configured file or folder, or holds them until Supply or Cancel
 * answers. Both request methods go through Begin, which either queues an answer at once or parks
 * the callback in pending_. Answers collect in ready_, and FrameBegin delivers them, so no
 * callback runs inside the call that made the request.
 */
#include "platform/camera/SourceCamera.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/Log.h"

namespace platform {
namespace {

bool IsImageName(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".jpg" || extension == ".jpeg" || extension == ".png";
}

}  // namespace

SourceCamera::SourceCamera(std::string source) : source_(std::move(source)) {}

engine::Result<void> SourceCamera::TakePicture(int /*maxSize*/, PicturePathCallback callback) {
    return Begin(std::move(callback));
}

engine::Result<void> SourceCamera::PickImage(const std::string& /*prompt*/, const std::string& /*mimeFilter*/,
                                             PicturePathCallback callback) {
    return Begin(std::move(callback));
}

engine::Result<void> SourceCamera::Begin(PicturePathCallback callback) {
    if (!callback) return engine::Error{"a picture request needs a callback"};
    // The replaced request is queued as cancelled before the new one is handled, so its callback
    // still runs once, and runs first.
    if (pending_) ready_.push_back({std::move(pending_), std::nullopt});
    // A moved-from std::function has an unspecified state, so it is cleared explicitly; waiting()
    // and the checks in Supply and Cancel depend on it being empty.
    pending_ = {};
    if (source_.empty())
        pending_ = std::move(callback);
    else
        ready_.push_back({std::move(callback), NextFromSource()});
    return {};
}

engine::Result<void> SourceCamera::Supply(const std::string& file) {
    if (!pending_) return engine::Error{"no camera or gallery request is waiting"};
    ready_.push_back({std::move(pending_), file});
    pending_ = {};
    return {};
}

engine::Result<void> SourceCamera::Cancel() {
    if (!pending_) return engine::Error{"no camera or gallery request is waiting"};
    ready_.push_back({std::move(pending_), std::nullopt});
    pending_ = {};
    return {};
}

void SourceCamera::FrameBegin() {
    std::vector<Answer> answers;
    // Swapping first lets a callback make a new request: its answer goes into the emptied ready_
    // and waits for the next frame instead of changing the list being walked.
    answers.swap(ready_);
    for (Answer& answer : answers) answer.callback(answer.path);
}

std::optional<std::string> SourceCamera::NextFromSource() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_regular_file(source_, ec)) return source_;
    if (!fs::is_directory(source_, ec)) {
        engine::Log::Warning("camera_source " + source_ + " is neither an image file nor a folder");
        return std::nullopt;
    }
    std::vector<fs::path> images;
    for (const auto& entry : fs::directory_iterator(source_, ec))
        if (entry.is_regular_file(ec) && IsImageName(entry.path())) images.push_back(entry.path());
    if (images.empty()) {
        engine::Log::Warning("camera_source " + source_ + " holds no JPEG or PNG file");
        return std::nullopt;
    }
    // Directory iteration has no defined order, so sorting makes the sequence repeatable.
    std::sort(images.begin(), images.end());
    // The folder is listed anew for each request and may have shrunk: with index 4 and only two
    // images left, 4 % 2 starts again at the first.
    std::string next = images[nextIndex_ % images.size()].string();
    nextIndex_ = (nextIndex_ + 1) % images.size();
    return next;
}

}  // namespace platform
