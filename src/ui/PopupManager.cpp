#include "ui/PopupManager.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/AnimManager.h"

namespace quil::ui {
namespace {

namespace eui = engine::ui;
using animation::AnimationSwingType;

constexpr float kShowDuration = 0.25f;
// Also the time Hiding waits before it removes the rows, so the slide and the clean-up stay in
// step.
constexpr float kHideDuration = 0.15f;
// Destinations as shares of the screen: bottom centre, and 80 % of the height below the bottom edge.
constexpr engine::Vector3 kShownShare{0.5f, 0, 0};
constexpr engine::Vector3 kHiddenShare{0.5f, -0.8f, 0};
constexpr int kInputRowMargin = 32;
constexpr float kInputLayoutFix = 0.0005f;

}  // namespace

const char* PopupManager::InputTemplate(InputFieldValidation validation) {
    switch (validation) {
        case InputFieldValidation::Password:
            return "Prefabs/ListItem/InputPasswordDataObject";
        case InputFieldValidation::Standard:
            return "Prefabs/ListItem/InputDataObject";
        case InputFieldValidation::Email:
            return "Prefabs/ListItem/InputEmailDataObject";
        case InputFieldValidation::NumberOnly:
            return "Prefabs/ListItem/InputNumberOnlyDataObject";
    }
    // Reached only by a value outside the enum, which gets the same row as Standard.
    return kInputTemplate;
}

std::string PopupManager::ListTemplate(PopupListType type) {
    const char* name = nullptr;
    switch (type) {
        case PopupListType::None:
            return {};
        case PopupListType::BottomHorizontal:
            name = "BottomHorizontal";
            break;
        case PopupListType::BottomVertical:
            name = "BottomVertical";
            break;
        case PopupListType::CenterHorizontal:
            name = "CenterHorizontal";
            break;
        case PopupListType::CenterVertical:
            name = "CenterVertical";
            break;
    }
    // A value outside the enum leaves name null and gives an empty path, as None does.
    return name ? std::string(kListTemplatePrefix) + name : std::string();
}

// Fills in only the references that are still empty, so whatever was assigned beforehand is kept.
// The order matters further down: the panel's own children are recorded before a popup can add
// rows to it, and Hide comes last because its routine needs the references found here.
void PopupManager::Awake() {
    if (!prefabButton) prefabButton = LoadRes(kButtonTemplate);
    if (!prefabInputField) prefabInputField = LoadRes(kInputTemplate);
    if (!animManager) animManager = FindObject<animation::AnimManager>("PanelPopup");
    auto child = [this](engine::Ref<engine::GameObject>& field, const char* path) {
        if (!field) field = gameObject().Find(path);
    };
    child(panelTitle, "PanelPopup/PanelTitle");
    child(panelMessage, "PanelPopup/PanelMessage");
    child(panelNotice, "PanelPopup/PanelNotice");
    if (!titleTxt) titleTxt = FindObject<eui::Text>("PanelPopup/PanelTitle/Title");
    if (!messageTxt) messageTxt = FindObject<eui::Text>("PanelPopup/PanelMessage/Message");
    if (!noticeTxt) noticeTxt = FindObject<eui::Text>("PanelPopup/PanelNotice/Notice");
    if (!outsidePopupBtn) outsidePopupBtn = FindObject<eui::Button>("Background");
    if (!animManager)
        engine::Log::Warning("PopupManager on " + gameObject().Path() + ": no PanelPopup to slide");

    // Whatever sits under the panel at this point belongs to the template. DestroyBuiltChildren
    // treats each child that is not in this list as a leftover of an earlier popup.
    dontDestroyThis.clear();
    if (engine::GameObject* panel = PopupPanel())
        for (auto& kept : panel->children()) dontDestroyThis.emplace_back(kept.get());

    if (outsidePopupBtn) {
        engine::Ref<PopupManager> self(this);
        outsidePopupBtn->onClick.AddListener([self] {
            if (self) self->Hide();
        });
        outsidePopupBtn->gameObject().SetActive(false);
    }
    // Sends the sheet to its hidden place at the start. The routine may still be running when the
    // first popup is built; its builds_ check then stops it from clearing that popup.
    Hide();
}

engine::GameObject* PopupManager::PopupPanel() const {
    return animManager ? &animManager->gameObject() : nullptr;
}

// An empty value blanks the text but leaves the panel as it is; the next WriteTexts decides
// whether the panel is visible.
void PopupManager::SetNotice(const std::string& value) {
    notice = value;
    if (noticeTxt) noticeTxt->SetText(value);
    if (panelNotice && !value.empty()) panelNotice->SetActive(true);
}

void PopupManager::ShowForm(const std::string& title, const std::string& message,
                            const std::string& buttonLabel, const PopupInputFields& fields,
                            PopupFormCallback callback) {
    // NOTE: dropped before the rows are stored, so that a refused form leaves nothing for the next popup.
    // A kept form takes its rows along (Show moves them into what it keeps).
    if (Refuses() && !Keeps()) return;
    engine::Ref<PopupManager> self(this);
    PopupButton submit;
    submit.buttonText = buttonLabel;
    submit.buttonColor = kPopupGrey;
    submit.textColor = {1, 1, 1, 1};
    submit.buttonAction = [self, callback = std::move(callback)] {
        if (!self) return;
        self->Hide();
        std::map<std::string, std::string> values;
        for (const auto& [key, input] : self->createdIF) values[key] = input ? input->text() : std::string();
        if (callback) callback(values);
    };
    inputFields.clear();
    for (const auto& [key, field] : fields) {
        auto same = std::find_if(inputFields.begin(), inputFields.end(),
                                 [&name = key](auto& f) { return f.first == name; });
        if (same != inputFields.end())
            same->second = field;
        else
            inputFields.emplace_back(key, field);
    }
    // A form can always be closed by tapping outside.
    Show(title, message, LoadRes(kButtonTemplate), {submit}, PopupListType::BottomVertical, false);
}

void PopupManager::Show(const std::string& title, const std::string& message,
                        engine::GameObject* buttonTemplate, const std::vector<PopupButton>& listButtons,
                        PopupListType type, bool disableOutside) {
    if (Refuses()) {
        if (Keeps()) {
            kept_ = Kept{.title = title,
                         .message = message,
                         .buttonTemplate = buttonTemplate,
                         .buttons = listButtons.empty() ? buttons : listButtons,
                         .listType = type,
                         .disableOutside = disableOutside,
                         .inputFields = std::move(inputFields)};
            inputFields.clear();
        }
        return;
    }
    keepNext_ = false;
    ++builds_;
    DestroyBuiltChildren();
    if (!listButtons.empty()) buttons = listButtons;
    if (type != PopupListType::None) listType = type;
    engine::GameObject* containerTemplate = nullptr;
    if (listType != PopupListType::None) {
        containerTemplate = LoadRes(ListTemplate(listType));
    } else if (parentList) {
        engine::Engine::Get().Destroy(*parentList);
        parentList = nullptr;
    }
    WriteTexts(title, message, containerTemplate != nullptr);

    engine::GameObject* panel = PopupPanel();
    if (containerTemplate && panel) {
        engine::GameObject* container = CreateObject(*containerTemplate, panel);
        parentList = container;
        createdIF.clear();
        if (container) {
            BuildInputRows(*container);
            const engine::GameObject* rowTemplate = buttonTemplate ? buttonTemplate : prefabButton.Get();
            if (rowTemplate && !buttons.empty()) BuildButtons(*container, *rowTemplate);
        }
    }
    buttons.clear();
    inputFields.clear();
    ShowBackground(disableOutside);
    SetPopUpHeight(panelMessage.Get());
    StartShowing();
}

void PopupManager::ShowDetail(const std::string& title, const std::string& message,
                              const std::vector<engine::GameObject*>& contents, bool disableOutside) {
    if (Refuses()) return;
    keepNext_ = false;
    ++builds_;
    DestroyBuiltChildren();
    listType = PopupListType::BottomVertical;
    engine::GameObject* containerTemplate = LoadRes(ListTemplate(listType));
    WriteTexts(title, message, containerTemplate != nullptr);

    engine::GameObject* panel = PopupPanel();
    engine::GameObject* container = nullptr;
    if (containerTemplate && panel) {
        container = CreateObject(*containerTemplate, panel);
        parentList = container;
    }
    if (container) {
        for (engine::GameObject* row : contents) {
            if (!row) continue;
            row->SetParent(container);
            row->transform().SetLocalScale({1, 1, 1});
        }
        if (prefabButton) AddButton(*container, *prefabButton, kDetailCloseLabel, nullptr);
    }
    buttons.clear();
    inputFields.clear();
    ShowBackground(disableOutside);
    SetPopUpHeight(container);
    StartShowing();
}

bool PopupManager::Refuses() const {
    // A popup built in frame 100 blocks requests in frame 101 until Showing has run, and isShowUp_
    // blocks them from then on. A second request still within frame 100 passes and rebuilds the
    // popup, since 100 is not 101.
    return isShowUp_ || (showPending_ && engine::Engine::Get().time().frameCount == buildFrame_ + 1);
}

bool PopupManager::Keeps() const { return keepNext_ && isShowUp_ && !kept_; }

void PopupManager::ShowKept() {
    keepNext_ = false;
    if (!kept_) return;
    Kept next = std::move(*kept_);
    kept_.reset();
    inputFields = std::move(next.inputFields);
    Show(next.title, next.message, next.buttonTemplate.Get(), next.buttons, next.listType,
         next.disableOutside);
}

void PopupManager::StartShowing() {
    showPending_ = true;
    // Refuses compares against this frame number, so it is taken in the same frame as the build.
    buildFrame_ = engine::Engine::Get().time().frameCount;
    StartRoutine(Showing());
}

void PopupManager::DestroyBuiltChildren() {
    engine::GameObject* panel = PopupPanel();
    // Cleared even without a panel, so ButtonLabels cannot report the previous popup's buttons.
    builtButtons_.clear();
    if (!panel) return;
    // Compares object identity, not names, so a built row that shares a name with a template child
    // is still removed.
    auto kept = [this](const engine::GameObject& child) {
        return std::any_of(dontDestroyThis.begin(), dontDestroyThis.end(),
                           [&](const auto& ref) { return ref.Get() == &child; });
    };
    for (auto& child : panel->children()) {
        if (kept(*child)) continue;
        // Destroying waits for the end of the frame; inactive now, the old rows take no part in this
        // frame's layout or in the height measured for the new popup.
        child->SetActive(false);
        engine::Engine::Get().Destroy(*child);
    }
}

// An empty text leaves the old string in place and hides its panel instead. The title panel is the
// exception: its visibility changes only when the popup has a list container.
void PopupManager::WriteTexts(const std::string& title, const std::string& message, bool hasList) {
    if (!title.empty() && titleTxt) titleTxt->SetText(title);
    if (hasList && panelTitle) panelTitle->SetActive(!title.empty());
    if (!message.empty() && messageTxt) messageTxt->SetText(message);
    if (panelMessage) panelMessage->SetActive(!message.empty());
    if (!notice.empty() && noticeTxt) noticeTxt->SetText(notice);
    if (panelNotice) panelNotice->SetActive(!notice.empty());
    notice.clear();
}

void PopupManager::BuildInputRows(engine::GameObject& container) {
    for (const auto& [key, field] : inputFields) {
        // The field is overwritten for each row and ends up holding the last row's template. A
        // template that fails to load costs only its own row.
        prefabInputField = LoadRes(InputTemplate(field.characterValidation));
        if (!prefabInputField) continue;
        engine::GameObject* row = CreateObject(*prefabInputField, &container);
        if (!row) continue;
        row->SetName(key);
        if (auto* group = row->GetComponent<eui::VerticalLayoutGroup>()) {
            eui::RectOffset padding = group->padding();
            // The top padding keeps the template's value.
            padding.left = padding.right = padding.bottom = kInputRowMargin;
            group->SetPadding(padding);
        }
        if (auto* placeholder = FindObject<eui::Text>("InputField/Text Area/Placeholder", row))
            placeholder->SetText(field.placeholder.value_or(""));
        if (engine::GameObject* label = row->Find("Label")) label->SetActive(false);
        if (auto* input = FindObject<eui::InputField>("InputField", row)) {
            input->SetText(field.defaultValue);
            // The submit action reads the inputs from here. A row without an InputField gets no
            // entry, so its key is missing from the values handed to the callback.
            createdIF[key] = input;
        } else {
            engine::Log::Warning("Popup input row " + key + " has no InputField");
        }
        StartRoutine(FixingVerticalLayout(row, true, kInputLayoutFix));
    }
}

void PopupManager::BuildButtons(engine::GameObject& container, const engine::GameObject& buttonTemplate) {
    for (const PopupButton& button : buttons) {
        engine::GameObject* row =
            AddButton(container, buttonTemplate, button.buttonText, button.buttonAction);
        if (!row) continue;
        // Only label and tap come from AddButton, which the detail popup's close button shares;
        // the caller's colours are applied here.
        if (auto* text = FindObject<eui::Text>("Text", row)) text->color = button.textColor;
        if (auto* image = row->GetComponent<eui::Image>()) image->color = button.buttonColor;
    }
}

engine::GameObject* PopupManager::AddButton(engine::GameObject& container,
                                            const engine::GameObject& buttonTemplate,
                                            const std::string& label, const std::function<void()>& action) {
    engine::GameObject* row = CreateObject(buttonTemplate, &container);
    if (!row) return nullptr;
    if (auto* text = FindObject<eui::Text>("Text", row)) text->SetText(label);
    if (auto* button = row->GetComponent<eui::Button>()) {
        engine::Ref<PopupManager> self(this);
        // Hide first: an action that asks for another popup is dropped while this one slides away.
        button->onClick.AddListener([self, action] {
            if (self) self->Hide();
            if (action) action();
        });
    }
    builtButtons_.emplace_back(row);
    return row;
}

void PopupManager::ShowBackground(bool disableOutside) {
    if (!outsidePopupBtn) return;
    outsidePopupBtn->gameObject().SetActive(true);
    // The background stays visible either way; disableOutside only stops it from taking taps.
    outsidePopupBtn->SetInteractable(!disableOutside);
}

// Measures the sheet but caps the panel passed in. On a canvas 1000 high the limit is 720: a sheet
// of 700 is left alone, while one of 900 gets a preferred height of 720 on the given panel. A null
// panel, or one without a LayoutElement, is not capped.
void PopupManager::SetPopUpHeight(engine::GameObject* limitThisPanel) {
    auto* canvas = engine::Engine::Get().FindObjectOfType<eui::Canvas>();
    float limit = canvas ? kHeightLimit * canvas->transform().rect().height : 0;
    engine::GameObject* panel = PopupPanel();
    // The rows built in this call are laid out only at the end of the frame; the measure must see them.
    if (panel && panel->IsLive())
        if (auto* layout = eui::LayoutSystem::Find()) layout->ForceRebuild(*panel);
    float height = panel ? panel->transform().rect().height : 0;
    if (height <= limit || !limitThisPanel) return;
    if (auto* element = limitThisPanel->GetComponent<eui::LayoutElement>()) {
        element->SetPreferredHeight(limit);
        element->SetEnabled(true);
    }
}

// Returns at once; IsShowUp stays true until the routine has finished its slide. An exception
// while starting the routine is logged and goes no further, so a button's action still runs after
// it.
void PopupManager::Hide() {
    try {
        StartRoutine(Hiding());
    } catch (const std::exception& e) {
        engine::Log::Debug(std::string("PopupManager.Hide") + "\n" + e.what());
    }
}

void PopupManager::HideAndKeepNext() {
    keepNext_ = true;
    Hide();
}

engine::Routine PopupManager::Showing() {
    co_await engine::NextFrame{};
    // The scroll view is reused by each popup, so its position is set anew before the sheet slides
    // in.
    if (panelMessage)
        if (auto* scroll = panelMessage->GetComponent<eui::ScrollRect>())
            scroll->SetNormalizedPosition({0, 1});
    isAnimating = true;
    if (animManager) {
        animManager->SetSwingSetting(-1, kShowDuration, kShownShare);
        animManager->StartMove(AnimationSwingType::BottomUp);
    }
    isAnimating = false;
    // Set when the slide starts, not when it ends. From here isShowUp_ alone makes Refuses drop
    // requests, so the pending flag can go.
    isShowUp_ = true;
    showPending_ = false;
}

engine::Routine PopupManager::Hiding() {
    // A hide that was already running when a popup was built (the one at creation, say) must not take that
    // popup down with it: it only finishes its slide.
    const uint64_t buildsAtStart = builds_;
    auto superseded = [&] { return builds_ != buildsAtStart; };
    if (panelMessage) {
        engine::Ref<eui::LayoutElement> element = panelMessage->GetComponent<eui::LayoutElement>();
        if (element) {
            element->SetEnabled(false);
            co_await engine::NextFrame{};
            if (element) {
                element->SetPreferredHeight(-1);
                element->SetEnabled(true);
            }
        }
    }
    if (superseded()) co_return;
    if (messageTxt) messageTxt->SetText("");
    isAnimating = true;
    if (animManager) {
        animManager->SetSwingSetting(-1, kHideDuration, kHiddenShare);
        animManager->StartMove(AnimationSwingType::TopDown);
    }
    co_await engine::WaitSeconds(kHideDuration);
    isAnimating = false;
    if (superseded()) co_return;
    if (outsidePopupBtn) outsidePopupBtn->gameObject().SetActive(false);
    if (parentList) ClearChildren(parentList.Get());
    isShowUp_ = false;
    isAnimating = false;
    ShowKept();
    co_await engine::NextFrame{};
}

// Checks the panel's visibility first, because WriteTexts leaves the previous title in the text
// when the new one is empty.
std::string PopupManager::ShownTitle() const {
    return panelTitle && panelTitle->activeInHierarchy() && titleTxt ? titleTxt->text() : std::string();
}

std::string PopupManager::ShownMessage() const {
    return panelMessage && panelMessage->activeInHierarchy() && messageTxt ? messageTxt->text()
                                                                           : std::string();
}

std::string PopupManager::ShownNotice() const {
    return panelNotice && panelNotice->activeInHierarchy() && noticeTxt ? noticeTxt->text() : std::string();
}

std::vector<std::string> PopupManager::ButtonLabels() const {
    std::vector<std::string> labels;
    for (const auto& row : builtButtons_) {
        // Skips rows that a finished hide has already destroyed or marked for destruction.
        if (!row || row->IsDestroyPending()) continue;
        auto* text = FindObject<eui::Text>("Text", row.Get());
        // A row without a Text still gets an empty label, so positions match the visible buttons.
        labels.push_back(text ? text->text() : std::string());
    }
    return labels;
}

}  // namespace quil::ui
