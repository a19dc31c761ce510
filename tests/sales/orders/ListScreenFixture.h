#pragma once
// A list screen on every real template with a scripted back-end: a private local store, the interface
// systems, a FakeHttp service, the request runner on a persistent object, the back-end at
// https://api.example.com and a signed-in sales user "sales1". Requests are answered by their API path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/Account.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystems.h"
#include "net/Server.h"
#include "net/UWRHandler.h"
#include "shell/Scene.h"
#include "shell/SceneStack.h"
#include "shell/ScreenRequestUi.h"
#include "support/FakeHttp.h"
#include "support/StoreFixture.h"
#include "templates/Registry.h"

namespace lists_test {

class ListScreenFixture : public account_test::StoreFixture {
protected:
    static constexpr const char* kBase = "https://api.example.com";

    static void SetUpTestSuite() { templates::RegisterAll(); }
    void SetUp() override {
        StoreFixture::SetUp();
        engine::ui::InstallUi(*engine);
        engine->AddSystem<korvane::main::ScreenRequestUi>();
        http = &engine->AddSystem<testing_support::FakeHttp>();
        quil::scene::SceneStack::Clear();
        korvane::main::Server::Configure({kBase, "user:secret"});
        korvane::main::Account::SetType(korvane::main::AccountType::Sales);
        korvane::main::Account::SetUsername("sales1");
        auto& services = engine::GameObject::Create("Services");
        services.AddComponent<korvane::main::UWRHandler>();
        engine->DontDestroyOnLoad(services);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Tick(1.0 / 60);
    }
    void Open(korvane::main::SceneEnum scene) {
        korvane::main::Scene::Next(scene, true);
        Frames(3);
    }
    std::string Api(const std::string& operation) const { return std::string(kBase) + "/api/" + operation; }
    // The requests sent to `operation`, oldest first.
    std::vector<size_t> SentTo(const std::string& operation) const { return http->SentTo(Api(operation)); }
    // Answers the latest request to `operation` and lets the answer arrive.
    void AnswerLatest(const std::string& operation, const std::string& body, long status = 200) {
        auto sent = SentTo(operation);
        ASSERT_FALSE(sent.empty()) << "no request to " << operation;
        http->Answer(sent.back(), status, body);
        Frames(3);
    }

    // The rows under `listPath`, in order; inactive rows included only with `includeHidden`.
    std::vector<engine::GameObject*> Rows(const std::string& listPath, bool includeHidden = true) {
        std::vector<engine::GameObject*> rows;
        engine::GameObject* list = engine->FindByPath(listPath);
        if (!list) {
            ADD_FAILURE() << "no list at " << listPath;
            return rows;
        }
        for (auto& child : list->children())
            if (includeHidden || child->activeSelf()) rows.push_back(child.get());
        return rows;
    }
    static std::string TextOf(engine::GameObject& row, const std::string& path) {
        engine::GameObject* found = row.Find(path);
        auto* text = found ? found->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : "<no text at " + path + ">";
    }
    static void Tap(engine::GameObject& object) {
        auto* button = object.GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << object.name();
        button->Click();
    }

    testing_support::FakeHttp* http = nullptr;
};

}  // namespace lists_test
