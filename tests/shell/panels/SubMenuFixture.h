#pragma once
// The real sheet template over a bare screen, with three plain panel templates "Test/PanelA", "B" and "C"
// (titled "Panel A" and so on) and the popup, on a fresh engine with a private local store.

#include <gtest/gtest.h>

#include <string>

#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystems.h"
#include "fixtures/StoreFixture.h"
#include "shell/MenuBehaviour.h"
#include "shell/SceneStack.h"
#include "shell/panels/PopupSubMenuContent.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "templates/panels/PanelParts.h"
#include "templates/panels/PanelTemplates.h"
#include "templates/ui/LoadingTemplates.h"
#include "templates/ui/PopupTemplates.h"

namespace panels_test {

class BareScreen : public korvane::main::MenuBehaviour {
    ENGINE_COMPONENT(BareScreen)
};

class SubMenuFixture : public account_test::StoreFixture {
protected:
    static void SetUpTestSuite() {
        templates::RegisterPopupTemplates();
        templates::RegisterLoadingTemplates();
        templates::RegisterPanelTemplates();
        for (std::string name : {"A", "B", "C"})
            engine::Templates::Register("Test/Panel" + name, [name](engine::GameObject& root) {
                engine::ui::Node panel(root);
                templates::panels::PanelRoot(panel);
                panel.Add<korvane::main::PopupSubMenuContent>(
                    [&](korvane::main::PopupSubMenuContent& c) { c.title = "Panel " + name; });
            });
        for (const char* scene : {"MenuOrders", "MenuStocks"})
            engine::SceneManager::Register(scene, [] {
                auto& canvas = engine::GameObject::Create("Canvas");
                canvas.AddComponent<engine::ui::Canvas>();
                canvas.AddComponent<BareScreen>();
            });
    }
    void SetUp() override {
        StoreFixture::SetUp();
        engine::ui::InstallUi(*engine);
        quil::scene::SceneStack::Clear();
        Load("MenuOrders");
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) engine->Tick(1.0 / 60);
    }
    // Long enough for any opening or closing animation of a panel (0.2 s) to end.
    void Settle() { Frames(20); }
    void Load(const std::string& scene) {
        ASSERT_TRUE(engine->scenes().LoadScene(scene));
        Frames();
    }

    static const korvane::main::PopupSubMenuContent* Panel(const std::string& name) {
        engine::GameObject* prototype = engine::Engine::Get().templates().Load("Test/Panel" + name);
        return prototype ? prototype->GetComponent<korvane::main::PopupSubMenuContent>() : nullptr;
    }
    korvane::main::PopupSubMenuManager& Sheet() {
        auto* sheet = korvane::main::PopupSubMenuManager::Instance();
        EXPECT_NE(sheet, nullptr);
        return *sheet;
    }
    BareScreen* Screen() { return engine->FindObjectOfType<BareScreen>(); }
    std::string Title() { return Sheet().titleTxt ? Sheet().titleTxt->text() : "<no title>"; }
    // The panel on top as the user sees it: the one active copy's name, "" when none is, "<several>" when
    // more.
    std::string Shown() {
        std::string shown;
        for (auto& child : Sheet().contentParent->children())
            if (child->activeSelf() && !child->IsDestroyPending())
                shown = shown.empty() ? child->name() : "<several>";
        return shown;
    }
    size_t Copies() { return Sheet().contentParent->childCount(); }
};

}  // namespace panels_test
