#pragma once
// Application information and the services the host provides (open a URL, clipboard, the on-screen
// keyboard), with the quit request the host acts on after the frame.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

// Implemented by each host; the default keeps everything in memory, which is what tests want.
class HostServices {
public:
    virtual ~HostServices() = default;
    virtual void OpenURL(const std::string& url) { openedUrls.push_back(url); }
    virtual void SetClipboard(const std::string& text) { clipboard = text; }
    virtual std::string GetClipboard() { return clipboard; }
    // The on-screen keyboard for the text field at `field` (screen pixels), which it should not cover.
    virtual void ShowKeyboard(Rect field) { keyboardFor = field; }
    virtual void HideKeyboard() { keyboardFor.reset(); }

    std::vector<std::string> openedUrls;
    std::string clipboard;
    std::optional<Rect> keyboardFor;  // while the keyboard is asked for
    // A phone's keyboard covers the bottom of the screen; a desktop types on a keyboard of its own.
    bool keyboardCoversScreen = true;
};

struct AppInfo {
    std::string productName = "Domity";
    std::string version = "0.1.0";
    std::string packageId = "com.fieldsales.client";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string systemDescription;   // the operating system, as log lines name it
    std::string persistentDataPath;  // the data directory; the host sets it from the settings
};

class Application {
public:
    Application();

    AppInfo info;
    std::vector<Resolution> supportedResolutions;

    const std::string& productName() const { return info.productName; }
    const std::string& version() const { return info.version; }
    const std::string& identifier() const { return info.packageId; }
    RuntimePlatform platform() const { return info.platform; }
    const std::string& systemDescription() const { return info.systemDescription; }
    const std::string& persistentDataPath() const { return info.persistentDataPath; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    void OpenURL(const std::string& url) { host_->OpenURL(url); }
    void SetClipboard(const std::string& text) { host_->SetClipboard(text); }
    std::string GetClipboard() { return host_->GetClipboard(); }

    void SetHostServices(std::unique_ptr<HostServices> host) { host_ = std::move(host); }
    HostServices& host() { return *host_; }

private:
    std::unique_ptr<HostServices> host_;
    int screenWidth_ = 1080;
    int screenHeight_ = 2400;
    bool quitRequested_ = false;
};

}  // namespace engine
