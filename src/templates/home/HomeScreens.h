#pragma once
// The registration of each group of home templates; RegisterHomeTemplates calls them all.

namespace templates::home {

void RegisterMenuCanvases();  // the persistent header canvas and the background canvas
void RegisterHomeScene();     // the home screen and its entry tile
void RegisterProfileScene();  // the profile screen and its key and value row
void RegisterMaintenanceScene();

}  // namespace templates::home
