#pragma once
// Forward declarations of the interface types, for headers that only pass them around.

namespace engine::ui {

class Button;
class Canvas;
class CanvasGroup;
class Dropdown;
class EventSystem;
class Graphic;
class Image;
class InputField;
class RectMask2D;
class ScrollRect;
class Selectable;
class Text;
class Toggle;
struct DrawList;
struct PointerEventData;

}  // namespace engine::ui
