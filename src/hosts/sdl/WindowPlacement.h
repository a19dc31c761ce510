#pragma once
// How the window opens on a display. A portrait display is a phone's: the window fills it and the screen is
// scaled to it. On a desktop the window keeps the size asked for, shrunk (aspect kept) to fit the display.

namespace hosts {

struct WindowPlacement {
    int width = 0;  // window units
    int height = 0;
    bool fullscreen = false;  // a phone's
};

// A display size of 0 (unknown) counts as a desktop one large enough for the window.
WindowPlacement PlaceWindow(int displayWidth, int displayHeight, int askedWidth, int askedHeight);

}  // namespace hosts
