#pragma once
// Files addressed by URL (outlet photos, the agreement document), kept in a cache on the device and shown in
// image widgets. Load and Save fetch only what the cache does not hold yet; nothing expires a cached file.
// Downloads go through the request runner without its connection popup; a failed one is logged and
// reported to the caller, never shown. Addresses map to files through CachePath, which refuses anything
// that would leave the cache. One loader serves the whole app: the one a screen brought, or one made on first
// use, kept across screen loads once asked for.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "net/UWRHandler.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class FileLoader : public quil::CustomBehaviour {
    ENGINE_COMPONENT(FileLoader)
public:
    using LoadCallback = std::function<void(bool success)>;
    static constexpr float kPixelsPerUnit = 16;

    // The remembered loader, else the one among the loaded objects, else a new "FileLoader" object; kept
    // alive across screen loads from then on.
    static FileLoader& Instance();

    // The cache file of `url` and its folder; false (logged) when the address is refused.
    static bool GetLocalPath(const std::string& url, std::string& localPath, std::string& localDir);

    // Shows the file in `image` from the cache (or the local file), else downloads and caches it first. An
    // empty `url` does nothing and never calls back.
    void Load(const std::string& url, const engine::Ref<engine::ui::Image>& image, LoadCallback callback);
    // Downloads and hands the bytes over (none on failure). The routine ends once the request is under
    // way; completion is known only through the callback.
    engine::RoutineHandle Download(const std::string& fileUrl, BytesCallback callback,
                                   engine::GameObject* callerObject);
    // Downloads into the cache unless the file is there already; no routine then.
    engine::RoutineHandle Save(const std::string& fileUrl, engine::GameObject* callerObject);

    // Nothing without bytes or widget; bytes that do not decode are logged and leave the widget as it was.
    static void LoadFromByteArray(const std::vector<uint8_t>& bytes, engine::ui::Image* image);
    // Replaces the cache file of `fileUrl` with `bytes`; false (logged) when that failed or was refused.
    static bool SaveToLocal(const std::string& fileUrl, const std::vector<uint8_t>& bytes);

private:
    struct Pending;

    engine::Routine Downloading(std::string url, BytesCallback callback, std::string callerName);
    engine::Routine Watching(engine::RoutineHandle request, std::shared_ptr<Pending> pending);
    static std::string CallerName(engine::GameObject* callerObject);

    static engine::Ref<FileLoader>& Remembered();
};

}  // namespace korvane::main
