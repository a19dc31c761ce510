#pragma once
// Camera, gallery and image files on the device. `Camera` hands out the path of a picture that the user took
// or chose (its results arrive on the main thread at the start of a frame); the image functions load such a
// file scaled down to a maximum side (JPEG through libjpeg-turbo, PNG through libpng) and encode JPEG and
// PNG. A picture is a UI texture, so a screen can show what it loaded.

#include "engine/ui/Texture.h"

namespace platform {

using Picture = engine::ui::Texture;

}  // namespace platform
