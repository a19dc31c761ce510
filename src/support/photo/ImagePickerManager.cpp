/*
 * Binds the caller's callback and file name to the panel's buttons, slides the panel in and turns
 * the tap into a CameraDeviceManager call. The result goes from there straight to the caller's
 * callback and does not pass through the picker again. Since one picker serves successive callers,
 * Show rewires the buttons each time.
 */
#include "support/photo/ImagePickerManager.h"

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/photo/PhotoFileName.h"

namespace korvane::main {
namespace {

engine::Ref<ImagePickerManager> remembered;

engine::Ref<engine::ui::Button> ButtonAt(engine::GameObject& root, const char* path) {
    engine::GameObject* object = root.Find(path);
    return object ? object->GetComponent<engine::ui::Button>() : nullptr;
}

}  // namespace

ImagePickerManager* ImagePickerManager::Instance() {
    if (remembered) return remembered.Get();
    engine::Engine& e = engine::Engine::Get();
    if (auto* found = e.FindObjectOfType<ImagePickerManager>(true)) {
        remembered = found;
    } else if (engine::GameObject* prototype = e.templates().Load(kTemplate)) {
        engine::GameObject& made = e.Instantiate(*prototype);
        e.DontDestroyOnLoad(made);
        remembered = made.GetComponent<ImagePickerManager>();
    }
    if (!remembered) engine::Log::Error(std::string("ImagePickerManager: no picker in ") + kTemplate);
    return remembered.Get();
}

void ImagePickerManager::Awake() {
    PhotoSheet::Awake();
    // Only unset references are looked up. A button that is not found stays null, and Show then
    // skips its wiring.
    if (!cameraBtn) cameraBtn = ButtonAt(gameObject(), "PanelPopup/PanelButton/CameraBtn");
    if (!galleryBtn) galleryBtn = ButtonAt(gameObject(), "PanelPopup/PanelButton/GalleryBtn");
}

CameraDeviceManager& ImagePickerManager::Camera() {
    // Resolved on the first pick rather than in Awake, so showing the panel alone does not create
    // the camera component.
    if (!cameraDeviceManager) cameraDeviceManager = &CameraDeviceManager::Instance();
    return *cameraDeviceManager;
}

void ImagePickerManager::Show(const PhotoCallback& callback, const std::string& fileName) {
    engine::Ref<ImagePickerManager> self(this);
    if (galleryBtn) {
        // Without this, a tap would also run the callbacks of earlier Show calls.
        galleryBtn->onClick.RemoveAllListeners();
        galleryBtn->onClick.AddListener([self, callback, fileName] {
            if (self) self->PickFromGallery(callback, fileName);
        });
    }
    if (cameraBtn) {
        cameraBtn->onClick.RemoveAllListeners();
        cameraBtn->onClick.AddListener([self, callback, fileName] {
            if (self) self->PickFromCamera(callback, fileName);
        });
    }
    if (outsidePopupBtn) {
        outsidePopupBtn->onClick.RemoveAllListeners();
        outsidePopupBtn->onClick.AddListener([self] {
            if (self) self->Hide();
        });
    }
    SlideIn();
}

void ImagePickerManager::PickFromCamera(const PhotoCallback& callback, const std::string& fileName) {
    // A direct call without the panel up skips the slide-out.
    if (isShowUp) Hide();
    // User name "u1" at tick 5 gives "u1_korvane_5", saved as "u1_korvane_5.jpg". PhotoPath cleans
    // the name a second time, which leaves an already cleaned name unchanged.
    std::string name = fileName.empty() ? DefaultPhotoName(LocalTicks(), Account::Username()) : fileName;
    Camera().OpenCamera(callback, name);
}

// The name goes unused because a gallery pick writes no file.
void ImagePickerManager::PickFromGallery(const PhotoCallback& callback, const std::string& /*fileName*/) {
    if (isShowUp) Hide();
    Camera().OpenGallery(callback);
}

void ImagePickerManager::Hide() { SlideOut(); }

}  // namespace korvane::main
