/*
 * Checks how a canvas root is fitted to the screen and in which order several canvases are drawn.
 * The fitting tests change the screen size held by the fixture's input and read back the root's
 * rectangle in canvas units and in world pixels. The ordering test builds roots with different
 * sorting orders and states and compares the whole resulting list.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystems.h"
#include "fixtures/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class CanvasTest : public testing_support::EngineFixture {
protected:
    CanvasTest() { InstallUi(engine); }
};

TEST_F(CanvasTest, FitsTheScreenScaledByWidth) {
    struct Case {
        Vector2 screen;
        Vector2 units;  // canvas size in its own units
        float scale;
    };
    // The scale is the screen width over 1080, and the height in units is the screen height over
    // that scale: 720 x 1280 gives 0.667 and 1280 / 0.667 = 1920.
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, 1},   {{1080, 2400}, {1080, 2400}, 1},
        {{540, 1200}, {1080, 2400}, 0.5f}, {{720, 1280}, {1080, 1920}, 720.0f / 1080},
        {{2160, 3840}, {1080, 1920}, 2},
    };
    auto& root = GameObject::Create("Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    auto& corner = GameObject::Create("TopRight", &root);
    corner.transform().SetAnchors({1, 1}, {1, 1});
    corner.transform().SetSizeDelta({100, 100});
    corner.transform().SetPivot({1, 1});
    for (const Case& c : cases) {
        input.screenSize = c.screen;
        Frames();
        Rect units = root.transform().rect();
        EXPECT_NEAR(units.width, c.units.x, 1e-3) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(units.height, c.units.y, 1e-3) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5);
        Rect world = root.transform().WorldRect();
        EXPECT_NEAR(world.x, 0, 1e-3);
        EXPECT_NEAR(world.y, 0, 1e-3);
        EXPECT_NEAR(world.width, c.screen.x, 1e-2);
        EXPECT_NEAR(world.height, c.screen.y, 1e-2);
        Rect box = corner.transform().WorldRect();
        EXPECT_NEAR(box.xMax(), c.screen.x, 1e-2) << "children follow the fitted root";
        EXPECT_NEAR(box.width, 100 * c.scale, 1e-2);
    }
}

TEST_F(CanvasTest, ACanvasFitsAsSoonAsItWakes) {
    input.screenSize = {1080, 1920};
    Frames();
    auto& root = GameObject::Create("Late");
    root.AddComponent<Canvas>();
    // No frame runs after the canvas is added, so the fit has to happen during AddComponent.
    EXPECT_FLOAT_EQ(root.transform().rect().height, 1920);
}

TEST_F(CanvasTest, DrawOrderIsSortingOrderThenRootOrder) {
    auto make = [](const char* name, int order) -> GameObject& {
        auto& root = GameObject::Create(name);
        root.AddComponent<Canvas>().sortingOrder = order;
        return root;
    };
    auto& a = make("A", 0);
    auto& b = make("B", 10);
    auto& c = make("C", 0);
    auto& d = make("D", -5);
    auto& persistent = make("P", 0);
    engine.DontDestroyOnLoad(persistent);
    auto& hidden = make("Hidden", 100);
    hidden.SetActive(false);
    GameObject::Create("NoCanvas");
    // D leads with -5 and B ends with 10; the three at 0 keep their root order, with the
    // persistent root after the others. The inactive canvas is missing despite its order of 100.
    EXPECT_EQ(CanvasesInDrawOrder(engine), (std::vector<GameObject*>{&d, &a, &c, &persistent, &b}));
}

}  // namespace
