// The back key over every kind of overlay, on a list screen and on home: it closes the one on top and only
// then leaves the screen or asks to quit; a popup that may not be closed blocks it while it is up.

#include <functional>
#include <ostream>

#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "shell/MenuBehaviour.h"
#include "shell/home/HomeFixture.h"
#include "shell/home/MoreMenuManager.h"
#include "shell/panels/PopupSubMenuContent.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "templates/panels/PanelParts.h"
#include "templates/panels/PanelTemplates.h"
#include "templates/ui/SelectionTemplates.h"
#include "ui/SelectionManager.h"
#include "ui/SelectionOptions.h"

namespace {

using namespace home_test;
using korvane::main::MoreMenuManager;
using korvane::main::PopupSubMenuContent;
using korvane::main::PopupSubMenuManager;
using quil::ui::SelectionManager;

// A list screen as the sales screens are: its only back handling is the screen base's.
class ListScreen : public korvane::main::MenuBehaviour {
    ENGINE_COMPONENT(ListScreen)

protected:
    void Update() override {
        // PressBack puts the key into the input of a single frame, so this polling calls the
        // handler once per press.
        if (engine::Engine::Get().input().GetBackKeyDown()) OnBackButtonPressed();
    }
};

// What is open after one press, from the top down.
struct Shown {
    bool dateList = false;
    bool popup = false;
    bool picker = false;
    // Panels stacked in the sheet, 0 when the sheet is not shown.
    size_t sheetPanels = 0;
    bool more = false;
    std::string scene;
    // Compares every field, so a case that sets just .scene also demands that all overlays are
    // closed, the others keeping their defaults.
    bool operator==(const Shown&) const = default;
};

// GoogleTest prints a mismatch through this operator; it has to be in the namespace of Shown to be
// found.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{dateList " << s.dateList << ", popup " << s.popup << ", picker " << s.picker << ", sheet "
               << s.sheetPanels << ", more " << s.more << ", scene " << s.scene << "}";
}

class BackKeyTest : public HomeFixture {
protected:
    // Hides the base's static function of the same name, and GoogleTest calls just this one, so
    // the base's templates and SignIn scene have to be registered by the explicit call.
    static void SetUpTestSuite() {
        HomeFixture::SetUpTestSuite();
        templates::RegisterPanelTemplates();
        templates::RegisterSelectionTemplates();
        engine::Templates::Register("Test/Panel", [](engine::GameObject& root) {
            engine::ui::Node panel(root);
            templates::panels::PanelRoot(panel);
            panel.Add<PopupSubMenuContent>([](PopupSubMenuContent& c) { c.title = "Panel"; });
        });
        // A bare scene under the MenuStocks name: a canvas with ListScreen on it, so a press there
        // runs the screen base's handling and nothing of a real screen's.
        engine::SceneManager::Register("MenuStocks", [] {
            auto& canvas = engine::GameObject::Create("Canvas");
            canvas.AddComponent<engine::ui::Canvas>();
            canvas.AddComponent<ListScreen>();
        });
    }
    void SetUp() override {
        HomeFixture::SetUp();
        SignIn(AccountType::Sales);
        BringUpMenu();
        Open(SceneEnum::MenuHome);
    }

    // Hides the fixture's Screen, which returns the root object; this one returns the screen
    // component. It is dereferenced unchecked, so a screen must be loaded.
    korvane::main::MenuBehaviour& Screen() {
        return *engine->FindObjectOfType<korvane::main::MenuBehaviour>();
    }
    // The same prototype is shown each time, and every Show adds a panel: a count of 2 followed by
    // one press leaves 1.
    void OpenPanels(int count) {
        auto* prototype = engine->templates().Load("Test/Panel");
        for (int i = 0; i < count; ++i)
            PopupSubMenuManager::Instance()->Show(prototype->GetComponent<PopupSubMenuContent>());
    }
    // The option row is instantiated under the current screen's object and handed over by pointer,
    // so the target screen has to be open before this is called.
    void OpenPicker() {
        quil::ui::SelectionOptions options;
        auto* prototype = engine->templates().Load(templates::kSelectionOptionPath);
        options.Add("Jakarta", &engine->Instantiate(*prototype, &Screen().gameObject()));
        SelectionManager::Instance()->Show("Kota", options, false, true);
    }
    void OpenDateList() {
        auto& dropdown =
            engine::GameObject::Create("Month", &Screen().gameObject()).AddComponent<engine::ui::Dropdown>();
        dropdown.AddOptions(std::vector<std::string>{"Januari", "Februari"});
        dropdown.Show();
    }
    // Reads the state without changing it. The popup, picker and sheet managers may be null in
    // cases that never opened them, and null counts as closed. The more panel has no such check:
    // it relies on the header brought up in SetUp.
    Shown Now() {
        Shown s;
        for (auto* dropdown : engine->FindObjectsOfType<engine::ui::Dropdown>())
            s.dateList |= dropdown->IsExpanded();
        s.popup = popup() && popup()->IsShowUp();
        SelectionManager* picker = SelectionManager::Existing();
        s.picker = picker && picker->IsOpen();
        PopupSubMenuManager* sheet = PopupSubMenuManager::Existing();
        // Depth counts only while the sheet is shown, so a hidden sheet reads 0 whatever it still
        // holds.
        s.sheetPanels = sheet && sheet->IsShown() ? sheet->Depth() : 0;
        s.more = MoreMenuManager::Instance()->isShow;
        s.scene = korvane::main::Scene::CurrentSceneName();
        return s;
    }
};

