#pragma once
// A private local store and engine with the interface systems, the popup and loading templates, a scripted
// Http service, the request runner on a persistent object and a back-end configured at
// https://api.example.com with the credential "user:secret". The screen "MenuOrders" runs the test's
// `onScreenStart` when it starts, so that a reload issues its requests again as a real screen does.

#include <functional>

#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystems.h"
#include "net/Server.h"
#include "net/UWRHandler.h"
#include "shell/MenuBehaviour.h"
#include "shell/SceneStack.h"
#include "shell/ScreenRequestUi.h"
#include "support/FakeHttp.h"
#include "support/PopupDriver.h"
#include "support/StoreFixture.h"
#include "templates/ui/LoadingTemplates.h"
#include "templates/ui/PopupTemplates.h"
#include "ui/CanvasLoading.h"

namespace net_test {

class RunnerScreen : public korvane::main::MenuBehaviour {
    ENGINE_COMPONENT(RunnerScreen)
public:
    static inline std::function<void(RunnerScreen&)> onScreenStart;

protected:
    void Start() override {
        MenuBehaviour::Start();
        if (onScreenStart) onScreenStart(*this);
    }
};

class RunnerFixture : public account_test::StoreFixture {
public:
    static constexpr const char* kBase = "https://api.example.com";
    // Also for case tables outside the fixture.
    static std::string Api(const std::string& operation) { return std::string(kBase) + "/api/" + operation; }

protected:
    static constexpr const char* kCredential = "user:secret";

    static void SetUpTestSuite() {
        templates::RegisterPopupTemplates();
        templates::RegisterLoadingTemplates();
        engine::SceneManager::Register("MenuOrders", [] {
            auto& canvas = engine::GameObject::Create("Canvas");
            canvas.AddComponent<engine::ui::Canvas>();
            canvas.AddComponent<RunnerScreen>();
        });
    }
    void SetUp() override {
        RunnerScreen::onScreenStart = nullptr;
        StoreFixture::SetUp();
        engine::ui::InstallUi(*engine);
        engine->AddSystem<korvane::main::ScreenRequestUi>();
        http = &engine->AddSystem<testing_support::FakeHttp>();
        quil::scene::SceneStack::Clear();
        korvane::main::Server::Configure({kBase, kCredential});
        ASSERT_TRUE(engine->scenes().LoadScene("MenuOrders"));
        Frames();
        engine::GameObject::Create("Services").AddComponent<korvane::main::UWRHandler>();
        Frames();
        runner = korvane::main::UWRHandler::Instance();
        ASSERT_NE(runner, nullptr);
    }
    void TearDown() override {
        RunnerScreen::onScreenStart = nullptr;
        StoreFixture::TearDown();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Tick(1.0 / 60);
    }
    bool LoadingShown() {
        auto* loading = engine->FindObjectOfType<quil::ui::CanvasLoading>();
        return loading && loading->isShow;
    }
    testing_support::FakeHttp* http = nullptr;
    korvane::main::UWRHandler* runner = nullptr;
};

}  // namespace net_test
