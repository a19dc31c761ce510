// Tiles from a plain-HTTP tile server of the test's own on 127.0.0.1, through the app's real Http and the
// host's PNG decoder: what the server sees (how many requests at once, for which tiles, from whom), what the
// map shows when the server is down and when it comes up, and that the tiles outlive their map.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TilePng.h"
#include "fixtures/FaultServer.h"
#include "map/MapFixture.h"
#include "platform/camera/LoadTexture.h"
#include "platform/http/CurlHttp.h"
#include "platform/map/MapView.h"
#include "platform/map/TileDecoder.h"
#include "platform/map/UrlTileSource.h"

namespace map_test {
namespace {

using namespace std::chrono_literals;
using robustness_test::FaultReply;
using robustness_test::FaultServer;
using robustness_test::ReceivedRequest;

constexpr const char* kAgent = "Domity/9.9 (+help@example.com)";
// The map shows tiles x 26105..26109, y 16945..16949 at zoom 15; each gets its own red.
constexpr int kFirstX = 26105, kFirstY = 16945, kSide = 5;

int RedOf(int x, int y) { return 10 + (x - kFirstX) * 40 + (y - kFirstY) * 8; }

class TileServerTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        platform::TileDecoder::Install(platform::LoadTexture);
        platform::UrlTileSource::Configure({kAgent, 8 << 20});
    }
    void AddHttp() override { engine.AddSystem<platform::CurlHttp>(); }
    void TearDown() override {
        Open();
        server.reset();
        platform::UrlTileSource::Configure({});
        MapFixture::TearDown();
    }

    // Serves /15/X/Y.png once the gate is open, counting the requests it holds at once.
    FaultReply Serve(const ReceivedRequest& request) {
        {
            std::unique_lock lock(mutex);
            ++held;
            mostHeld = std::max(mostHeld, held);
            gate.wait(lock, [this] { return open; });
            --held;
        }
        int z = 0, x = 0, y = 0;
        if (std::sscanf(request.target.c_str(), "/%d/%d/%d.png", &z, &x, &y) != 3)
            return FaultReply::Answer(404, "text/plain", "no such tile");
        std::string png = TilePng({{static_cast<Uint8>(RedOf(x, y)), 120, 90, 255}});
        return FaultReply::Answer(200, "image/png", png);
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        gate.notify_all();
    }
    void StartServer(uint16_t port = 0) {
        server = std::make_unique<FaultServer>([this](const ReceivedRequest& r) { return Serve(r); }, port);
        ASSERT_TRUE(server->ok());
    }

    platform::MapView& ServerMap(uint16_t port) {
        return MakeMap([port](platform::MapView& map) {
            map.tileSource = "http://127.0.0.1:" + std::to_string(port) + "/{z}/{x}/{y}.png";
        });
    }
    // Frames with a little real time between them, for the transfers' thread and the server; false when
    // `done` did not come within the limit for one answer.
    bool FramesUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    // The reds of the cells' textures (0 for a plain cell), in order.
    static std::vector<int> Reds(platform::MapView& map) {
        std::vector<int> reds = CellBytes(map);
        std::sort(reds.begin(), reds.end());
        return reds;
    }
    static std::vector<int> AllTiles() {
        std::vector<int> reds;
        for (int x = kFirstX; x < kFirstX + kSide; ++x)
            for (int y = kFirstY; y < kFirstY + kSide; ++y) reds.push_back(RedOf(x, y));
        std::sort(reds.begin(), reds.end());
        return reds;
    }
    static bool OfflineNoteShown(platform::MapView& map) {
        engine::GameObject* note = map.gameObject().Find("Notes");
        note = note ? note->Find("Offline") : nullptr;
        return note && note->activeInHierarchy();
    }

    std::unique_ptr<FaultServer> server;
    std::mutex mutex;
    std::condition_variable gate;
    bool open = false;
    int held = 0, mostHeld = 0;
};

TEST_F(TileServerTest, TheServerSeesTwoRequestsAtATimeOnlyForTilesInViewAndEachTileOnce) {
    StartServer();
    auto& first = ServerMap(server->port());
    ASSERT_TRUE(FramesUntil([&] {
        std::lock_guard lock(mutex);
        return held == 2;
    }));
    // The server holds its answers: however many frames pass, no third request comes.
    for (int i = 0; i < 60; ++i) {
        Frames();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(server->Received().size(), 2u);
    Open();
    ASSERT_TRUE(FramesUntil([&] { return Reds(first) == AllTiles(); }));

    std::set<std::string> expected, asked;
    for (int x = kFirstX; x < kFirstX + kSide; ++x)
        for (int y = kFirstY; y < kFirstY + kSide; ++y)
            expected.insert("/15/" + std::to_string(x) + "/" + std::to_string(y) + ".png");
    auto received = server->Received();
    for (const ReceivedRequest& request : received) {
        asked.insert(request.target);
        EXPECT_EQ(request.Header("User-Agent"), kAgent) << request.target;
    }
    EXPECT_EQ(received.size(), expected.size()) << "each tile once";
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(mostHeld, 2);

    // Once its map is gone the cache is closed; a new map finds every tile on disk.
    engine::Engine::Get().Destroy(*first.gameObject().parent()->parent());
    Frames(2);
    auto& second = ServerMap(server->port());
    ASSERT_TRUE(FramesUntil([&] { return Reds(second) == AllTiles(); }));
    EXPECT_EQ(server->Received().size(), expected.size()) << "no request for a cached tile";
}

TEST_F(TileServerTest, WhileTheServerIsDownTheMapSaysPetaOfflineAndFillsInWhenItIsUp) {
    StartServer();
    const uint16_t port = server->port();
    server->GoDown();
    auto& map = ServerMap(port);
    ASSERT_TRUE(FramesUntil([&] { return OfflineNoteShown(map); }));
    EXPECT_EQ(Reds(map), std::vector<int>(kSide * kSide, 0)) << "the grid stays";

    Open();
    StartServer(port);
    ASSERT_TRUE(FramesUntil([&] { return Reds(map) == AllTiles(); }));
    EXPECT_FALSE(OfflineNoteShown(map));
    EXPECT_EQ(server->Received().size(), static_cast<size_t>(kSide * kSide));
}

}  // namespace
}  // namespace map_test