TEST_F(BackKeyTest, ClosesTheTopOverlayFirstThenLeavesTheScreen) {
    struct Case {
        const char* name;
        SceneEnum screen;
        // Opens the overlays from the bottom up; the last one opened is the one the press should
        // meet first.
        std::function<void()> open;
        Shown after;  // after one press
    };
    // disableOutside decides whether back may close the popup. Over one sheet panel, false leaves
    // the panel alone on screen after a press, while true leaves both popup and panel.
    auto popupUp = [this](bool disableOutside) {
        Screen().PopupWindow("", "Pesan", std::nullopt, false, disableOutside);
    };
    const Case cases[] = {
        {"nothing open on a list screen", SceneEnum::MenuStocks, [] {}, {.scene = "MenuHome"}},
        {"one sheet panel", SceneEnum::MenuStocks, [this] { OpenPanels(1); }, {.scene = "MenuStocks"}},
        {"two sheet panels",
         SceneEnum::MenuStocks,
         [this] { OpenPanels(2); },
         {.sheetPanels = 1, .scene = "MenuStocks"}},
        {"popup over the sheet",
         SceneEnum::MenuStocks,
         [&] {
             OpenPanels(1);
             popupUp(false);
         },
         {.sheetPanels = 1, .scene = "MenuStocks"}},
        {"picker over the sheet",
         SceneEnum::MenuStocks,
         [this] {
             // The sheet goes up first so that the picker lies over it. One panel must remain
             // after the press: 0 would mean that a single press closed both.
             OpenPanels(1);
             OpenPicker();
         },
         {.sheetPanels = 1, .scene = "MenuStocks"}},
        {"date list over the sheet",
         SceneEnum::MenuStocks,
         [this] {
             OpenPanels(1);
             OpenDateList();
         },
         {.sheetPanels = 1, .scene = "MenuStocks"}},
        {"the more panel over a list screen",
         SceneEnum::MenuStocks,
         [] { MoreMenuManager::Instance()->SlideUp(); },
         {.scene = "MenuStocks"}},
        {"the more panel on home",
         SceneEnum::MenuHome,
         [] { MoreMenuManager::Instance()->SlideUp(); },
         {.scene = "MenuHome"}},
        {"nothing open on home asks to quit",
         SceneEnum::MenuHome,
         [] {},
         {.popup = true, .scene = "MenuHome"}},
        {"a popup that may not be closed",
         SceneEnum::MenuStocks,
         [&] {
             // The panel underneath shows that a blocked press is swallowed, not passed down: the
             // popup stays up and the sheet still counts 1.
             OpenPanels(1);
             popupUp(true);
         },
         {.popup = true, .sheetPanels = 1, .scene = "MenuStocks"}},
        {"such a popup closed by its button no longer blocks",
         SceneEnum::MenuStocks,
         [&] {
             popupUp(true);
             // Lets the popup come up fully before it is hidden, so the case covers a block that
             // was really in force and then lifted. If anything of it lingered, the press would
             // leave MenuStocks open instead of returning to MenuHome.
             Frames(30);
             popup()->Hide();
         },
         {.scene = "MenuHome"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Home is loaded first in every round, so a list screen opened next has home behind it to
        // go back to. A sheet panel can be left over from the round before: the two-panel case
        // ends with one, and the next case adds one and expects 1, not 2, so the count depends on
        // this load dropping the old panel.
        Open(SceneEnum::MenuHome);
        if (c.screen != SceneEnum::MenuHome) Open(c.screen);
        c.open();
        // Thirty frames are half a second at the fixture's 1/60 step, time for the opening slides
        // to end before the press; the second wait does the same for closing before Now reads the
        // state.
        Frames(30);
        PressBack();
        Frames(30);
        EXPECT_EQ(Now(), c.after);
        // Leave nothing open for the next case.
        if (popup()->IsShowUp()) popup()->Hide();
        // Called whether or not the panel is up, since sliding down a closed panel is ignored.
        MoreMenuManager::Instance()->SlideDown();
        Frames(30);
    }
}

}  // namespace
