#pragma once
// Runs one lifecycle step of a component; an exception it throws is logged and goes no further, so one
// faulty component cannot take a screen or the app down.

#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"

namespace engine {

template <class F>
void Guard(const Component& component, const char* step, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        Log::Error(std::string(component.TypeName()) + "." + step + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(component.TypeName()) + "." + step + " failed");
    }
}

}  // namespace engine
