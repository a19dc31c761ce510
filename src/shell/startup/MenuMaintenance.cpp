/*
 * Fills the notice screen from the DataMenu cache and wires its buttons for one of two modes.
 * Awake finds the parts not yet set; Start reads the texts and picks the mode from the cached
 * MenuType, so these must be stored before the screen starts. The back key is polled in Update.
 */
#include "shell/startup/MenuMaintenance.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "support/Tools.h"

namespace korvane::main {
namespace {

// Gives nullptr when the button has no "Text" child or that child has no text component; the
// callers then leave the label alone.
engine::ui::Text* LabelOf(engine::ui::Button& button) {
    engine::GameObject* label = button.gameObject().Find("Text");
    return label ? label->GetComponent<engine::ui::Text>() : nullptr;
}

}  // namespace

std::string MenuMaintenance::StorePage() {
    // An identifier of com.example.app gives an address ending in details?id=com.example.app.
    return storeUrl + "/store/apps/details?id=" + engine::Engine::Get().application().identifier();
}

void MenuMaintenance::Awake() {
    MenuBehaviour::Awake();
    if (!messageTxt) messageTxt = FindObject<engine::ui::Text>("ParentList/Content/Message");
    if (!submitBtn) submitBtn = FindObject<engine::ui::Button>("Panel/SubmitBtn");
    if (!submit2Btn) submit2Btn = FindObject<engine::ui::Button>("Panel/Submit2Btn");
}

void MenuMaintenance::Start() {
    MenuBehaviour::Start();
    DataMenu& cache = DataMenu::Instance();
    // The scene name prefixes both cache keys: in a scene called X they are X.title and X.message.
    std::string scene = Scene::CurrentSceneName();
    // Unlike the screen base, an absent title empties the header instead of keeping the designed text.
    if (titleTxt) titleTxt->SetText(cache.GetDataCacheMenu(scene + ".title"));
    if (messageTxt) messageTxt->SetText(cache.GetDataCacheMenu(scene + ".message"));
    // Any type other than MenuUpdateApp gets the retry notice.
    if (cache.MenuType != SceneEnum::MenuUpdateApp) {
        ShowRetryButton();
        return;
    }
    ShowUpdateButtons();
}

void MenuMaintenance::ShowRetryButton() {
    // Hidden before submitBtn is checked, so the update button is gone even on a layout without
    // the other one.
    if (submit2Btn) submit2Btn->gameObject().SetActive(false);
    if (!submitBtn) return;
    if (auto* label = LabelOf(*submitBtn)) {
        label->SetText("Coba Lagi");
        label->color = {1, 1, 1, 1};
    }
    if (auto* image = submitBtn->gameObject().GetComponent<engine::ui::Image>())
        image->color = engine::Color(Tools::PaletteRed);
    // The checks start over with the splash screen, not with this notice again.
    submitBtn->onClick.AddListener([] {
        engine::Log::Debug("Retry!");
        Scene::Next(SceneEnum::SplashScreen, false);
    });
}

void MenuMaintenance::ShowUpdateButtons() {
    if (submit2Btn) {
        if (auto* label = LabelOf(*submit2Btn)) label->SetText("Perbarui");
        // OpenURL is called on this screen, hence the Ref; the retry and quit handlers use no
        // instance and capture nothing.
        engine::Ref<MenuMaintenance> self(this);
        submit2Btn->onClick.AddListener([self] {
            if (self) self->OpenURL(StorePage());
        });
    }
    if (submitBtn) {
        // The same button that retries on the maintenance notice quits here, so its label and
        // handler are set per mode.
        if (auto* label = LabelOf(*submitBtn)) {
            label->SetText("Keluar");
            label->color = {1, 1, 1, 1};
        }
        if (auto* image = submitBtn->gameObject().GetComponent<engine::ui::Image>())
            image->color = Tools::PaletteRed;
        submitBtn->onClick.AddListener([] {
            engine::Log::Debug("Application: Quit!");
            engine::Engine::Get().application().Quit();
        });
    }
}

void MenuMaintenance::Update() {
    if (engine::Engine::Get().input().GetBackKeyDown()) OnBackButtonPressed();
}

}  // namespace korvane::main
