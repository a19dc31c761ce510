// tap, drag, type: the pointer and the keyboard as a finger and a phone keyboard use them, through the event
// system.

#include <optional>

#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "hosts/headless/Automation.h"
#include "hosts/headless/Commands.h"
#include "hosts/headless/Selector.h"

namespace hosts {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;
namespace ui = engine::ui;

bool Related(const GameObject* a, const GameObject* b) {
    for (const GameObject* o = a; o; o = o->parent())
        if (o == b) return true;
    for (const GameObject* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

// The part of the object's world rectangle that is on screen and not clipped away by a scroll view or mask.
std::optional<Rect> VisibleRect(GameObject& target, Vector2 screen) {
    Rect visible = ui::Intersect(target.transform().WorldRect(), Rect{0, 0, screen.x, screen.y});
    std::optional<Rect> clip;
    ui::CanvasWalker::Walk(*target.root(), [&](GameObject& o, const ui::UiNodeState& state) {
        if (&o == &target) clip = state.clip;
    });
    if (clip) visible = ui::Intersect(visible, *clip);
    if (visible.width <= 0 || visible.height <= 0) return std::nullopt;
    return visible;
}

struct Tapped {
    Vector2 point;
    Json handler;  // its path, read before the tap: the tap may destroy it
};

struct Reach {
    Vector2 point;
    GameObject* handler;  // the click handler a finger there reaches, if any
};

// The centre of what shows of `target`, after checking that a finger there would reach it and not something
// covering it.
Reach ReachablePoint(Automation& automation, GameObject& target) {
    auto* events = automation.engine().GetSystem<ui::EventSystem>();
    if (!events) Refuse("this build has no event system installed");
    auto visible = VisibleRect(target, automation.frames().screenSize());
    if (!visible) Refuse("not tappable: '" + target.Path() + "' is off screen or clipped out of view");
    Vector2 point = visible->center();
    GameObject* handler = events->Pick(point);
    GameObject* blocker = handler ? handler : events->Raycast(point);
    if (blocker && !Related(blocker, &target)) Refuse("not tappable: covered by " + blocker->Path());
    return {point, handler};
}

// Presses in one frame and releases in the next.
Tapped Tap(Automation& automation, GameObject& target) {
    auto [point, handler] = ReachablePoint(automation, target);

    engine::FrameInput press;
    press.pointerPresent = true;
    press.pointerDown = true;
    press.pointerPosition = point;
    engine::FrameInput release = press;
    release.pointerDown = false;
    Json handlerPath = handler ? Json(handler->Path()) : Json(nullptr);
    automation.frames().Frame(std::move(press));
    automation.frames().Frame(std::move(release));
    return {point, std::move(handlerPath)};
}

Json TapCommand(Automation& automation, const Arguments& arguments) {
    automation.SettleNewScene();
    GameObject& target = SelectLive(automation.engine(), arguments);
    std::string path = target.Path();
    Tapped tapped = Tap(automation, target);
    return Json{{"path", path}, {"x", tapped.point.x}, {"y", tapped.point.y}, {"handler", tapped.handler}};
}

// A finger put down on the centre of what shows of the object, moved by (dx, dy) in even steps, one per
// frame, and lifted: what a scroll view needs to bring a field below the fold into view.
Json Drag(Automation& automation, const Arguments& arguments) {
    constexpr int kSteps = 8;
    Vector2 by{static_cast<float>(arguments.OptionalNumber("dx").value_or(0)),
               static_cast<float>(arguments.OptionalNumber("dy").value_or(0))};
    automation.SettleNewScene();
    GameObject& target = SelectLive(automation.engine(), arguments);
    std::string path = target.Path();
    Vector2 start = ReachablePoint(automation, target).point;
    engine::FrameInput finger;
    finger.pointerPresent = true;
    finger.pointerDown = true;
    finger.pointerPosition = start;
    automation.frames().Frame(finger);
    for (int step = 1; step <= kSteps; ++step) {
        finger.pointerPosition = start + by * (static_cast<float>(step) / kSteps);
        automation.frames().Frame(finger);
    }
    finger.pointerDown = false;
    automation.frames().Frame(std::move(finger));
    Vector2 end = start + by;
    return Json{{"path", path}, {"x", start.x}, {"y", start.y}, {"toX", end.x}, {"toY", end.y}};
}

Json Type(Automation& automation, const Arguments& arguments) {
    std::string typed = arguments.Text("text");
    bool enter = arguments.OptionalBool("enter").value_or(true);
    automation.SettleNewScene();
    // "text" is what is typed, so the field is named by path or name.
    GameObject& selected = SelectLive(automation.engine(), arguments, {"path", "name"});
    ui::InputField* field = selected.GetComponentInParent<ui::InputField>();
    if (!field) field = selected.GetComponentInChildren<ui::InputField>();
    if (!field) Refuse("'" + selected.Path() + "' is not an input field");
    engine::Ref<ui::InputField> ref(field);
    Tap(automation, field->gameObject());
    if (!ref) Refuse("the input field went away when tapped");
    if (!ref->isFocused()) Refuse("'" + ref->gameObject().Path() + "' did not take the focus when tapped");

    engine::FrameInput typing;
    typing.text = typed;
    automation.frames().Frame(std::move(typing));
    if (enter && ref) {
        engine::FrameInput key;
        key.keysPressed.push_back(engine::Key::Enter);
        automation.frames().Frame(std::move(key));
    }
    if (!ref) Refuse("the input field went away while typing");
    return Json{{"path", ref->gameObject().Path()}, {"text", ref->text()}, {"focused", ref->isFocused()}};
}

}  // namespace

void RegisterInputCommands(Automation& automation) {
    Automation* a = &automation;
    std::vector<std::string> typeArguments{"path", "name", "text", "enter"};
    automation.Register("tap", SelectorArguments(),
                        [a](const Arguments& args) { return TapCommand(*a, args); });
    std::vector<std::string> dragArguments = SelectorArguments();
    dragArguments.insert(dragArguments.end(), {"dx", "dy"});
    automation.Register("drag", dragArguments, [a](const Arguments& args) { return Drag(*a, args); });
    automation.Register("type", typeArguments, [a](const Arguments& args) { return Type(*a, args); });
}

}  // namespace hosts
