// A text frame arriving on the live channel, handed to the handler as the WebSocket service does in the
// frame's platform step (an in-memory service stands in for the network). Subscribers hear every frame
// exactly once: a readable envelope with a category and a sender as such, with the whole text; anything else
// as a rejection without sender or text. The order-tracking screen then reads a position from the text.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "fixtures/FakeWebSocket.h"
#include "net/json/JsonReader.h"
#include "tracking/live/WSHandler.h"
#include "tracking/records/LiveChannelRecords.h"

namespace {

using namespace korvane::main;

struct Heard {
    bool status;
    std::string category, idSender, results;
};

engine::Engine* gEngine = nullptr;
ordertrack_test::FakeWebSocket* gService = nullptr;
std::vector<Heard> gHeard;
std::string gDirectory;

void Frame() { gEngine->Tick(1.0 / 60); }

}  // namespace

FUZZ_SET_UP() {
    gDirectory = fuzz::ScratchDirectory("live");
    gEngine = new engine::Engine();
    gEngine->application().info.persistentDataPath = gDirectory;
    gService = &gEngine->AddSystem<ordertrack_test::FakeWebSocket>();
    Account::SetUsername("sales1");
    WSHandler::Configure("live.example:8443");
    auto& handler = engine::GameObject::Create("WSHandler").AddComponent<WSHandler>();
    handler.AddOnMessageReceive([](bool status, const std::string& category, const std::string& idSender,
                                   const std::string& results) {
        gHeard.push_back({status, category, idSender, results});
    });
    handler.Connect();
    Frame();
    if (!handler.IsConnected()) std::abort();
}

FUZZ_INPUT(input) {
    std::string text(input);
    ordertrack_test::FakeWebSocket::Connection* connection = gService->Latest();
    FUZZ_CHECK(connection != nullptr);
    gHeard.clear();
    connection->incoming.push_back(text);
    Frame();
    FUZZ_CHECK(gHeard.size() == 1);
    const Heard& heard = gHeard.front();
    auto envelope = net::json::Read<DataWSBase>(text);
    if (heard.status) {
        FUZZ_CHECK(envelope.ok());
        FUZZ_CHECK(!heard.category.empty() && heard.category == envelope.value().category);
        FUZZ_CHECK(!heard.idSender.empty() && heard.idSender == envelope.value().id_sender);
        FUZZ_CHECK(heard.results == text);
        (void)net::json::Read<DataWSMaps>(heard.results);
    } else {
        FUZZ_CHECK(heard.idSender.empty() && heard.results.empty());
        FUZZ_CHECK(!envelope.ok() || envelope.value().category.empty() || envelope.value().id_sender.empty());
    }
    // Only the handler's own greeting is ever sent.
    FUZZ_CHECK(connection->sent.size() == 1);
}
