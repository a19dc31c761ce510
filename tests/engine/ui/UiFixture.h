#pragma once
// An engine with the interface systems and one canvas on a 1080x2400 screen (scale 1, so canvas units are
// screen pixels), with helpers that place boxes by screen rectangle and drive the pointer as a host would.

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystems.h"
#include "support/EngineFixture.h"

namespace ui_test {

class UiFixture : public testing_support::EngineFixture {
protected:
    UiFixture() {
        engine::ui::InstallUi(engine);
        canvas = &engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
    }

    engine::ui::EventSystem& events() { return *engine.GetSystem<engine::ui::EventSystem>(); }

    // A child of `parent` (the canvas by default) covering `screen`.
    engine::GameObject& Box(const std::string& name, engine::Rect screen,
                            engine::GameObject* parent = nullptr) {
        auto& object = engine::GameObject::Create(name, parent ? parent : canvas);
        auto& t = object.transform();
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0, 0});
        t.SetSizeDelta({screen.width, screen.height});
        t.SetPosition({screen.x, screen.y, 0});
        return object;
    }

    void Press(engine::Vector2 at) {
        input.pointerPresent = true;
        input.pointerDown = true;
        input.pointerPosition = at;
        Frames();
    }
    void MoveTo(engine::Vector2 at) {
        input.pointerPosition = at;
        Frames();
    }
    // A finger lifting: the pointer is gone after the release.
    void Release() {
        input.pointerDown = false;
        Frames();
        input.pointerPresent = false;
    }
    void Tap(engine::Vector2 at) {
        Press(at);
        Release();
    }
    // Press at `from`, move to `to` in equal steps (one frame each), release.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            float f = static_cast<float>(i) / static_cast<float>(steps);
            MoveTo({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        }
        Release();
    }
    // One frame of typing.
    void Type(const std::string& text, std::vector<engine::Key> keys = {}) {
        input.text = text;
        input.keysPressed = std::move(keys);
        Frames();
        input.text.clear();
        input.keysPressed.clear();
    }

    engine::GameObject* canvas = nullptr;
};

}  // namespace ui_test
