#pragma once
// The app fixture as the order tracking screen needs it: the live channel and the location service against
// the suite's back-end, signed in as sales1 ("Sales Satu"), with the request runner in place.

#include <string>

#include "account/Account.h"
#include "engine/ui/Button.h"
#include "net/UWRHandler.h"
#include "outbox/Outbox.h"
#include "platform/location/Location.h"
#include "platform/websocket/BeastWebSocket.h"
#include "support/AppFixture.h"
#include "tracking/live/WSHandler.h"

namespace testing_support {

class SharingAppFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        if (HasFatalFailure()) return;
        service =
            &engine->AddSystem<platform::BeastWebSocket>(platform::BeastWebSocketOptions{server_->caFile()});
        location = &engine->AddSystem<platform::Location>(engine->time(), nullptr);
        korvane::main::WSHandler::Configure(server_->liveHost());
        korvane::main::Account::SetType(korvane::main::AccountType::Sales);
        korvane::main::Account::SetUsername("sales1");
        korvane::main::Account::SetNamaWarga("Sales Satu");
        auto& services = engine::GameObject::Create("Services");
        services.AddComponent<korvane::main::UWRHandler>();
        services.AddComponent<korvane::main::Outbox>();
        engine->DontDestroyOnLoad(services);
    }
    // A tap on the screen's button "Canvas/<name>", and the frames it takes to act on it.
    void Press(const char* name) {
        engine->FindByPath(std::string("Canvas/") + name)->GetComponent<engine::ui::Button>()->Click();
        Frames(2);
    }

    platform::BeastWebSocket* service = nullptr;
    platform::Location* location = nullptr;
};

}  // namespace testing_support
