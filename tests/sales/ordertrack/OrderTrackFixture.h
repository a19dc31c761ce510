/*
 * Builds an engine whose network, live channel and position source are all controlled by the test,
 * then offers helpers to open the tracking screen and act on it. Input goes in through Press, Push
 * and BackKey, which also tick the frames needed for a reaction. Results come out through SentTo
 * for requests, SentPositions for the live channel, and DetailRows and MarkerLabelled for what is
 * on screen. SetUp only prepares the services, so a test calls Open before it uses the screen.
 */
#pragma once
// The order tracking screen on the real templates, for the screen's tests: a scripted back-end (FakeHttp), an
// in-memory live channel, positions pushed into the location service, a sales account signed in, and the
// request runner and outbox in place. Frames tick 1/60 s at a 1080x2400 screen.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "account/Account.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystems.h"
#include "fixtures/FakeHttp.h"
#include "fixtures/FakeWebSocket.h"
#include "fixtures/SignedInAppFixture.h"
#include "fixtures/StoreFixture.h"
#include "net/Server.h"
#include "net/UWRHandler.h"
#include "net/json/CustomExtension.h"
#include "outbox/Outbox.h"
#include "platform/location/Location.h"
#include "platform/map/MapMarker.h"
#include "platform/map/MapView.h"
#include "sales/ordertrack/MenuOrdersTrack.h"
#include "shell/DataMenu.h"
#include "shell/SceneStack.h"
#include "templates/Registry.h"
#include "tracking/live/WSHandler.h"
#include "tracking/pathlog/MapsLogsPath.h"
#include "tracking/pathlog/TrackFile.h"
#include "tracking/records/LiveChannelRecords.h"
#include "ui/PopupManager.h"

namespace ordertrack_test {

using korvane::main::Account;
using korvane::main::AccountType;
using korvane::main::DataWSBase;
using korvane::main::DataWSMaps;
using korvane::main::MenuOrdersTrack;

// Used both to configure Server and to build the URLs in SentTo, which have to agree for a request
// to be found.
constexpr const char* kBase = "https://api.example.com";

// "yyyy-MM-dd HH:mm:ss"
inline bool IsDateTime(const std::string& text) {
    // A 'd' stands for a digit and any other character for itself. "2024-03-05 14:20:00" passes,
    // while "2024-3-5 14:20:00" is two characters short and fails. Only the shape is checked, so a
    // month of 99 would pass too.
    const std::string shape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != shape.size()) return false;
    // std::isdigit is undefined for negative values other than EOF, hence the cast to unsigned
    // char.
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i])
            return false;
    return true;
}

// Three lines: 3 + 7 rows need 552 canvas units, more than a quarter of 1920 and less than one of 2400.
constexpr const char* kOrder = R"({"id_order":"ORD-77","sales":"Budi Santoso","id_outlet":"OT-1",
    "nama_outlet":"Toko Makmur","provinsi":"JAWA BARAT","kota":"kota bandung","kecamatan":"COBLONG",
    "kelurahan":"dago","created_at":"2024-03-05 14:20:00","product":[
    {"kode_product":"P1","nama_product":"Sabun Cair","qty":3,"harga_per_pcs":12500,"total_harga":37500},
    {"kode_product":"P2","nama_product":"Teh Botol","qty":10,"harga_per_pcs":4000,"total_harga":40000},
    {"kode_product":"P3","nama_product":"Kopi Bubuk","qty":1,"harga_per_pcs":1250000,"total_harga":1250000}]})";

// The pointers to the services are borrowed: the engine owns the systems, and SetUp fills the
// pointers in anew for each test.
class OrderTrackFixture : public account_test::StoreFixture {
protected:
    static void SetUpTestSuite() { templates::RegisterAll(); }
    void SetUp() override {
        // Comes first because the lines below already use the engine.
        StoreFixture::SetUp();
        engine::ui::InstallUi(*engine);
        http = &engine->AddSystem<testing_support::FakeHttp>();
        live = &engine->AddSystem<FakeWebSocket>();
        location = &engine->AddSystem<platform::Location>(engine->time(), nullptr);
        // The stack is static, so scenes from an earlier test would otherwise still be on it.
        quil::scene::SceneStack::Clear();
        korvane::main::Server::Configure({kBase, "user:secret"});
        korvane::main::WSHandler::Configure("live.example.com");
        // The display name is separate from the user id "sales1", which SentPositions expects as
        // the sender.
        Account::SetNamaWarga("Budi Santoso");
        testing_support::SignInSalesOne(*engine);
    }

