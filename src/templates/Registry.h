#pragma once
// The screen and prefab templates of the app, registered by scene name and by resource path. The host calls
// RegisterAll once at start-up, before the first scene loads.
//   Scenes:    "Demo" (a phone screen that exercises every widget)
//   Templates: "Prefabs/Demo/Card" (one card of the demo list)

namespace templates {

void RegisterAll();

}  // namespace templates
