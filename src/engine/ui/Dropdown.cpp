/*
 * Holds a chosen index into a public option list and mirrors it in an optional caption text and
 * image. Code that edits options directly has to call RefreshShownValue itself. Show stores the
 * root that DropdownList builds, Hide destroys it, and a tapped row comes back through Choose.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/DropdownList.h"

namespace engine::ui {

void Dropdown::Awake() {
    Selectable::Awake();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The list is a root of its own, so disabling the dropdown's object would not take it along.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::SetValue(int value) {
    int before = value_;
    SetValueWithoutNotify(value);
    // Compared after clamping: asking for 9 among three options while 2 is chosen notifies nobody.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
    if (options.empty()) return;
    value_ = std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& added) {
    options.insert(options.end(), added.begin(), added.end());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // False while there are no options, since value_ then stays 0; the caption is blanked instead
    // of indexing an empty vector.
    bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
    if (Text* caption = captionText.Get()) {
        caption->supportRichText = richText;
        caption->SetText(has ? options[static_cast<size_t>(value_)].text : std::string());
    }
    if (Image* image = captionImage.Get()) {
        image->SetSprite(has ? options[static_cast<size_t>(value_)].image : Sprite{});
        image->SetEnabled(has && image->sprite.texture != nullptr);
    }
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty() || !IsInteractable()) return;
    list_ = &DropdownList::Build(*this);
}

void Dropdown::Hide() {
    if (GameObject* open = list()) Engine::Get().Destroy(*open);
    list_ = nullptr;
}

void Dropdown::Choose(int index) {
    // Closed first, so that a failing listener cannot leave the list open.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

}  // namespace engine::ui
