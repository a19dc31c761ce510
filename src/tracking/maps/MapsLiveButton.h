#pragma once
// On a button that opens the maps screen from the bar: a tap first forgets the track that the history handed
// over, so the bar always opens the live map rather than the track seen last.

#include "ui/CustomBehaviour.h"

namespace korvane::main {

class MapsLiveButton : public quil::CustomBehaviour {
    ENGINE_COMPONENT(MapsLiveButton)
protected:
    void Start() override;
};

}  // namespace korvane::main
