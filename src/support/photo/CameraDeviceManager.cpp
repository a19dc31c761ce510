/*
 * Starts a camera shot or a gallery pick and gives the caller a path with the JPEG bytes. Both
 * answers pass through LoadAsJpeg; the camera way then writes the JPEG into the data directory
 * before calling back, while the gallery way writes nothing and reports the picked file's own
 * path. A request that cannot start is logged and shown in a popup, a failure after that is only
 * logged, and in neither case does the callback run.
 */
#include "support/photo/CameraDeviceManager.h"

#include <filesystem>

#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/TextCatalogue.h"
#include "platform/camera/Camera.h"
#include "platform/camera/ImageCodec.h"
#include "support/photo/PhotoFileName.h"

namespace korvane::main {
namespace {

engine::Ref<CameraDeviceManager> remembered;

// The JPEG of the picture at `path`, or nothing (logged) when there is none or it cannot be read.
std::optional<std::string> LoadAsJpeg(const std::optional<std::string>& path) {
    if (!path || path->empty()) {
        engine::Log::Warning("Couldn't load texture from ");
        return std::nullopt;
    }
    auto picture = platform::LoadImageFile(*path, CameraDeviceManager::kMaxSize);
    // A failed read is carried on as the error of this second result, so the one check below
    // covers reading and encoding alike.
    auto jpeg = picture ? platform::EncodeJpeg(picture.value())
                        : engine::Result<std::string>(engine::Error{picture.error()});
    if (!jpeg) {
        engine::Log::Warning("Couldn't load texture from " + *path + " (" + jpeg.error() + ")");
        return std::nullopt;
    }
    return std::move(jpeg.value());
}

// Each char is converted modulo 256, so a byte held as -1 in a signed char comes out as 0xFF
// again.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

CameraDeviceManager& CameraDeviceManager::Instance() {
    if (remembered) return *remembered;
    engine::Engine& e = engine::Engine::Get();
    if (auto* found = e.FindObjectOfType<CameraDeviceManager>(true)) {
        remembered = found;
    } else if (engine::GameObject* prototype = e.templates().Load(kTemplate)) {
        remembered = e.Instantiate(*prototype).GetComponent<CameraDeviceManager>();
    }
    // Covers a missing template as well as a template object without the component, so the
    // dereferences below hold.
    if (!remembered)
        remembered = &engine::GameObject::Create("CameraDeviceManager").AddComponent<CameraDeviceManager>();
    e.DontDestroyOnLoad(remembered->gameObject());
    return *remembered;
}

void CameraDeviceManager::Awake() { CustomBehaviour::Awake(); }

std::string CameraDeviceManager::PhotoPath(const std::string& fileName) {
    std::filesystem::path dir = engine::Engine::Get().application().persistentDataPath();
    // The name is cleaned before the join because a leading slash would make the path operator
    // drop the directory. For "../x" the file is "___x.jpg", directly in the data directory.
    return (dir / (SafePhotoName(fileName) + ".jpg")).string();
}

void CameraDeviceManager::OpenCamera(const PhotoCallback& callback, const std::string& fileName) {
    auto* camera = engine::Engine::Get().GetSystem<platform::Camera>();
    if (!camera) return StartFailed(kNoCamera);
    std::string target = PhotoPath(fileName);
    // The callback and the target are captured by copy, since the answer may come after this call
    // has returned and its reference parameters are gone. The component itself is not captured, so
    // the answer does not depend on it.
    auto started = camera->TakePicture(kMaxSize, [callback, target](const std::optional<std::string>& path) {
        auto jpeg = LoadAsJpeg(path);
        if (!jpeg) return;
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
        // The callback comes after a successful write, so the path it receives names a file that
        // holds the same JPEG. A folder that could not be created shows up here as a failed write.
        if (auto written = engine::WriteFileAtomically(target, *jpeg); !written) {
            engine::Log::Error("CameraDeviceManager: " + written.error());
            return;
        }
        if (callback) callback(target, Bytes(*jpeg));
    });
    if (!started) StartFailed(started.error());
}

void CameraDeviceManager::OpenGallery(const PhotoCallback& callback) {
    auto* camera = engine::Engine::Get().GetSystem<platform::Camera>();
    if (!camera) return StartFailed(kNoGallery);
    auto started = camera->PickImage(engine::ui::TextCatalogue::Shown(kGalleryPrompt), kGalleryFilter,
                                     [callback](const std::optional<std::string>& path) {
                                         auto jpeg = LoadAsJpeg(path);
                                         // Dereferencing the path is valid because LoadAsJpeg
                                         // returns nothing for a missing or empty one. The bytes
                                         // are the re-encoded picture, at most kMaxSize on its
                                         // longer side, so they can differ from the content of the
                                         // file at that path.
                                         if (jpeg && callback) callback(*path, Bytes(*jpeg));
                                     });
    if (!started) StartFailed(started.error());
}

void CameraDeviceManager::StartFailed(const std::string& message) {
    engine::Log::Error(message);
    PopupWindow("", message, std::nullopt, false, false);
}

}  // namespace korvane::main
