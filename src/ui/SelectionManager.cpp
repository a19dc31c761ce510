#include "ui/SelectionManager.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/AnimManager.h"
#include "ui/LowerCase.h"

namespace quil::ui {
namespace {

namespace eui = engine::ui;

eui::Button* RowButton(const engine::GameObject& row) {
    if (auto* own = row.GetComponent<eui::Button>()) return own;
    return row.GetComponentInChildren<eui::Button>(true);
}

}  // namespace

SelectionManager* SelectionManager::Instance() {
    if (SelectionManager* cached = instance.Get()) return cached;
    auto& engine = engine::Engine::Get();
    if (auto* present = engine.FindObjectOfType<SelectionManager>()) {
        instance = present;
        return present;
    }
    engine::GameObject* prototype = LoadResStatic(kTemplate);
    if (!prototype) {
        engine::Log::Error(std::string("SelectionManager: no template ") + kTemplate);
        return nullptr;
    }
    // Not kept across screen loads: the picker belongs to the screen that first asked for it.
    engine::GameObject& copy = engine.Instantiate(*prototype);
    instance = copy.GetComponent<SelectionManager>();
    if (!instance)
        engine::Log::Error(std::string("SelectionManager: ") + kTemplate + " has no SelectionManager");
    return instance.Get();
}

void SelectionManager::Awake() {
    engine::GameObject& self = gameObject();
    popup = self.Find("Popup");
    auto child = [&](engine::Ref<engine::GameObject>& field, const char* path) {
        if (!field) field = self.Find(path);
    };
    child(parentList, "Popup/PanelPopup/List/Content");
    child(panelTitle, "Popup/PanelPopup/Title");
    child(panelNotice, "Popup/PanelPopup/Footer");
    if (!animManager) animManager = FindObject<animation::AnimManager>("Popup/PanelPopup");
    if (!titleTxt) titleTxt = FindObject<eui::Text>("Popup/PanelPopup/Title/Text");
    if (!noticeTxt) noticeTxt = FindObject<eui::Text>("Popup/PanelPopup/Footer/Text");
    if (!outsidePopupBtn) outsidePopupBtn = FindObject<eui::Button>("Popup/Background");
    if (!searchIF) searchIF = FindObject<eui::InputField>("Popup/PanelPopup/Search/InputField");
    const std::string where = "SelectionManager on " + self.Path();
    if (!popup) engine::Log::Warning(where + ": no Popup");
    if (!parentList) engine::Log::Warning(where + ": no list content; rows stay where they are");
    if (!animManager) engine::Log::Warning(where + ": no AnimManager on Popup/PanelPopup; it never opens");
    if (!searchIF) engine::Log::Warning(where + ": no search field");

    if (popup) popup->SetActive(false);
    if (panelNotice) panelNotice->SetActive(false);
    dontDestroyThis.clear();
    if (engine::GameObject* panel = self.Find("Popup/PanelPopup"))
        for (auto& kept : panel->children()) dontDestroyThis.emplace_back(kept.get());
    isShowUp_ = false;
    rows_.Attach(parentList.Get());
    if (searchIF) {
        engine::Ref<SelectionManager> owner(this);
        searchIF->onValueChanged.AddListener([owner](const std::string& keyword) {
            if (owner) owner->OnSearching(keyword);
        });
    }
}

void SelectionManager::Show(const std::string& title, const SelectionOptions& options, bool disableOutside,
                            bool disableOnSelect) {
    // Runs the filter over the previous options when the field held a keyword.
    if (searchIF) searchIF->SetText("");
    if (titleTxt) titleTxt->SetText(title);
    if (panelTitle) panelTitle->SetActive(titleTxt && !titleTxt->text().empty());
    // The rows listed so far stay, and the filter no longer reaches them.
    rows_.FixAll();
    optionsDict = options;

    engine::Ref<SelectionManager> owner(this);
    const bool placedByList = parentList && parentList->GetComponent<eui::VerticalLayoutGroup>();
    size_t index = 0;
    for (const auto& [text, rowRef] : options) {
        const size_t option = index++;
        engine::GameObject* row = rowRef.Get();
        if (!row) {
            engine::Log::Warning("SelectionManager: the row of '" + text + "' is gone; not listed");
            continue;
        }
        // Switched off before it moves: a live row moved under the closed picker would pay for its whole
        // lifecycle on the way, and only the rows near the view come back on.
        rows_.Add(*row, option);
        if (parentList) {
            // Under the list's layout group the group places the row; elsewhere it stays where it was seen.
            if (placedByList) {
                row->SetParent(parentList.Get());
            } else {
                engine::Vector3 world = row->transform().position();
                row->SetParent(parentList.Get());
                row->transform().SetPosition(world);
            }
        }
        if (row->transform().localScale() != engine::Vector3{1, 1, 1})
            row->transform().SetLocalScale({1, 1, 1});
        if (!disableOnSelect) continue;
        if (eui::Button* button = RowButton(*row))
            button->onClick.AddListener([owner] {
                if (owner) owner->Hide();
            });
        else
            engine::Log::Warning("SelectionManager: the row of '" + text + "' has no button");
    }
    rows_.Refresh();
    if (outsidePopupBtn) outsidePopupBtn->SetInteractable(!disableOutside);
    StartRoutine(Showing());
}

void SelectionManager::OnSearching(const std::string& keyword) {
    const std::string wanted = LowerCase(keyword);
    size_t kept = 0;
    rows_.Filter([&](size_t option) {
        const bool keep = wanted.empty() || optionsDict.LowerText(option).find(wanted) != std::string::npos;
        kept += keep ? 1 : 0;
        return keep;
    });
    const bool nothingFound = !wanted.empty() && kept == 0 && !optionsDict.empty();
    if (noticeTxt && nothingFound) noticeTxt->SetText(kNoResults);
    if (panelNotice) panelNotice->SetActive(nothingFound);
}

void SelectionManager::Update() { rows_.Track(); }

void SelectionManager::Hide() {
    try {
        if (parentList) ClearChildren(parentList.Get());
        // The options go with their rows, here rather than at the next Show, which has enough to do.
        rows_.Clear();
        optionsDict = {};
        StartRoutine(Hiding());
    } catch (const std::exception& e) {
        engine::Log::Debug(std::string("SelectionManager.Hide") + "\n" + e.what());
    }
}

engine::GameObject* SelectionManager::RemainingRow() const {
    if (!parentList) return nullptr;
    for (auto& row : parentList->children())
        if (!row->IsDestroyPending()) return row.get();
    return nullptr;
}

void SelectionManager::Closed() {
    if (popup) popup->SetActive(false);
    isShowUp_ = false;
    isAnimating = false;
}

engine::Routine SelectionManager::Showing() {
    co_await FixingVerticalLayout(parentList, true, kLayoutFixDuration);
    if (popup) popup->SetActive(true);
    if (parentList && parentList->parent())
        if (auto* scroll = parentList->parent()->GetComponent<eui::ScrollRect>())
            scroll->SetNormalizedPosition({0, 1});
    if (!animManager) co_return;
    isAnimating = true;
    engine::Ref<SelectionManager> owner(this);
    animManager->SetScaleSetting(0, kGrowDuration, [owner] {
        if (!owner) return;
        owner->isShowUp_ = true;
        owner->isAnimating = false;
    });
    co_await animManager->PlayScaleUpY();
}

engine::Routine SelectionManager::Hiding() {
    co_await engine::NextFrame{};
    // Rows that arrived after the Hide (a Show in the same frame) go one per frame.
    while (engine::GameObject* row = RemainingRow()) {
        engine::Engine::Get().Destroy(*row);
        co_await engine::NextFrame{};
    }
    // NOTE: a closed picker has nothing to shrink, and a shrink on its inactive panel would never end.
    if (!animManager || !animManager->IsActiveAndEnabled()) {
        if (animManager) Closed();
        co_return;
    }
    isAnimating = true;
    engine::Ref<SelectionManager> owner(this);
    animManager->SetScaleSetting(0, kShrinkDuration, [owner] {
        if (owner) owner->Closed();
    });
    co_await animManager->PlayScaleDownY();
}

}  // namespace quil::ui
