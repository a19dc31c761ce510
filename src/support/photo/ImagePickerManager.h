#pragma once
// The screens' way to a photo: a small panel offering the camera or the gallery, or either one directly.
// One picker per process, made from its template on first use and kept across screens.

#include <string>

#include "support/photo/CameraDeviceManager.h"
#include "support/photo/PhotoSheet.h"

namespace korvane::main {

class ImagePickerManager : public PhotoSheet {
    ENGINE_COMPONENT(ImagePickerManager)
public:
    static constexpr const char* kTemplate = "Prefabs/DontDestroy/CanvasImagePicker";

    engine::Ref<CameraDeviceManager> cameraDeviceManager;
    engine::Ref<engine::ui::Button> cameraBtn;   // "PanelPopup/PanelButton/CameraBtn"
    engine::Ref<engine::ui::Button> galleryBtn;  // "PanelPopup/PanelButton/GalleryBtn"

    // The live picker, else one made from its template; nullptr (logged) when the template is missing.
    static ImagePickerManager* Instance();

    // The choice panel; its buttons lead to the two calls below with the same callback and name.
    void Show(const PhotoCallback& callback, const std::string& fileName = "");
    // A camera shot saved as `fileName` (or, without one, a name made of the user name and the time).
    void PickFromCamera(const PhotoCallback& callback, const std::string& fileName = "");
    void PickFromGallery(const PhotoCallback& callback, const std::string& fileName = "");
    void Hide();

protected:
    void Awake() override;

private:
    CameraDeviceManager& Camera();
};

}  // namespace korvane::main
