// The map location picker over a bare screen: it waits for a point (the first position, or a tap), the
// map's centre under the pin is the point, select stores "lon,lat" for the current screen and closes the
// panel.

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "maps/MapsScreenFixture.h"
#include "platform/map/MapView.h"
#include "sales/mapselect/PopupSubMenuContentMapSelect.h"
#include "shell/MenuBehaviour.h"
#include "shell/panels/PopupSubMenuManager.h"

namespace mapselect_test {
namespace {

using korvane::main::PopupSubMenuContentMapSelect;

// Adds nothing to MenuBehaviour. It gives the bare scene a current screen for the panel to open
// over.
class PickerHostScreen : public korvane::main::MenuBehaviour {
    ENGINE_COMPONENT(PickerHostScreen)
};

// Each test opens the panel with Open(), moves the point with Push() or Tap(), confirms with
// Select() and reads the result with Stored(). SetUp() loads a fresh host scene for each test,
// while the loops inside a test reopen the panel over the same scene.
class MapSelectTest : public maps_test::MapsScreenFixture {
protected:
    static void SetUpTestSuite() {
        MapsScreenFixture::SetUpTestSuite();
        // Registration happens once for the suite and outlives a single engine, so a test that
        // restarts the engine can load the scene again without registering it. The host component
        // sits on the canvas object itself.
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
    // Returns the panel found in the scene after Show(), not the prototype that came from the
    // templates. The 20 frames in between give it time to open and set itself up.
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
    // The key starts with the host scene's name, followed by a fixed suffix. An empty string means
    // that nothing has been stored yet. The value outlives the panel, so it can still be read
    // after the panel has closed.
    std::string Stored() {
        return korvane::main::DataMenu::Instance().GetDataCacheMenu("PickerHost.create.coordinate");
    }
    // Raises onClick directly and does not look at interactable(), so a test can also call it
    // while the button is disabled and see that nothing is stored. After a successful choice the
    // panel is gone once the frames have run, so callers search for it again instead of using the
    // reference.
    void Select(PopupSubMenuContentMapSelect& panel) {
        panel.selectBtn->onClick.Invoke();
        Frames(20);
    }
    // A missing label yields a text that no expectation matches, so the comparison fails with a
    // readable message instead of a null access.
    static std::string Label(PopupSubMenuContentMapSelect& panel) {
        return panel.coordinateTxt ? panel.coordinateTxt->text() : "<no label>";
    }
    // A finger down and up at `at`.
    void Tap(engine::Vector2 at) {
        engine::FrameInput finger;
        finger.pointerPresent = finger.pointerDown = true;
        finger.pointerPosition = at;
        Frame(finger);
        // The pointer stays present and in the same place for the release. A change of position
        // between the two frames would make it a drag rather than a tap.
        finger.pointerDown = false;
        Frame(finger);
        Frames();
    }
};

TEST_F(MapSelectTest, SelectStoresTheLatestDevicePositionAsLonCommaLatAndCloses) {
    // 106.8272 and -6.1754 have no exact float, so the digits of the nearest float appear in the
    // stored text. -74 and 40.75 are exact in binary and come out short. The second case pushes
    // two positions and expects only the last one to be stored.
    struct Case {
        std::vector<std::pair<double, double>> pushes;
        std::string stored;
    };
    // Positions arrive as floats; the stored text is the shortest that reads back as the same double.
    for (const Case& c : std::vector<Case>{{{{106.8272, -6.1754}}, "106.82720184326172,-6.1753997802734375"},
                                           {{{106.5, -6.25}, {-74.0, 40.75}}, "-74,40.75"}}) {
        auto& panel = Open();
        EXPECT_EQ(panel.playerMarker->label(), "Lokasi Saat Ini");
        EXPECT_TRUE(location->IsRunning());
        for (auto [lon, lat] : c.pushes) Push(lon, lat);
        Select(panel);
        EXPECT_EQ(Stored(), c.stored);
        // Reading the text back and narrowing it to float must give the pushed position again,
        // longitude first. This checks the order and the separator independently of the literal
        // text above.
        double lon = 0, lat = 0;
        ASSERT_EQ(std::sscanf(Stored().c_str(), "%lf,%lf", &lon, &lat), 2);
        EXPECT_EQ(static_cast<float>(lon),
                  c.pushes.empty() ? 0.0f : static_cast<float>(c.pushes.back().first));
        EXPECT_EQ(static_cast<float>(lat),
                  c.pushes.empty() ? 0.0f : static_cast<float>(c.pushes.back().second));
        EXPECT_EQ(engine->FindObjectOfType<PopupSubMenuContentMapSelect>(), nullptr) << "the panel closed";
    }
}

TEST_F(MapSelectTest, BeforeAPointTheLabelWaitsAndSelectIsDisabledThenItShowsTheFollowedPosition) {
    auto& panel = Open();
    EXPECT_EQ(Label(panel), "Menunggu lokasi...");
    EXPECT_FALSE(panel.selectBtn->interactable());
    EXPECT_FALSE(panel.hasPoint());
    // The panel has no point yet, so this must neither store anything nor close the panel. Both
    // are checked next.
    Select(panel);
    EXPECT_EQ(Stored(), "") << "nothing before the first position, not 0,0";
    ASSERT_NE(engine->FindObjectOfType<PopupSubMenuContentMapSelect>(), nullptr) << "the panel stays";

    // The label puts latitude first, the reverse of the stored text. For 106.8272 the float is
    // 106.82720184..., which gives 106.827202 at six decimals, not 106.827200.
    struct Case {
        double lon, lat;
        std::string label;
    };
    // Positions arrive as floats: six decimals of the float the device reported.
    for (const Case& c : std::vector<Case>{{106.8272, -6.1754, "-6.175400, 106.827202"},
                                           {107.6191, -6.9175, "-6.917500, 107.619102"},
                                           {-74.0, 40.75, "40.750000, -74.000000"}}) {
        Push(c.lon, c.lat);
        EXPECT_EQ(Label(panel), c.label);
        EXPECT_TRUE(panel.selectBtn->interactable());
        // Floats between 64 and 128 lie about 7.6e-6 apart, so rounding moves a longitude such as
        // 106.8272 by up to 3.8e-6. The tolerance must stay above that, which is why it is wider
        // than the 1e-9 used for taps.
        EXPECT_NEAR(panel.point().lon, c.lon, 1e-5) << "the map follows, so the point is the device's";
        EXPECT_NEAR(panel.point().lat, c.lat, 1e-5);
    }
}

TEST_F(MapSelectTest, ATapPutsThePointThereUnderThePinAndPositionsNoLongerMoveIt) {
    // The first pass replaces a followed position with the tapped one, the second starts from the
    // waiting state. Each pass ends with the panel closed, so the next one opens a new panel.
    for (bool positionFirst : {true, false}) {
        SCOPED_TRACE(positionFirst ? "after a position" : "before any position");
        auto& panel = Open();
        if (positionFirst) Push(106.8272, -6.1754);
        auto& map = *panel._map;
        engine::Rect rect = maps_test::MapsScreenFixture::WorldRect(map.gameObject());
        // Left of the centre and a little down: clear of the buttons at the right and the label at the top.
        engine::Vector2 at = rect.center() + engine::Vector2{-250, -150};
        // This has to be read before the tap. The tap moves the map's centre to this place, and
        // the same spot on the screen then stands for other coordinates.
        platform::GeoPoint tapped = map.CoordinatesOf(at);
        Tap(at);
        EXPECT_TRUE(panel.hasPoint());
        EXPECT_TRUE(panel.selectBtn->interactable());
        EXPECT_NEAR(panel.point().lon, tapped.lon, 1e-9);
        EXPECT_NEAR(panel.point().lat, tapped.lat, 1e-9);
        EXPECT_EQ(Label(panel), PopupSubMenuContentMapSelect::DisplayCoordinate(tapped.lon, tapped.lat));
        // The pin stands on the map's centre, which is now the tapped place.
        engine::GameObject* pin = map.gameObject().Find("CenterPin/Foot");
        ASSERT_NE(pin, nullptr);
        // Compares the foot of the pin with where the map draws the chosen point, to within one
        // unit on each axis. It fails if the point changes without the map moving along.
        engine::Vector2 foot = maps_test::MapsScreenFixture::WorldRect(*pin).center();
        engine::Vector2 centre = map.WorldOf(panel.point());
        EXPECT_NEAR(foot.x, centre.x, 1);
        EXPECT_NEAR(foot.y, centre.y, 1);
        // A position well away from the tapped place, so a panel that still followed the device
        // would miss the tolerance below by far.
        Push(106.9, -6.3);
        EXPECT_NEAR(panel.point().lon, tapped.lon, 1e-9) << "the device no longer moves the chosen point";
        Select(panel);
        EXPECT_EQ(Stored(), PopupSubMenuContentMapSelect::FormatCoordinate(tapped.lon, tapped.lat));
        EXPECT_EQ(engine->FindObjectOfType<PopupSubMenuContentMapSelect>(), nullptr) << "the panel closed";
    }
}

TEST_F(MapSelectTest, WithoutALocationServiceThereIsNoMarkerAndSelectDoesNothing) {
    // A fresh engine without the service.
    location = nullptr;
    // The new engine starts without the UI and without a scene. The UI is installed before the
    // scene is loaded, because the scene builds a canvas, and no location service is added.
    Restart();
    engine::ui::InstallUi(*engine);
    Load("PickerHost");
    auto& panel = Open();
    // The panel still opens. The missing service shows up as a null marker and a log entry, and
    // since no point ever arrives, Select() leaves the panel open and the cache empty.
    EXPECT_FALSE(panel.playerMarker);
    EXPECT_TRUE(engine::Log::Contains("location service component is missing"));
    Select(panel);
    EXPECT_EQ(Stored(), "");
    EXPECT_NE(engine->FindObjectOfType<PopupSubMenuContentMapSelect>(), nullptr);
}

}  // namespace
}  // namespace mapselect_test
