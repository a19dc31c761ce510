#pragma once
// Shared by the layout tests: an engine with the layout system, a canvas the size of the reference screen,
// a component that reports fixed layout sizes, and placements read back relative to the parent's top-left.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/LayoutSizes.h"
#include "engine/ui/LayoutSystem.h"
#include "fixtures/EngineFixture.h"

namespace layout_test {

using engine::Axis;
using engine::GameObject;
using engine::ui::LayoutSizes;

// Reports the sizes it is given, as a text or an image would; counts how often layout asks.
class SizeProbe : public engine::Component, public engine::ui::ILayoutElement {
    ENGINE_COMPONENT(SizeProbe)
public:
    LayoutSizes width;
    LayoutSizes height;
    int priority = 0;
    mutable int queries = 0;

    LayoutSizes GetLayoutSizes(Axis axis) const override {
        ++queries;
        return axis == Axis::Horizontal ? width : height;
    }
    int layoutPriority() const override { return priority; }
    // What a text does when its content changes.
    void Change(LayoutSizes w, LayoutSizes h) {
        width = w;
        height = h;
        engine::ui::MarkLayoutDirty(gameObject());
    }
};

// A child's rectangle measured from its parent's top-left corner, y downwards.
struct Box {
    float left = 0, top = 0, width = 0, height = 0;
};

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "{left " << b.left << ", top " << b.top << ", " << b.width << " x " << b.height << "}";
}

inline Box Placement(const GameObject& child) {
    engine::Rect c = child.transform().WorldRect();
    engine::Rect p = child.parent()->transform().WorldRect();
    return {c.x - p.x, p.yMax() - c.yMax(), c.width, c.height};
}

inline ::testing::AssertionResult SameBox(const Box& actual, const Box& expected) {
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    if (near(actual.left, expected.left) && near(actual.top, expected.top) &&
        near(actual.width, expected.width) && near(actual.height, expected.height))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "placed at " << actual << ", expected " << expected;
}

class LayoutFixture : public testing_support::EngineFixture {
protected:
    LayoutFixture() : layout(engine.AddSystem<engine::ui::LayoutSystem>()) {
        canvas.transform().SetSizeDelta({1080, 2400});
        canvas.transform().SetAnchoredPosition({540, 1200});
    }

    // A child of the canvas of a fixed size, centred.
    GameObject& Panel(engine::Vector2 size, const char* name = "Panel") {
        auto& panel = GameObject::Create(name, &canvas);
        panel.transform().SetSizeDelta(size);
        return panel;
    }
    SizeProbe& Probe(GameObject& parent, LayoutSizes w, LayoutSizes h, const char* name = "Item") {
        auto& probe = GameObject::Create(name, &parent).AddComponent<SizeProbe>();
        probe.width = w;
        probe.height = h;
        return probe;
    }

    engine::ui::LayoutSystem& layout;
    GameObject& canvas = GameObject::Create("Canvas");
};

}  // namespace layout_test
