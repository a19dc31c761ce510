#pragma once
// The app on every real template, over its real HTTP path (libcurl, the request runner, the API catalogue),
// signed in as sales1 with the request runner and the outbox on a persistent object. Frames yield a little
// real time, so a server's bytes arrive while the app's clock runs.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "account/Account.h"
#include "engine/ui/UiSystems.h"
#include "net/UWRHandler.h"
#include "outbox/Outbox.h"
#include "platform/http/CurlHttp.h"
#include "shell/SceneStack.h"
#include "support/StoreFixture.h"
#include "templates/Registry.h"
#include "ui/CanvasLoading.h"

namespace robustness_test {

using namespace korvane::main;

class AppOverHttpFixture : public account_test::StoreFixture {
protected:
    static void SetUpTestSuite() { templates::RegisterAll(); }

    void SetUp() override {
        StoreFixture::SetUp();
        engine::ui::InstallUi(*engine);
        engine->AddSystem<platform::CurlHttp>();
        quil::scene::SceneStack::Clear();
        Account::SetType(AccountType::Sales);
        Account::SetUsername("sales1");
        auto& services = engine::GameObject::Create("Services");
        services.AddComponent<UWRHandler>();
        services.AddComponent<Outbox>();
        engine->DontDestroyOnLoad(services);
    }

    quil::ui::CanvasLoading* Loading() { return engine->FindObjectOfType<quil::ui::CanvasLoading>(true); }
    // Shown and not on its way out.
    bool LoadingUp() {
        quil::ui::CanvasLoading* loading = Loading();
        return loading &&
               (loading->isShow || (loading->panel && loading->panel->transform().localScale().y > 0));
    }

    void Frames(int n = 1, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            engine->Tick(seconds, input);
            input = {};
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Ticks frames of `step` until `done` holds, at most `seconds` of app time; whether it held.
    bool FramesUntil(const std::function<bool()>& done, double seconds, double step = 1.0 / 60) {
        for (double t = 0; t < seconds; t += step) {
            if (done()) return true;
            Frames(1, step);
        }
        return done();
    }
    void PressBack() {
        input.keysPressed.push_back(engine::Key::Back);
        Frames(2);
    }

    engine::FrameInput input;
};

}  // namespace robustness_test
