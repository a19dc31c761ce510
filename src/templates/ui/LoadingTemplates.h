#pragma once
// The templates of the loading overlay and the secondary popup, registered by resource path:
//   "Quil/Prefabs/CanvasLoading"       CanvasLoading (Canvas, CanvasLoading)
//                                        Panel (CanvasGroup, AnimManager): what grows and shrinks
//                                          Dim      full-screen shade that also keeps taps off the screen
//                                          Card     rounded white card
//                                            Track, Spinner (AutoRotate), Caption,
//                                            Logo (ShakeAroundAnimation)/Initial
//   "Prefabs/DontDestroy/CanvasPopup2" CanvasPopup2 (Canvas, CanvasPopup2)
//                                        Backdrop (Button: hideBtn)
//                                        Popup (CanvasGroup, AnimManager): the card
//                                          PanelSuccess, PanelFailed, PanelInfo: Icon/Glyph, Title, Message,
//                                          ButtonClose/Label

#include "engine/GameObject.h"

namespace templates {

inline constexpr const char* kCanvasLoadingPath = "Quil/Prefabs/CanvasLoading";
inline constexpr const char* kCanvasPopup2Path = "Prefabs/DontDestroy/CanvasPopup2";
// Above the screens and the secondary popup, so that a running request keeps taps off them; below the popup
// canvas (100), so that a popup raised when a request fails shows over the overlay while it fades.
inline constexpr int kLoadingSortingOrder = 90;
inline constexpr int kPopup2SortingOrder = 80;

void RegisterLoadingTemplates();

void BuildCanvasLoading(engine::GameObject& root);
void BuildCanvasPopup2(engine::GameObject& root);

}  // namespace templates
