// The map location picker over a bare screen: the marker follows the device, select stores "lon,lat" for
// the current screen and closes the panel.

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "maps/MapsScreenFixture.h"
#include "sales/mapselect/PopupSubMenuContentMapSelect.h"
#include "sales/panels/PopupSubMenuManager.h"
#include "shell/MenuBehaviour.h"

namespace mapselect_test {
namespace {

using korvane::main::PopupSubMenuContentMapSelect;

// Adds nothing of its own to MenuBehaviour; the scene builder below puts it on the canvas so that
// the panel has a screen to open over.
class PickerHostScreen : public korvane::main::MenuBehaviour {
    ENGINE_COMPONENT(PickerHostScreen)
};

class MapSelectTest : public maps_test::MapsScreenFixture {
protected:
    static void SetUpTestSuite() {
        MapsScreenFixture::SetUpTestSuite();
        // The builder makes a canvas with only the host screen on it, so whatever else a test
        // finds there was put there by the panel or its manager. The name is also the one that
        // SetUp() loads.
        engine::SceneManager::Register("PickerHost", [] {
            auto& canvas = engine::GameObject::Create("Canvas");
            canvas.AddComponent<engine::ui::Canvas>();
            canvas.AddComponent<PickerHostScreen>();
        });
    }
    void SetUp() override {
        MapsScreenFixture::SetUp();
        Load("PickerHost");
    }
    // Shows the panel the way a screen does: the template's component is only a prototype handed
    // to the manager, and the live panel is looked up after 20 frames.
    PopupSubMenuContentMapSelect& Open() {
        auto* prototype = engine->templates().Load(PopupSubMenuContentMapSelect::kTemplatePath);
        EXPECT_NE(prototype, nullptr);
        korvane::main::PopupSubMenuManager::Instance()->Show(
            prototype->GetComponent<PopupSubMenuContentMapSelect>());
        Frames(20);
        auto* panel = engine->FindObjectOfType<PopupSubMenuContentMapSelect>();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // The key begins with the name of the host scene, so renaming "PickerHost" means changing it
    // here too. An empty string stands for nothing stored.
    std::string Stored() {
        return korvane::main::DataMenu::Instance().GetDataCacheMenu("PickerHost.create.coordinate");
    }
    void Select(PopupSubMenuContentMapSelect& panel) {
        panel.selectBtn->onClick.Invoke();
        Frames(20);
    }
};

// The three cases share one engine and one store, so each result overwrites the one before. The
// case without pushes runs first, before any position has been delivered.
TEST_F(MapSelectTest, SelectStoresTheLatestDevicePositionAsLonCommaLatAndCloses) {
    struct Case {
        std::vector<std::pair<double, double>> pushes;
        // 106.8272 has no exact float; the nearest one, widened to double, reads
        // 106.82720184326172, hence the long digits below. -74 and 40.75 are exact in binary and
        // stay short.
        std::string stored;
    };
    // Positions arrive as floats; the stored text is the shortest that reads back as the same double.
    for (const Case& c : std::vector<Case>{
             {{}, "0,0"},
             {{{106.8272, -6.1754}}, "106.82720184326172,-6.1753997802734375"},
             {{{106.5, -6.25}, {-74.0, 40.75}}, "-74,40.75"}}) {
        auto& panel = Open();
        EXPECT_EQ(panel.playerMarker->label(), "Lokasi Saat Ini");
        EXPECT_TRUE(location->IsRunning());
        for (auto [lon, lat] : c.pushes) Push(lon, lat);
        Select(panel);
        EXPECT_EQ(Stored(), c.stored);
        double lon = 0, lat = 0;
        ASSERT_EQ(std::sscanf(Stored().c_str(), "%lf,%lf", &lon, &lat), 2);
        // The pushed value is narrowed to float as well, since the double 106.8272 differs from
        // what was stored. An empty list has no back(), so it is compared with 0.
        EXPECT_EQ(static_cast<float>(lon), c.pushes.empty() ? 0.0f : static_cast<float>(c.pushes.back().first));
        EXPECT_EQ(static_cast<float>(lat), c.pushes.empty() ? 0.0f : static_cast<float>(c.pushes.back().second));
        EXPECT_EQ(engine->FindObjectOfType<PopupSubMenuContentMapSelect>(), nullptr) << "the panel closed";
    }
}

TEST_F(MapSelectTest, WithoutALocationServiceThereIsNoMarkerAndSelectDoesNothing) {
    // A fresh engine without the service.
    location = nullptr;
    Restart();
    // The restarted engine needs the interface systems again before a scene with a canvas is
    // loaded on it.
    engine::ui::InstallUi(*engine);
    Load("PickerHost");
    auto& panel = Open();
    EXPECT_FALSE(panel.playerMarker);
    EXPECT_TRUE(engine::Log::Contains("location service component is missing"));
    Select(panel);
    EXPECT_EQ(Stored(), "");
    EXPECT_NE(engine->FindObjectOfType<PopupSubMenuContentMapSelect>(), nullptr);
}

}  // namespace
}  // namespace mapselect_test
