#pragma once
// The sheet that hosts the sales form panels ("Prefabs/DontDestroy/CanvasSubMenu").

namespace templates {

void RegisterPanelTemplates();

}  // namespace templates
