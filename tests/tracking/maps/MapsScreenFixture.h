#pragma once
// The real maps templates (and every other template) on a fresh engine with a private local store, the
// interface systems and a Location service without a device source, so positions come from Push.

#include <gtest/gtest.h>

#include "engine/ui/UiSystems.h"
#include "platform/location/Location.h"
#include "platform/map/MapView.h"
#include "shell/DataMenu.h"
#include "shell/SceneStack.h"
#include "support/StoreFixture.h"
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