    // Every tick gets a fresh input, so the screen size has to be passed each time. A test that
    // changes `screen` sees it from the next frame on.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::FrameInput input;
            input.screenSize = screen;
            engine->Tick(1.0 / 60, input);
        }
    }
    // App time passing in quarter-second frames, so that an hour of sharing stays quick to run.
    void Seconds(double seconds) {
        // Four ticks make a second, rounded to the nearest tick: 60 gives 240 ticks, 1.1 gives
        // int(4.9) = 4, and anything under 0.125 gives none.
        for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5); ++i) {
            engine::FrameInput input;
            input.screenSize = screen;
            engine->Tick(0.25, input);
        }
    }
    // The phone's back key, and the frames it takes to act on it.
    void BackKey() {
        engine::FrameInput input;
        input.screenSize = screen;
        // The key is in this one input only. The frames that follow carry no key, so the screen
        // sees a single press.
        input.keysPressed.push_back(engine::Key::Back);
        engine->Tick(1.0 / 60, input);
        Frames(2);
    }
    // Caches the order before loading the scene, then runs eight frames so the screen can build
    // itself. Passing other JSON opens the screen on a different order.
    MenuOrdersTrack& Open(const std::string& order = kOrder) {
        korvane::main::DataMenu::Instance().AddDataCacheMenu("MenuOrdersTrack.data", order);
        EXPECT_TRUE(engine->scenes().LoadScene("MenuOrdersTrack"));
        Frames(8);
        auto* screen = engine->FindObjectOfType<MenuOrdersTrack>();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // Takes a path below "Canvas/", such as the screen's own path constants. A failed ASSERT
    // leaves only this helper, so the calling test carries on after it.
    void Press(const char* name) {
        engine::GameObject* found = engine->FindByPath(std::string("Canvas/") + name);
        ASSERT_NE(found, nullptr) << name;
        found->GetComponent<engine::ui::Button>()->Click();
        Frames(2);
    }
    // The single frame lets the pushed position reach its listeners before the test looks at the
    // result.
    void Push(double lon, double lat) {
        ASSERT_TRUE(location->Push(lon, lat));
        Frames();
    }
    // The "maps.sales" positions sent on the channel, oldest first.
    std::vector<DataWSMaps> SentPositions() const {
        // Connections are walked in the order they were opened and each one's frames in the order
        // sent, so the result stays oldest first across a reconnect.
        std::vector<DataWSMaps> found;
        for (auto& weak : live->connections) {
            auto connection = weak.lock();
            // The service holds connections weakly. Once the handler lets one go, the frames
            // recorded on it are gone too and cannot be counted here.
            if (!connection) continue;
            for (const std::string& text : connection->sent) {
                auto envelope = korvane::main::CustomExtension::FromJson<DataWSBase>(text);
                if (envelope.category != "maps.sales") continue;
                EXPECT_EQ(envelope.id_sender, "sales1");
                // The position is a JSON string within the envelope, so it needs a second parse.
                found.push_back(korvane::main::CustomExtension::FromJson<DataWSMaps>(envelope.data));
            }
        }
        return found;
    }
    // Returns indices into the fake's list of requests, not the requests themselves.
    std::vector<size_t> SentTo(const std::string& operation) const {
        return http->SentTo(std::string(kBase) + "/api/" + operation);
    }
    // The texts of the detail content's rows in order: "key=value", or the row's name when it has no texts.
    std::vector<std::string> DetailRows() {
        std::vector<std::string> rows;
        engine::GameObject* content =
            engine->FindByPath(std::string("Canvas/") + MenuOrdersTrack::kDetailContentPath);
        if (!content) {
            ADD_FAILURE() << "no detail content";
            return rows;
        }
        // Rows already marked for destruction can still be attached, so they are skipped.
        // Otherwise old rows would be listed beside their replacements.
        for (auto& child : content->children())
            if (!child->IsDestroyPending()) rows.push_back(RowText(*child));
        return rows;
    }
    static std::string RowText(engine::GameObject& row) {
        engine::GameObject* key = row.Find("Key");
        engine::GameObject* value = row.Find("Value");
        // Both texts must be there for a "key=value" entry, so a row with only one of them is
        // reported by its name.
        if (!key || !value) return row.name();
        return key->GetComponent<engine::ui::Text>()->text() + "=" +
               value->GetComponent<engine::ui::Text>()->text();
    }
    // Returns the first marker with the label, or nullptr, so a test can also use it to check that
    // a marker is absent.
    static platform::MapMarker* MarkerLabelled(const std::string& label) {
        for (platform::MapMarker* marker : platform::MapView::Instance()->markers())
            if (marker->label() == label) return marker;
        return nullptr;
    }

    // Handed to the engine with every tick, so a test can assign another size to lay the screen
    // out differently.
    engine::Vector2 screen{1080, 2400};
    testing_support::FakeHttp* http = nullptr;
    FakeWebSocket* live = nullptr;
    platform::Location* location = nullptr;
};

}  // namespace ordertrack_test
