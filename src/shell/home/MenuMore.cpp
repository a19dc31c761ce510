/*
 * Polls the back key and hands each press to the screen base.
 */
#include "shell/home/MenuMore.h"

#include "engine/Engine.h"

namespace korvane::main {

void MenuMore::Update() {
    if (engine::Engine::Get().input().GetBackKeyDown()) OnBackButtonPressed();
}

}  // namespace korvane::main
