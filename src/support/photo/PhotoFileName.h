#pragma once
// Photos taken with the camera: CameraDeviceManager turns the device's pictures into JPEG files in the data
// directory, ImagePickerManager is the screens' front (a small camera-or-gallery panel and direct calls),
// ShowImageManager the full-screen viewer. Here: the names those files get.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane::main {

// The current local time as 100-nanosecond ticks since midnight of 1 January of the year 1.
int64_t LocalTicks();

// `name` with every character that could leave the data directory or change the path replaced by "_":
// "/", "\", NUL and the other control characters, and each ".." pair. Never empty.
std::string SafePhotoName(std::string_view name);

// "{ticks}_{outletName}_{userName}", made safe: the outlet form's photo name (without ".jpg").
std::string OutletPhotoName(int64_t ticks, std::string_view outletName, std::string_view userName);

// The name used when a caller gives none: the user name, "_korvane_", then the ticks.
std::string DefaultPhotoName(int64_t ticks, std::string_view userName);

}  // namespace korvane::main
