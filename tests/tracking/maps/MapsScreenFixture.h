#pragma once
// The real maps templates (and every other template) on a fresh engine with a private local store, the
// interface systems and a Location service without a device source, so positions come from Push.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/UiSystems.h"
#include "fixtures/StoreFixture.h"
#include "platform/location/Location.h"
#include "platform/map/MapView.h"
#include "shell/DataMenu.h"
#include "shell/SceneStack.h"
#include "templates/Registry.h"

namespace maps_test {

class MapsScreenFixture : public account_test::StoreFixture {
protected:
    static void SetUpTestSuite() { templates::RegisterAll(); }
    void SetUp() override {
        StoreFixture::SetUp();
        engine::ui::InstallUi(*engine);
        location = &engine->AddSystem<platform::Location>(engine->time(), nullptr);
        quil::scene::SceneStack::Clear();
    }
    void Frames(int count = 1, double seconds = 1.0 / 60) {
        for (int i = 0; i < count; ++i) engine->Tick(seconds);
    }
    void Frame(engine::FrameInput input) { engine->Tick(1.0 / 60, std::move(input)); }
    // A finger pressed at `from`, moved to `to` over a few frames and lifted.
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        engine::FrameInput finger;
        finger.pointerPresent = finger.pointerDown = true;
        for (int step = 0; step <= 4; ++step) {
            finger.pointerPosition = from + (to - from) * (step / 4.0f);
            Frame(finger);
        }
        finger.pointerDown = false;
        Frame(finger);
        Frames();
    }
    // The world-space (screen pixel) rectangle of `object`.
    static engine::Rect WorldRect(const engine::GameObject& object) {
        engine::Rect local = object.transform().rect();
        engine::Affine m = object.transform().LocalToWorld();
        engine::Vector2 low = m.Apply({local.x, local.y});
        engine::Vector2 high = m.Apply({local.xMax(), local.yMax()});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    // Whether `point` shows inside the map's rectangle, at least `margin` pixels from its edges.
    static bool Inside(platform::MapView& map, platform::GeoPoint point, float margin = 0) {
        engine::Rect rect = WorldRect(map.gameObject());
        engine::Vector2 at = map.WorldOf(point);
        return at.x >= rect.x + margin && at.x <= rect.xMax() - margin && at.y >= rect.y + margin &&
               at.y <= rect.yMax() - margin;
    }
    void Load(const std::string& scene) {
        ASSERT_TRUE(engine->scenes().LoadScene(scene));
        Frames(2);
    }
    void Push(double lon, double lat) {
        ASSERT_TRUE(location->Push(lon, lat));
        Frames();
    }
    static void Cache(const std::string& key, const std::string& value) {
        korvane::main::DataMenu::Instance().AddDataCacheMenu(key, value);
    }
    static platform::MapView& Map() {
        platform::MapView* map = platform::MapView::Instance();
        EXPECT_NE(map, nullptr);
        return *map;
    }

    platform::Location* location = nullptr;
};

}  // namespace maps_test
