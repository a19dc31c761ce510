#pragma once

#include <string>

namespace quil::quality {

// One screen mode as recorded: "1080x2400 (60)".
struct DisplaySetting {
    std::string name;
    int refreshRate = 0;
    struct {
        int width = 0;
        int height = 0;
    } resolution;
};

}  // namespace quil::quality
