#pragma once
// The bridge to the device's camera and gallery (platform::Camera). A picture that comes back is loaded at
// most 512 pixels on its longer side and encoded as JPEG; camera shots are also written to the data
// directory. The caller's callback runs once with the file's path and the JPEG bytes, or never when the
// user cancelled or the picture cannot be read (logged).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/CustomBehaviour.h"

namespace korvane::main {

using PhotoCallback = std::function<void(const std::string& path, const std::vector<uint8_t>& jpeg)>;

class CameraDeviceManager : public quil::CustomBehaviour {
    ENGINE_COMPONENT(CameraDeviceManager)
public:
    static constexpr const char* kTemplate = "Prefabs/DontDestroy/CameraDeviceManager";
    static constexpr int kMaxSize = 512;
    static constexpr const char* kGalleryPrompt = "Select a image file";
    static constexpr const char* kGalleryFilter = "image/*";
    static constexpr const char* kNoCamera = "Kamera tidak tersedia";
    static constexpr const char* kNoGallery = "Galeri tidak tersedia";

    // The live component, else one made from its template (kept across screens), else a bare one.
    static CameraDeviceManager& Instance();

    // Writes the shot as `fileName` + ".jpg" directly in the data directory (the name is made safe first).
    void OpenCamera(const PhotoCallback& callback, const std::string& fileName);
    void OpenGallery(const PhotoCallback& callback);

    // The file a camera shot named `fileName` is written to.
    static std::string PhotoPath(const std::string& fileName);

protected:
    void Awake() override;

private:
    void StartFailed(const std::string& message);
};

}  // namespace korvane::main
