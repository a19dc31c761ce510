#pragma once
// The attendance location screen's controller. It has no behaviour of its own beyond the screen base and
// the back key; the calendar, its colouring and the location service are components of the screen.

#include <vector>

#include "shell/home/MenuMore.h"
#include "tracking/records/LocationRecords.h"

namespace korvane::main {

class MenuAttendenceLocation : public MenuMore {
    ENGINE_COMPONENT(MenuAttendenceLocation)
public:
    // Set in the screen template; no operation reads it yet.
    std::vector<DataLocation> presenceLocation;
};

}  // namespace korvane::main
