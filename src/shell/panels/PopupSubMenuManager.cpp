/*
 * Keeps the open panel in currentContent and those beneath it in previousContentStack, and moves
 * panels between the two. Show stacks the top and instantiates a copy of a template; Hide returns
 * to the nearest living panel or, with none left, empties the sheet and tells the listeners; Close
 * may put a question before Hide. Stored panels can be destroyed from elsewhere, so they are
 * tested with Alive before use. Init fills in missing parts and is repeated by the operations that
 * need them.
 */
#include "shell/panels/PopupSubMenuManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "shell/MenuBehaviour.h"
#include "shell/panels/PopupSubMenuContent.h"
#include "support/Tools.h"
#include "ui/PopupButton.h"

namespace korvane::main {
namespace {

// A Ref can still resolve to an object that is already due for destruction; such a panel or
// manager counts as gone.
bool Alive(const engine::Component* component) {
    return component && !component->gameObject().IsDestroyPending();
}

}  // namespace

PopupSubMenuManager* PopupSubMenuManager::Existing() {
    if (PopupSubMenuManager* registered = instance.Get(); Alive(registered)) return registered;
    // Goes through all of them, since one awaiting destruction may be found ahead of a living one.
    for (PopupSubMenuManager* present : engine::Engine::Get().FindObjectsOfType<PopupSubMenuManager>())
        if (Alive(present)) {
            instance = present;
            return present;
        }
    return nullptr;
}

PopupSubMenuManager* PopupSubMenuManager::Instance() {
    if (PopupSubMenuManager* existing = Existing()) return existing;
    engine::GameObject* prototype = LoadResStatic(kTemplate);
    if (!prototype) {
        engine::Log::Error(std::string("PopupSubMenuManager: no template ") + kTemplate);
        return nullptr;
    }
    // Not kept across screen loads: the sheet goes with the screen that first asked for it.
    engine::GameObject& copy = engine::Engine::Get().Instantiate(*prototype);
    instance = copy.GetComponentInChildren<PopupSubMenuManager>(true);
    if (!instance) engine::Log::Error(std::string("PopupSubMenuManager: ") + kTemplate + " has no manager");
    return instance.Get();
}

void PopupSubMenuManager::Init() {
    if (!currentMenuBehaviour) currentMenuBehaviour = engine::Engine::Get().FindObjectOfType<MenuBehaviour>();
    if (!popupBody) popupBody = gameObject().Find("Popup");
    engine::GameObject* sheet = popupBody.Get();
    // The remaining parts are looked up beneath the popup body, so without it they stay unset
    // until a later Init finds it.
    if (!sheet) return;
    if (!titleTxt) titleTxt = FindObject<engine::ui::Text>("Panel/Title/Text", sheet);
    if (!contentParent) contentParent = sheet->Find("Panel/Content");
    if (!closeBtn) closeBtn = FindObject<engine::ui::Button>("Panel/CloseBtn", sheet);
}

void PopupSubMenuManager::WireEvents() {
    // A screen that subscribes without naming an owner owns its listener: it is dropped with the screen.
    auto currentScreen = [this]() -> engine::Component* {
        // Runs at each subscription without a named owner, so a screen that appeared after Awake
        // is still found.
        Init();
        return currentMenuBehaviour.Get();
    };
    onSubMenuShow.SetDefaultOwner(currentScreen);
    onSubMenuHide.SetDefaultOwner(currentScreen);
}

void PopupSubMenuManager::Awake() {
    quil::CustomBehaviour::Awake();
    WireEvents();
    Init();
    const std::string where = "PopupSubMenuManager on " + gameObject().Path();
    if (!popupBody) engine::Log::Warning(where + ": no Popup");
    if (!contentParent) engine::Log::Warning(where + ": no Popup/Panel/Content; no panel can open");
    // Only an empty sheet is put away; one that already has a current panel stays up.
    if (popupBody && !currentContent) popupBody->SetActive(false);
}

void PopupSubMenuManager::Start() {
    Init();
    if (engine::ui::Button* button = closeBtn.Get()) {
        engine::Ref<PopupSubMenuManager> self(this);
        button->onClick.AddListener([self] {
            if (self) self->Close();
        });
    }
}

bool PopupSubMenuManager::IsShown() const { return popupBody && popupBody->activeSelf(); }

size_t PopupSubMenuManager::Depth() const {
    // With a living top and three stacked panels, one of them destroyed, the result is 1 + 2 = 3.
    size_t depth = Alive(currentContent.Get()) ? 1 : 0;
    for (auto& hidden : previousContentStack)
        if (Alive(hidden.Get())) ++depth;
    return depth;
}

void PopupSubMenuManager::SetTitle(const std::string& title) {
    Init();
    if (engine::ui::Text* text = titleTxt.Get()) text->SetText(title);
}

void PopupSubMenuManager::Show(const PopupSubMenuContent* nextContent) {
    Init();
    if (popupBody) popupBody->SetActive(true);
    // A top that is already being destroyed is not stacked, so it cannot come back later.
    if (PopupSubMenuContent* top = currentContent.Get(); Alive(top)) {
        top->Hide();
        previousContentStack.emplace_back(top);
    }
    // Cleared before copying, so when no copy results the Hide below finds no top to kill.
    currentContent = nullptr;

    PopupSubMenuContent* copy = nullptr;
    if (!nextContent)
        engine::Log::Warning("PopupSubMenuManager.Show: no panel template");
    else if (!contentParent)
        engine::Log::Warning("PopupSubMenuManager.Show: no content area for " +
                             nextContent->gameObject().name());
    else {
        engine::GameObject& object =
            engine::Engine::Get().Instantiate(nextContent->gameObject(), contentParent.Get());
        copy = object.GetComponent<PopupSubMenuContent>();
    }
    if (copy) {
        currentContent = copy;
        copy->Show(false);
        return;
    }
    // No panel was opened. The former top, if any, was stacked above, so Hide pops it and shows it
    // again; with nothing stacked, the sheet closes.
    onSubMenuShow.Invoke();
    Hide();
}

PopupSubMenuContent* PopupSubMenuManager::PopPrevious() {
    while (!previousContentStack.empty()) {
        // Entries whose panel was destroyed while it lay hidden are discarded on the way down.
        PopupSubMenuContent* back = previousContentStack.back().Get();
        previousContentStack.pop_back();
        if (Alive(back)) return back;
    }
    return nullptr;
}

void PopupSubMenuManager::Hide() {
    Init();
    if (PopupSubMenuContent* previous = PopPrevious()) {
        // Held aside because currentContent is about to name the returning panel. With A beneath
        // B, A becomes current and is shown first, then B is killed, so B fades out with A already
        // in place.
        engine::Ref<PopupSubMenuContent> closing = currentContent;
        currentContent = previous;
        previous->Show(true);
        if (PopupSubMenuContent* top = closing.Get(); Alive(top)) top->Kill();
        return;
    }
    // Emptied before the listeners run, so a Show from one of them starts a new stack with its
    // panel at depth 1.
    currentContent = nullptr;
    previousContentStack.clear();
    // The copies present now go; a listener may already open the next panel, which stays.
    std::vector<engine::Ref<engine::GameObject>> copies;
    // Goes by the children, not the stack, so a panel still fading out from an earlier close is
    // removed too.
    if (contentParent)
        for (auto& child : contentParent->children()) copies.emplace_back(child.get());
    onSubMenuHide.Invoke();
    auto& engine = engine::Engine::Get();
    for (auto& copy : copies)
        if (engine::GameObject* object = copy.Get()) {
            // Inactive first, so that the sheet coming back before the end of the frame does not wake them.
            object->SetActive(false);
            engine.Destroy(*object);
        }
    // A listener that opened a panel has set currentContent, which keeps the sheet up.
    if (popupBody && !currentContent) popupBody->SetActive(false);
}

void PopupSubMenuManager::Close() {
    Init();
    PopupSubMenuContent* top = currentContent.Get();
    MenuBehaviour* screen = currentMenuBehaviour.Get();
    // With no living top, no input to lose or no screen to ask on, the question is skipped.
    if (!Alive(top) || !top->HoldsInput() || !screen) return Hide();
    engine::Ref<PopupSubMenuManager> self(this);
    // "Buang" goes on to Hide; "Batal" has an empty handler, so the panel and its input stay as
    // they are.
    std::vector<quil::ui::PopupButton> buttons{
        {"Buang",
         [self] {
             if (self) self->Hide();
         },
         Tools::PaletteRed, quil::ui::kPopupWhite},
        {"Batal", [] {}, quil::ui::kPopupWhite, quil::ui::kPopupGrey},
    };
    screen->PopupWindow(kDiscardQuestion, "", std::move(buttons), false, false);
}

}  // namespace korvane::main
