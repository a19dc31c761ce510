// popup, location, camera, screenshot: what the app gets from the device and what the screen shows.

#include <filesystem>

#include "hosts/headless/Automation.h"
#include "hosts/headless/Commands.h"
#include "hosts/headless/ScreenCapture.h"

namespace hosts {
namespace {

Json Popup(Automation& automation) {
    // Must come before the popup is read, or the answer would describe a scene that has not been
    // started yet.
    automation.SettleNewScene();
    PopupState popup = automation.popup();
    return Json{{"shown", popup.shown},
                {"title", popup.title},
                {"message", popup.message},
                {"notice", popup.notice},
                {"buttons", popup.buttons}};
}

Json Location(Automation& automation, const Arguments& arguments) {
    double lon = arguments.Number("lon");
    double lat = arguments.Number("lat");
    // Both values are checked before the hook is looked at, so a bad position gives the same error
    // whether or not there is a location service.
    if (lon < -180 || lon > 180) arguments.Fail("lon must be between -180 and 180");
    if (lat < -90 || lat > 90) arguments.Fail("lat must be between -90 and 90");
    // Looked up on each call, not at registration: the commands are registered in Automation's
    // constructor, before the host can have set any hook.
    auto& hook = automation.hooks().location;
    if (!hook) Refuse("no location service in this build");
    if (auto result = hook(lon, lat); !result) Refuse(result.error());
    return Json{{"lon", lon}, {"lat", lat}};
}

Json Camera(Automation& automation, const Arguments& arguments) {
    std::string key = arguments.OneOf({"file", "cancel"});
    AutomationHooks& hooks = automation.hooks();
    if (key == "cancel") {
        // OneOf checks only that the key is there, so {"cancel": false} gets this far and has to
        // be turned down here.
        if (!arguments.Bool("cancel")) arguments.Fail("cancel must be true (or give file)");
        if (!hooks.cameraCancel) Refuse("no camera in this build");
        if (auto result = hooks.cameraCancel(); !result) Refuse(result.error());
        return Json{{"cancelled", true}};
    }
    std::string file = arguments.Text("file");
    if (!hooks.cameraFile) Refuse("no camera in this build");
    std::error_code ec;
    // The overload with an error code returns false for a path that cannot be examined instead of
    // throwing, so a missing file, a directory and a failed lookup share one message. The contents
    // are not looked at here.
    if (!std::filesystem::is_regular_file(file, ec)) Refuse("no image file at " + file);
    if (auto result = hooks.cameraFile(file); !result) Refuse(result.error());
    return Json{{"file", file}};
}

Json Screenshot(Automation& automation, const Arguments& arguments) {
    std::string file = arguments.Text("file");
    if (file.empty()) arguments.Fail("file must name the PNG to write");
    automation.SettleNewScene();
    engine::Vector2 screen = automation.frames().screenSize();
    // The screen size is held as floating point; the cast drops any fraction, and the answer
    // reports the same whole numbers that are passed to Save.
    int width = static_cast<int>(screen.x);
    int height = static_cast<int>(screen.y);
    if (auto saved = automation.capture().Save(automation.engine(), width, height, file); !saved)
        Refuse("cannot save the screenshot: " + saved.error());
    std::error_code ec;
    // A relative name is resolved against this process's working directory, which the driver may
    // not share, so the answer gives the full path. If that fails, the name is returned as it was
    // given; the picture is already saved by then.
    auto absolute = std::filesystem::absolute(file, ec);
    return Json{{"file", ec ? file : absolute.string()}, {"width", width}, {"height", height}};
}

}  // namespace

void RegisterDeviceCommands(Automation& automation) {
    Automation* a = &automation;
    automation.Register("popup", {}, [a](const Arguments&) { return Popup(*a); });
    automation.Register("location", {"lon", "lat"},
                        [a](const Arguments& args) { return Location(*a, args); });
    automation.Register("camera", {"file", "cancel"},
                        [a](const Arguments& args) { return Camera(*a, args); });
    automation.Register("screenshot", {"file"}, [a](const Arguments& args) { return Screenshot(*a, args); });
}

}  // namespace hosts
