#pragma once
// The offline banner's canvas, registered by resource path:
//   "Prefabs/DontDestroy/CanvasOffline"  CanvasOffline (Canvas, OfflineBanner)
//                                          Panel (Image): a strip along the top edge, hidden without a text
//                                            Text

#include "engine/GameObject.h"

namespace templates {

// Over the screens, their header and the sub-menu sheet (50), so the note stays readable while a panel is
// open; under the option picker, the loading overlay and the popups.
inline constexpr int kOfflineBannerSortingOrder = 60;

void RegisterOfflineBannerTemplate();
void BuildCanvasOffline(engine::GameObject& root);

}  // namespace templates
