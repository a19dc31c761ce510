#include "net/RequestUi.h"

#include "engine/Engine.h"

namespace korvane::main {

RequestUi* RequestUi::Get() { return engine::Engine::Get().GetSystem<RequestUi>(); }

}  // namespace korvane::main
