#pragma once
// Applies every VisibilityObject of the loaded screen. A screen that wants rules carries one manager; none
// is created on demand.

#include "ui/ExtendedBehaviour.h"

namespace quil {

class VisibilityObjectManager : public ExtendedBehaviour {
    ENGINE_COMPONENT(VisibilityObjectManager)
public:
    static VisibilityObjectManager* Instance();
    void Evaluate();
};

}  // namespace quil
