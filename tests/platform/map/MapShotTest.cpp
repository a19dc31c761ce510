// A map as the screens show it (full width, 512-unit tiles), rendered through the automation's screenshot
// path with the real fonts and read back: tiles from a directory of PNG files, the grid with "Peta offline"
// when the tile server cannot be had, and downloaded tiles under the credit line. With
// FIELDSALES_SCREENSHOT_DIR set the PNGs are kept there for a look.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TilePng.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/UiSystems.h"
#include "fixtures/EngineFixture.h"
#include "fixtures/FakeHttp.h"
#include "fixtures/Screenshot.h"
#include "hosts/sdl/SdlFontMetrics.h"
#include "platform/map/MapView.h"
#include "platform/map/TileDecoder.h"
#include "platform/map/UrlTileSource.h"

namespace map_test {
namespace {

namespace fs = std::filesystem;
using namespace screenshot_test;

// Renders a full-screen MapView and judges it by the share of each colour in the picture read
// back. The fixture installs real font metrics and the real tile decoder, but a scripted Http.
// Each test picks a tile source and builds the map with FullMap; with a URL source it then ends
// the open requests through AnswerAll, and Take makes the picture. Shown and On find the notes
// among the map's children, so a test knows which are up and where to measure them.
const TileLook kPark{{196, 224, 178, 255}};
const TileLook kTown{{232, 224, 206, 255}};

class MapShotTest : public testing_support::EngineFixture {
protected:
    // The font metrics and the decoder are set through static calls, outside the engine, so
    // TearDown has to clear both or a later test in the same process would still see them. The
    // process id and test name in the directory keep tests that run side by side from deleting
    // each other's files.
    void SetUp() override {
        auto metrics = hosts::SdlFontMetrics::Create();
        ASSERT_TRUE(metrics) << metrics.error();
        engine::ui::FontMetrics::Set(std::move(metrics.value()));
        engine::ui::InstallUi(engine);
        http = &engine.AddSystem<testing_support::FakeHttp>();
        platform::TileDecoder::Install(platform::LoadTexture);
        input.screenSize = {kWidth, kHeight};
        const char* kept = std::getenv("FIELDSALES_SCREENSHOT_DIR");
        // A variable that is set but empty counts as unset: the pictures then go to the scratch
        // directory and are deleted with it.
        keep = kept && *kept;
        dir = fs::temp_directory_path() / ("map-shots-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        engine.application().info.persistentDataPath = (dir / "data").string();
        shots = keep ? fs::path(kept) : dir;
        fs::create_directories(shots);
    }
    void TearDown() override {
        platform::TileDecoder::Install(nullptr);
        engine::ui::FontMetrics::Set(nullptr);
        fs::remove_all(dir);
    }

    // The holder stays inactive until the source and position are set, so the map wakes with both
    // in place and does not first start on its defaults. Both the holder and the map stretch,
    // which makes the map fill the canvas. The three frames give it time to lay out and send its
    // first requests.
    platform::MapView& FullMap(const std::string& source) {
        auto& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        auto& holder = engine::GameObject::Create("Holder", &canvas);
        holder.transform().Stretch();
        holder.SetActive(false);
        auto& object = engine::GameObject::Create("Map", &holder);
        object.transform().Stretch();
        auto& map = object.AddComponent<platform::MapView>();
        map.tileSource = source;
        map.SetPositionAndZoom(106.8272, -6.1754, 15);
        holder.SetActive(true);
        Frames(3);
        return map;
    }
    // Ends every open request with `answer` (a PNG), or as with no network when it is empty, until none is
    // left open.
    void AnswerAll(const std::string& answer) {
        // Each round ends what is open and then runs frames, in which the map may send more; only
        // a round that finds nothing open stops the loop. The limit of 60 rounds keeps a map that
        // asks forever from hanging the test.
        for (int round = 0; round < 60; ++round) {
            bool any = false;
            for (size_t i = 0; i < http->sent.size(); ++i) {
                if (http->sent[i].transfer->done()) continue;
                any = true;
                if (answer.empty())
                    http->Fail(i, "Could not resolve host", platform::HttpFailure::NoConnection);
                else
                    http->Answer(i, 200, answer);
            }
            Frames(3);
            if (!any) return;
        }
    }
    // The two frames let the last changes reach the screen before the capture. The free function
    // needs its namespace here because this method hides it.
    Shot Take(const std::string& name) {
        Frames(2);
        return screenshot_test::Take(engine, capture, (shots / (name + ".png")).string());
    }
    // A missing or hidden object records a failure but does not stop the test: the caller goes on
    // with the rectangle, an empty one if nothing was found.
    static engine::Rect On(platform::MapView& map, const char* path) {
        engine::GameObject* object = map.gameObject().Find(path);
        EXPECT_TRUE(object && object->activeInHierarchy()) << path;
        return object ? object->transform().WorldRect() : engine::Rect{};
    }
    // Unlike On, this treats a missing object as simply not shown, so it can also be used to
    // expect absence. A hidden parent counts as hidden.
    static bool Shown(platform::MapView& map, const char* path) {
        engine::GameObject* object = map.gameObject().Find(path);
        return object && object->activeInHierarchy();
    }
    // A band across the middle of the screen, clear of the notes.
    static engine::Rect Middle() { return {0, kHeight * 0.3f, static_cast<float>(kWidth), kHeight * 0.4f}; }
    static Rgb RgbOf(SDL_Color c) { return {c.r, c.g, c.b}; }

    testing_support::FakeHttp* http = nullptr;
    hosts::ScreenCapture capture;
    fs::path dir, shots;
    bool keep = false;
};

// Tiles that share an edge differ in look: 26107 + 16947 is even and gives kTown, the next column
// gives kPark. Each look should thus fill about half of the band, and a quarter is asked of each
// so that the exact position of the tiles does not matter.
TEST_F(MapShotTest, TilesFromADirectory) {
    // More than the view needs, in a checker of two looks.
    for (int x = 26100; x <= 26115; ++x)
        for (int y = 16938; y <= 16956; ++y) {
            fs::path file = dir / "tiles/15" / std::to_string(x) / (std::to_string(y) + ".png");
            fs::create_directories(file.parent_path());
            std::string png = TilePng((x + y) % 2 ? kPark : kTown);
            ASSERT_FALSE(png.empty());
            std::ofstream(file, std::ios::binary) << png;
        }
    auto& map = FullMap((dir / "tiles").string());
    Shot shot = Take("map-directory-tiles");
    double park = shot.Share(Middle(), RgbOf(kPark.ground)), town = shot.Share(Middle(), RgbOf(kTown.ground));
    EXPECT_GT(park, 0.25);
    EXPECT_GT(town, 0.25);
    EXPECT_GT(park + town, 0.8) << "tiles, not the grid";
    EXPECT_FALSE(Shown(map, "Notes/Offline"));
    EXPECT_FALSE(Shown(map, "Notes/Attribution")) << "files of the deployment's own owe no credit line";
}

TEST_F(MapShotTest, TheGridWithPetaOfflineAndTheCreditLineWhenTheServerCannotBeHad) {
    auto& map = FullMap("https://tiles.example/{z}/{x}/{y}.png");
    AnswerAll("");
    ASSERT_TRUE(Shown(map, "Notes/Offline"));
    Shot shot = Take("map-offline");
    const Rgb ground = ToRgb(map.backgroundColor);
    EXPECT_GT(shot.Share(Middle(), ground), 0.8) << "the plain grid";

    engine::Rect note = On(map, "Notes/Offline");
    // Ink gives a number of pixels and is divided by this area, while Share is a fraction already.
    // The check for a positive area comes first because of that division.
    double area = note.width * note.height;
    ASSERT_GT(area, 0);
    EXPECT_GT(shot.Ink(note, ground) / area, 0.6) << "a dark backing";
    EXPECT_GT(shot.Share(note, {255, 255, 255}, 60), 0.05) << "light letters on it";

    engine::Rect credit = On(map, "Notes/Attribution");
    EXPECT_GT(shot.Share(credit, {251, 250, 249}, 12), 0.5) << "a light backing";
    EXPECT_GT(shot.Ink(credit, {251, 250, 249}), 300) << "dark letters on it";
    EXPECT_GE(credit.height, 27)
        << "36 reference pixels of letters need more than 27 screen pixels at half size";
    // Screen y grows upward, so this compares the note's lower edge with the credit line's upper
    // edge; the one pixel taken off lets them touch.
    EXPECT_GT(note.y, credit.y + credit.height - 1) << "the note stands above the credit line";
}

TEST_F(MapShotTest, DownloadedTilesUnderTheCreditLine) {
    auto& map = FullMap("https://tiles.example/{z}/{x}/{y}.png");
    std::string png = TilePng(kPark);
    ASSERT_FALSE(png.empty());
    // Every request gets the same picture, so one ground colour must fill the band whichever tiles
    // were asked for.
    AnswerAll(png);
    Shot shot = Take("map-url-tiles");
    EXPECT_GT(shot.Share(Middle(), RgbOf(kPark.ground)), 0.8);
    EXPECT_FALSE(Shown(map, "Notes/Offline"));
    EXPECT_GT(shot.Ink(On(map, "Notes/Attribution"), {251, 250, 249}), 300);
}

}  // namespace
}  // namespace map_test
