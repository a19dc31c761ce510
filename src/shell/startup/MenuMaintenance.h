#pragma once
// The notice screen of the start-up checks: maintenance (or the back-end is out of reach), or a required
// update. It shows the title and message handed over in the DataMenu cache. The update notice offers buttons
// to open this app's store page and to quit; the maintenance notice one to run the start-up checks again
// from the splash screen. The back key asks whether to quit.

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/MenuBehaviour.h"

namespace korvane::main {

class MenuMaintenance : public MenuBehaviour {
    ENGINE_COMPONENT(MenuMaintenance)
public:
    // Scheme and host of the app store's web pages; the host sets it from the settings.
    static inline std::string storeUrl = "https://play.google.com";

    engine::Ref<engine::ui::Text> messageTxt;
    engine::Ref<engine::ui::Button> submitBtn;   // quit; on the maintenance notice, retry
    engine::Ref<engine::ui::Button> submit2Btn;  // update

    // This application's page in the store.
    static std::string StorePage();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowUpdateButtons();
    void ShowRetryButton();
};

}  // namespace korvane::main
