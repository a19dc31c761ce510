#pragma once
// An engine with the interface systems and one canvas on a 1080x2400 screen (scale 1, so canvas units are
// screen pixels), with helpers that place boxes by screen rectangle and drive the pointer as a host would.

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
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

    // A full-screen button "Under", and over it a vertical scroll view "View" at (100, 500, 600, 1000) of 30
    // button rows of 100 ("Row0".."Row29"); every click's object name goes to `clicks`. Returns the content.
    engine::GameObject& RowList(std::vector<std::string>& clicks) {
        auto& under = Box("Under", {0, 0, 1080, 2400});
        under.AddComponent<engine::ui::Image>();
        under.AddComponent<engine::ui::Button>().onClick.AddListener(
            [&clicks] { clicks.push_back("Under"); });
        auto& view = Box("View", {100, 500, 600, 1000});
        view.AddComponent<engine::ui::Image>();
        auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
        scroll.horizontal = false;
        auto& content = engine::GameObject::Create("Content", &view);
        content.transform().SetAnchors({0, 1}, {1, 1});
        content.transform().SetPivot({0.5f, 1});
        content.transform().SetSizeDelta({0, 3000});
        for (int i = 0; i < 30; ++i) {
            auto& row = engine::GameObject::Create("Row" + std::to_string(i), &content);
            row.transform().SetAnchors({0, 1}, {1, 1});
            row.transform().SetPivot({0.5f, 1});
            row.transform().SetSizeDelta({0, 100});
            row.transform().SetAnchoredPosition({0, -100.0f * static_cast<float>(i)});
            row.AddComponent<engine::ui::Image>();
            std::string name = row.name();
            row.AddComponent<engine::ui::Button>().onClick.AddListener(
                [&clicks, name] { clicks.push_back(name); });
        }
        scroll.content = &content;
        return content;
    }

    engine::GameObject* canvas = nullptr;
};

}  // namespace ui_test
