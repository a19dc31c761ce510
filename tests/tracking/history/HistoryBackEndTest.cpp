// Track history against the reference back-end: a path recorded and uploaded the way order tracking does
// it comes back in the list, is stored under its row's name and reads back as the same waypoints.

#include <gtest/gtest.h>

#include "PinnedToday.h"
#include "account/Account.h"
#include "engine/ui/Text.h"
#include "fixtures/AppFixture.h"
#include "net/Server.h"
#include "net/UWRHandler.h"
#include "tracking/pathlog/MapsLogsPath.h"
#include "tracking/pathlog/TrackFile.h"

namespace {

using namespace korvane::main;

class HistoryBackEndTest : public testing_support::AppFixture {};

TEST_F(HistoryBackEndTest, AnUploadedTrackIsListedStoredAndReadable) {
    Account::SetType(AccountType::Sales);
    Account::SetUsername("sales1");
    auto& services = engine::GameObject::Create("Services");
    services.AddComponent<UWRHandler>();
    engine->DontDestroyOnLoad(services);

    // Recorded and saved as order tracking does, then uploaded in its stored form.
    auto& logger = engine::GameObject::Create("Logger").AddComponent<MapsLogsPath>();
    logger.Init();
    for (engine::Vector2 p : {engine::Vector2{106.8f, -6.2f}, engine::Vector2{106.81f, -6.21f}})
        ASSERT_TRUE(logger.AddLocation("Record " + std::to_string(logger.Count() + 1), p, "sales").ok());
    const std::string start = "2024-03-05 14:20:00", end = "2024-03-05 15:00:00";
    ASSERT_TRUE(logger.Save(start).ok());
    std::string stored = ReadRaw(*logger.LastSavedFilePath());
    std::string answer;
    Server::SendPathLogs(
        "sales1", "ORD-0001", stored, start, end,
        [&](bool ok, const std::string& text) { answer = ok ? text : "failed: " + text; }, &services);
    ASSERT_TRUE(FramesUntil([&] { return !answer.empty(); }));
    ASSERT_NE(answer.find("Track saved"), std::string::npos) << answer;
    std::filesystem::remove(*logger.LastSavedFilePath());

    // The history shows the month the track starts in.
    history_test::PinnedToday today({2024, 3, 20});
    Scene::Next(SceneEnum::MenuHistory, true);
    const std::string name = start + "_" + end + "_sales1";
    auto row = [&] { return engine->FindByPath("Canvas/Container/Viewport/Content/" + name); };
    ASSERT_TRUE(FramesUntil([&] { return row() != nullptr; }));
    EXPECT_EQ(row()->Find("PanelTitle/Name")->GetComponent<engine::ui::Text>()->text(), "sales1");
    EXPECT_EQ(ReadRaw(TrackFile::PathOf(name)), stored);
    auto text = TrackFile::Load(name);
    ASSERT_TRUE(text.ok()) << text.error();
    auto gpx = GpxDocument::Parse(text.value());
    ASSERT_TRUE(gpx.ok()) << gpx.error();
    EXPECT_EQ(gpx.value()->Waypoints(), (std::vector<platform::GeoPoint>{{106.8, -6.2}, {106.81, -6.21}}));
}

}  // namespace
