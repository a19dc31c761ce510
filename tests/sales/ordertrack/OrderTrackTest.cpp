// The order tracking screen on the real templates: the detail rows from the cached order, live sharing
// (own marker, GPX waypoints, "maps.sales" messages, the upload when sharing stops) and the markers of other
// users from the live channel. The back-end is a FakeHttp, the live channel an in-memory WebSocket service
// and positions are pushed into the location service.

#include "OrderTrackFixture.h"
#include "tracking/pathlog/RecordingJournal.h"

namespace ordertrack_test {
namespace {

using OrderTrackTest = OrderTrackFixture;

TEST_F(OrderTrackTest, DetailRowsFollowTheAccountAndTheCanvasHeight) {
    // The address runs from the smallest area to the largest, and each part gets capital initials
    // whatever its case in the order: "dago" becomes "Dago" and "JAWA BARAT" becomes "Jawa Barat".
    const std::vector<std::string> head = {"Handle", "Order ID=ORD-77", "Outlet=Toko Makmur",
                                           "Alamat=Dago, Coblong, Kota Bandung, Jawa Barat"};
    // Each product takes two rows, name with unit price and then quantity with line total: 3 of P1
    // at 12.500 give "x3=37.500".
    const std::vector<std::string> products = {"Sabun Cair=@12.500",    "x3=37.500",
                                               "Teh Botol=@4.000",      "x10=40.000",
                                               "Kopi Bubuk=@1.250.000", "x1=1.250.000"};
    struct Case {
        AccountType type;
        float screenHeight;
        // True when the products stand in the detail content, false when they are behind a button.
        // The 552 units needed fit a quarter of 2400, which is 600, but not a quarter of 1920,
        // which is 480.
        bool inline_;
    };
    for (const Case& c : std::vector<Case>{{AccountType::Sales, 2400, true},
                                           {AccountType::Sales, 1920, false},
                                           {AccountType::Supervisor, 2400, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "height " << c.screenHeight << " sales " << (c.type == AccountType::Sales));
        Account::SetType(c.type);
        screen = {1080, c.screenHeight};
        // Brings the new height into the engine before the scene is loaded and laid out.
        Frames();
        Open();
        std::vector<std::string> expected = head;
        // A sales user sees only the order itself; another account type also gets a row naming the
        // seller.
        if (c.type != AccountType::Sales) expected.push_back("Sales=Budi Santoso");
        // The time comes before the date, and the day has no leading zero: "2024-03-05 14:20:00"
        // turns into "14:20:00 5 Mar 2024".
        expected.push_back("Tanggal Transaksi=14:20:00 5 Mar 2024");
        expected.push_back("ListItemOrderSeparator(Clone)");
        if (c.inline_) {
            expected.insert(expected.end(), {"Line", "ListItemOrderSeparator(Clone)"});
            expected.insert(expected.end(), products.begin(), products.end());
        } else {
            // In the short layout the button takes the place of the product rows, and the line
            // between the separators is absent.
            expected.insert(expected.end(), {"ListItemOrderSeparator(Clone)", "ShowProductsBtn"});
        }
        std::vector<std::string> rows = DetailRows();
        // Separator copies are named after their template, whatever the engine's copy suffix.
        for (std::string& row : rows)
            if (row.find("Separator") != std::string::npos) row = "ListItemOrderSeparator(Clone)";
        EXPECT_EQ(rows, expected);
        if (!c.inline_) {
            Press(("OrderDetail/Area/Container/Content/ShowProductsBtn"));
            // More frames than Press runs itself, to give the popup time to be built and filled.
            Frames(20);
            auto* popup = engine->FindObjectOfType<quil::ui::PopupManager>();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->ShownMessage(), "Daftar Produk");
            std::vector<std::string> shown;
            // Only rows with a Key are products; other children of the popup's list are passed
            // over. The texts must equal those of the inline layout.
            for (auto& row : popup->parentList->children())
                if (row->Find("Key")) shown.push_back(RowText(*row));
            EXPECT_EQ(shown, products);
        }
    }
}

TEST_F(OrderTrackTest, AWrappedValueMakesItsRowTallerInsteadOfRunningOverTheNext) {
    Open();
    engine::GameObject* content = engine->FindByPath("Canvas/OrderDetail/Area/Container/Content");
    ASSERT_NE(content, nullptr);
    engine::GameObject* address = content->Find("Alamat");
    ASSERT_NE(address, nullptr);
    auto* value = address->Find("Value")->GetComponent<engine::ui::Text>();
    float needed = value->preferredHeight();
    float single = address->Find("Key")->GetComponent<engine::ui::Text>()->preferredHeight();
    ASSERT_GT(needed, 1.5f * single) << "the address should wrap at half the row's width";
    EXPECT_GE(value->transform().rect().height, needed - 0.5f);
    EXPECT_GE(content->Find("Outlet")->transform().rect().height, 56 - 0.5f)
        << "rows keep their least height";
    // Each row starts where the one above it ends.
    const engine::GameObject* above = nullptr;
    for (auto& row : content->children()) {
        if (!row->activeInHierarchy()) continue;
        if (above) {
            engine::Rect upper = above->transform().WorldRect(), lower = row->transform().WorldRect();
            EXPECT_GE(upper.y + 0.5f, lower.y + lower.height)
                << above->name() << " runs over " << row->name();
        }
        above = row.get();
    }
}

TEST_F(OrderTrackTest, SharingRecordsEachPositionSendsItLiveAndUploadsTheTrackWhenStopped) {
    Open();
    ASSERT_NE(live->Latest(), nullptr) << "the channel connects when the screen starts";
    EXPECT_TRUE(location->enabled());
    Press(MenuOrdersTrack::kStartSharingPath);
    const std::string start =
        korvane::main::DataMenu::Instance().GetDataCacheMenu("MenuOrdersTrack.tracks.start_date");
    EXPECT_TRUE(IsDateTime(start)) << start;
    EXPECT_TRUE(location->IsRunning());
    platform::MapMarker* own = MarkerLabelled("Lokasi Saat Ini");
    ASSERT_NE(own, nullptr);

    const std::vector<std::pair<double, double>> path = {
        {106.8272, -6.1754}, {106.83, -6.18}, {106.84, -6.19}};
    for (auto [lon, lat] : path) Push(lon, lat);
    std::vector<std::string> journals = korvane::main::RecordingJournal::List();
    ASSERT_EQ(journals.size(), 1u) << "the recording is journalled while it lasts";
    auto journalled = korvane::main::RecordingJournal::Read(journals[0]);
    ASSERT_TRUE(journalled) << journalled.error();
    EXPECT_EQ(journalled.value().header.orderId, "ORD-77");
    EXPECT_EQ(journalled.value().points.size(), path.size());
    EXPECT_NEAR(own->position().lon, 106.84, 1e-5);
    EXPECT_NEAR(own->position().lat, -6.19, 1e-5);
    std::vector<DataWSMaps> sent = SentPositions();
    ASSERT_EQ(sent.size(), path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(sent[i].longitude, path[i].first, 1e-5);
        EXPECT_NEAR(sent[i].latitude, path[i].second, 1e-5);
        EXPECT_EQ(sent[i].altitude, 0);
        EXPECT_EQ(sent[i].username, "sales1");
        EXPECT_EQ(sent[i].nama, "Budi Santoso");
    }

    Press(MenuOrdersTrack::kStopSharingPath);
    EXPECT_FALSE(location->IsRunning());
    ASSERT_EQ(live->Latest(), live->connections.back().lock().get());
    EXPECT_EQ(live->Latest()->state(), platform::WebSocketState::Closed)
        << "stopping disconnects the channel";

    auto* logger = engine->FindObjectOfType<korvane::main::MapsLogsPath>();
    ASSERT_NE(logger, nullptr);
    ASSERT_TRUE(logger->LastSavedFilePath().has_value());
    auto gpx = korvane::main::TrackFile::Load(start);
    ASSERT_TRUE(gpx) << gpx.error();
    for (const char* record : {"Record 1", "Record 2", "Record 3"})
        EXPECT_NE(gpx.value().find(std::string("<desc>") + record + "</desc>"), std::string::npos) << record;
    EXPECT_EQ(gpx.value().find("Record 4"), std::string::npos);

    auto uploads = SentTo("Track/send");
    ASSERT_EQ(uploads.size(), 1u);
    const auto& upload = http->sent[uploads[0]];
    std::vector<std::string> names;
    for (auto& field : upload.request.form) names.push_back(field.name);
    EXPECT_EQ(names, (std::vector<std::string>{"username", "log", "start_date", "end_date", "id_order",
                                               "client_request_id"}));
    EXPECT_EQ(upload.Field("username"), "sales1");
    EXPECT_EQ(upload.Field("id_order"), "ORD-77");
    EXPECT_EQ(upload.Field("start_date"), start);
    EXPECT_GE(upload.Field("end_date"), start);
    EXPECT_EQ(upload.Field("log"), ReadRaw(*logger->LastSavedFilePath())) << "the file as stored is uploaded";
    EXPECT_TRUE(korvane::main::RecordingJournal::List().empty())
        << "the journal goes once the upload is queued";
}

// The first round uploads once to set a baseline. The second round and the supervisor's round then
// have to leave no upload behind, each for its own reason: no position, and the wrong account
// type.
TEST_F(OrderTrackTest, WithoutAPositionNothingIsUploadedAndAnotherAccountSendsNothing) {
    Open();
    Press(MenuOrdersTrack::kStartSharingPath);
    Push(106.8272, -6.1754);
    Press(MenuOrdersTrack::kStopSharingPath);
    ASSERT_EQ(SentTo("Track/send").size(), 1u);
    // A second round without a position must not send the first round's file again.
    Press(MenuOrdersTrack::kStartSharingPath);
    Press(MenuOrdersTrack::kStopSharingPath);
    EXPECT_EQ(SentTo("Track/send").size(), 1u);
    EXPECT_EQ(live->Latest()->state(), platform::WebSocketState::Closed);

    // The type is changed before the screen is opened again, so the new screen starts under the
    // supervisor account.
    Account::SetType(AccountType::Supervisor);
    // Forgets the first round's upload, so the check for an empty list below covers the supervisor
    // alone.
    http->sent.clear();
    Open();
    Press(MenuOrdersTrack::kStartSharingPath);
    EXPECT_EQ(MarkerLabelled("Lokasi Saat Ini"), nullptr) << "only a sales account has an own marker";
    // Started by the test itself, so that the silence below comes from the account type and not
    // from a location service that is not running.
    location->Start();
    Push(106.8272, -6.1754);
    // The first round did send a position, on an earlier connection. SentPositions passes over
    // that one once its holder has let go of it.
    EXPECT_TRUE(SentPositions().empty());
    Press(MenuOrdersTrack::kStopSharingPath);
    EXPECT_TRUE(SentTo("Track/send").empty());
    EXPECT_EQ(live->Latest()->state(), platform::WebSocketState::Closed);
}

TEST_F(OrderTrackTest, LivePositionsOfOthersBecomeLabelledMarkers) {
    Open();
    FakeWebSocket::Connection* connection = live->Latest();
    ASSERT_NE(connection, nullptr);
    // Builds a frame as the relay delivers it, with the position at the top level and an empty
    // object in data, so a marker can only come from the outer fields. std::to_string writes six
    // decimals, enough for these values.
    auto relayed = [](const std::string& category, const std::string& sender, double lon, double lat,
                      const std::string& name) {
        return "{\"token\":\"\",\"category\":\"" + category + "\",\"target\":\"\",\"id_sender\":\"" + sender +
               "\",\"data\":\"{}\",\"longitude\":" + std::to_string(lon) +
               ",\"latitude\":" + std::to_string(lat) + ",\"nama\":\"" + name + "\"}";
    };
    struct Case {
        std::string frame;
        // The total on the map, not the number added: all cases run on one screen, so their order
        // matters.
        size_t markers;  // afterwards
        std::string label;
        double lon;
    };
    // The first three frames show adding, moving and a second label. The other four must leave
    // both markers alone: another category, an empty sender, a longitude of 500 where 180 is the
    // limit, and text that is not JSON.
    for (const Case& c : std::vector<Case>{
             {relayed("maps.sales", "sales2", 106.9, -6.2, "Sari"), 1, "Sari", 106.9},
             {relayed("maps.sales", "sales2", 107.0, -6.3, "Sari"), 1, "Sari", 107.0},  // moved, not added
             {relayed("maps.sales", "sales1", 106.1, -6.1, "Budi"), 2, "Budi", 106.1},  // own name too
             {relayed("attendance", "sup1", 106.5, -6.5, "Joko"), 2, "", 0},
             {relayed("maps.sales", "", 106.5, -6.5, "Joko"), 2, "", 0},
             {relayed("maps.sales", "sup1", 500, -6.5, "Joko"), 2, "", 0},
             {"not json", 2, "", 0},
         }) {
        SCOPED_TRACE(c.frame);
        // The connection delivers this at the next FrameBegin, so one frame is enough.
        connection->incoming.push_back(c.frame);
        Frames();
        EXPECT_EQ(platform::MapView::Instance()->markers().size(), c.markers);
        // An empty label marks a frame that must be ignored, so there is no marker to look up.
        if (c.label.empty()) continue;
        platform::MapMarker* marker = MarkerLabelled(c.label);
        ASSERT_NE(marker, nullptr);
        EXPECT_NEAR(marker->position().lon, c.lon, 1e-9);
    }
    // All ignored frames with a position use this name, so one check at the end covers the three
    // of them.
    EXPECT_EQ(MarkerLabelled("Joko"), nullptr);
}

TEST_F(OrderTrackTest, LeavingWhileSharingNeitherUploadsNorHearsTheChannelAgain) {
    Open();
    Press(MenuOrdersTrack::kStartSharingPath);
    Push(106.8272, -6.1754);
    FakeWebSocket::Connection* connection = live->Latest();
    ASSERT_NE(connection, nullptr);
    ASSERT_TRUE(engine->scenes().LoadScene("MenuOrders"));
    Frames(3);
    ASSERT_EQ(engine->FindObjectOfType<MenuOrdersTrack>(), nullptr);
    engine::Log::ClearRecent();
    Push(106.83, -6.18);
    connection->incoming.push_back(
        R"({"token":"","category":"maps.sales","target":"","id_sender":"sales2","data":"{}","longitude":1,"latitude":2,"nama":"Sari"})");
    Frames(2);
    EXPECT_TRUE(SentTo("Track/send").empty());
    EXPECT_FALSE(engine::Log::Contains("MenuOrdersTrack")) << "a screen that is gone hears nothing";
    // The path is not lost with the screen: its journal stays for the next start to close.
    EXPECT_EQ(korvane::main::RecordingJournal::List().size(), 1u);
}

}  // namespace
}  // namespace ordertrack_test
