#pragma once
// The real home templates and popup on a fresh engine with a private local store, a screen opened the way
// navigation opens it, and the signed-in user's persistent header brought up as the screen base does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/Account.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystems.h"
#include "fixtures/StoreFixture.h"
#include "shell/Scene.h"
#include "shell/SceneStack.h"
#include "shell/home/MenuManager.h"
#include "templates/home/HomeTemplates.h"
#include "templates/ui/LoadingTemplates.h"
#include "templates/ui/PopupTemplates.h"
#include "ui/PopupManager.h"

namespace home_test {

using korvane::main::AccountType;
using korvane::main::SceneEnum;

class HomeFixture : public account_test::StoreFixture {
protected:
    static void SetUpTestSuite() {
        templates::RegisterPopupTemplates();
        templates::RegisterLoadingTemplates();
        templates::RegisterHomeTemplates();
        // Where sign-out leads; its own screen is not part of this frame.
        engine::SceneManager::Register("SignIn", [] { engine::GameObject::Create("SignInScreen"); });
    }
    void SetUp() override {
        StoreFixture::SetUp();
        engine::ui::InstallUi(*engine);
        quil::scene::SceneStack::Clear();
    }

    void Frames(int count = 1, engine::FrameInput input = {}) {
        for (int i = 0; i < count; ++i) engine->Tick(1.0 / 60, input);
    }
    void PressBack() {
        engine::FrameInput input;
        input.keysPressed = {engine::Key::Back};
        Frames(1, input);
    }
    void SignIn(AccountType type, const std::string& name = "Budi Santoso") {
        korvane::main::Account::SetType(type);
        korvane::main::Account::SetNamaWarga(name);
    }
    // What the screen base does for a signed-in user's screen: the header comes up and stays.
    korvane::main::MenuManager& BringUpMenu() {
        korvane::main::MenuManager* menu = korvane::main::MenuManager::Instance();
        EXPECT_NE(menu, nullptr);
        menu->Init();
        return *menu;
    }
    void Open(SceneEnum scene, int frames = 30) {
        korvane::main::Scene::Next(scene, true);
        Frames(frames);
    }
    // The loaded screen's root.
    engine::GameObject& Screen() { return *engine->ActiveRoots().roots().front(); }
    engine::GameObject& At(engine::GameObject& from, const std::string& path) {
        engine::GameObject* found = from.Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? *found : from;
    }
    std::string TextAt(engine::GameObject& from, const std::string& path) {
        auto* text = At(from, path).GetComponent<engine::ui::Text>();
        return text ? text->text() : "<no text>";
    }
    void Click(engine::GameObject& object) {
        auto* button = object.GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << object.Path();
        button->Click();
    }

    quil::ui::PopupManager* popup() { return engine->FindObjectOfType<quil::ui::PopupManager>(); }
    // Taps the shown popup's button labelled `label`; false when there is none.
    bool TapPopupButton(const std::string& label) {
        if (!popup() || !popup()->parentList) return false;
        for (auto& row : popup()->parentList->children()) {
            engine::GameObject* text = row->Find("Text");
            if (text && text->GetComponent<engine::ui::Text>()->text() == label) {
                row->GetComponent<engine::ui::Button>()->Click();
                return true;
            }
        }
        return false;
    }
};

}  // namespace home_test
