#pragma once
// One map on a canvas at the reference resolution (so canvas units are screen pixels), 1000 x 1000 units
// centred on the screen, with a scripted Http and a decoder that turns any bytes into a 1x1 texture whose
// red channel is the last byte, so a test can tell which tile a cell shows (PngLike makes bytes that a URL
// source takes for a PNG). Bytes that end in 0 do not decode: a damaged tile.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystems.h"
#include "fixtures/EngineFixture.h"
#include "fixtures/FakeHttp.h"
#include "platform/map/MapView.h"
#include "platform/map/TileDecoder.h"

namespace map_test {

class MapFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::ui::InstallUi(engine);
        AddHttp();
        platform::TileDecoder::Install(
            [](std::span<const uint8_t> bytes) -> engine::Result<std::shared_ptr<engine::ui::Texture>> {
                if (bytes.empty() || bytes.back() == 0) return engine::Error{"not an image"};
                auto texture = std::make_shared<engine::ui::Texture>();
                texture->width = texture->height = 1;
                texture->rgba = {bytes.back(), 0, 0, 255};
                return texture;
            });
        dir = std::filesystem::temp_directory_path() /
              ("map-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine.application().info.persistentDataPath = dir.string();
    }
    // The scripted Http; a fixture that talks to a real server adds the real one instead.
    virtual void AddHttp() { http = &engine.AddSystem<testing_support::FakeHttp>(); }
    void TearDown() override {
        platform::TileDecoder::Install(nullptr);
        std::filesystem::remove_all(dir);
    }

    // A live map; `configure` runs before it wakes.
    platform::MapView& MakeMap(const std::function<void(platform::MapView&)>& configure = nullptr) {
        auto& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        auto& holder = engine::GameObject::Create("Holder", &canvas);
        holder.SetActive(false);
        auto& object = engine::GameObject::Create("Map", &holder);
        object.transform().SetSizeDelta({1000, 1000});
        auto& map = object.AddComponent<platform::MapView>();
        map.tileSize = 256;
        map.SetPositionAndZoom(106.8272, -6.1754, 15);
        if (configure) configure(map);
        holder.SetActive(true);
        Frames();
        return map;
    }

    // A PNG signature followed by `last`: a URL source stores it, the fixture's decoder shows `last`.
    static std::string PngLike(uint8_t last) { return std::string("\x89PNG\r\n\x1a\n", 8) + char(last); }

    // The textures shown by the active tile cells, as the last byte of each (0 for a plain cell).
    static std::vector<int> CellBytes(platform::MapView& map) {
        std::vector<int> bytes;
        engine::GameObject* tiles = map.gameObject().Find("Tiles");
        for (size_t i = 0; tiles && i < tiles->childCount(); ++i) {
            engine::GameObject* cell = tiles->GetChild(i);
            if (!cell->activeSelf()) continue;
            auto* image = cell->GetComponent<engine::ui::Image>();
            bytes.push_back(image && image->sprite.texture ? image->sprite.texture->rgba[0] : 0);
        }
        return bytes;
    }

    testing_support::FakeHttp* http = nullptr;
    std::filesystem::path dir;
};

}  // namespace map_test
