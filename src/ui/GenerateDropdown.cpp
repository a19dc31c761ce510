#include "ui/GenerateDropdown.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "engine/Clock.h"
#include "support/Tools.h"

namespace korvane::main {
namespace {

std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold. Bytes are converted one at a time, so multi-byte
    // letters are not folded.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Compares whole texts, not parts of them; among duplicates the lowest index wins.
int IndexIn(const engine::ui::Dropdown& dropdown, const std::string& value, bool caseSensitive) {
    const std::string wanted = caseSensitive ? value : Lower(value);
    for (size_t i = 0; i < dropdown.options.size(); ++i) {
        const std::string& text = dropdown.options[i].text;
        if ((caseSensitive ? text : Lower(text)) == wanted) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

CalendarDay GenerateDropdown::Today() {
    const std::tm local = engine::Clock::LocalPartsNow();
    return {local.tm_year + 1900, local.tm_mon, local.tm_mday};
}

void GenerateDropdown::Awake() {
    quil::CustomBehaviour::Awake();
    for (engine::ui::Dropdown* found : gameObject().GetComponents<engine::ui::Dropdown>()) {
        // The first dropdown of each kind wins, and a reference that is already set is kept.
        if (found->richText && !dropdown)
            dropdown = found;
        else if (!found->richText && !dropdown2)
            dropdown2 = found;
    }
}

// Removes the reactions by id, so listeners added by others stay on dropdowns that outlive this
// object.
void GenerateDropdown::OnDestroy() {
    for (Attached& entry : attached_.get())
        if (engine::ui::Dropdown* target = entry.dropdown.Get())
            target->onValueChanged.RemoveListener(entry.id);
    attached_.get().clear();
}

std::vector<engine::ui::Dropdown*> GenerateDropdown::Present() const {
    std::vector<engine::ui::Dropdown*> present;
    if (dropdown) present.push_back(dropdown.Get());
    // When both references name the same dropdown it is listed once; otherwise Fill would rebuild
    // and notify it twice.
    if (dropdown2 && dropdown2 != dropdown) present.push_back(dropdown2.Get());
    return present;
}

int GenerateDropdown::GetValueIndex() const {
    if (dropdown) return dropdown->value();
    if (dropdown2) return dropdown2->value();
    return 0;
}

std::string GenerateDropdown::GetValue() const {
    const std::vector<engine::ui::Dropdown*> present = Present();
    if (present.empty()) return "";
    const engine::ui::Dropdown& first = *present.front();
    const int index = first.value();
    // With no options even index 0 is out of range, so the text is empty.
    if (index < 0 || index >= static_cast<int>(first.options.size())) return "";
    return first.options[static_cast<size_t>(index)].text;
}

void GenerateDropdown::SetValue(int index) {
    for (engine::ui::Dropdown* d : Present()) d->SetValue(index);
}

void GenerateDropdown::SetValueWithoutNotify(int index) {
    for (engine::ui::Dropdown* d : Present()) d->SetValueWithoutNotify(index);
}

// These listeners are not recorded in attached_; ClearOnValuChanged removes them along with the
// reaction.
void GenerateDropdown::SetCallback(const std::function<void(int)>& onChanged) {
    if (!onChanged) return;
    for (engine::ui::Dropdown* d : Present()) d->onValueChanged.AddListener(onChanged);
}

void GenerateDropdown::ClearOnValuChanged() {
    for (engine::ui::Dropdown* d : Present()) d->onValueChanged.RemoveAllListeners();
    // Without this, AttachReaction would find the old entry and never add the reaction again.
    attached_.get().clear();
}

void GenerateDropdown::ClearOptions() {
    for (engine::ui::Dropdown* d : Present()) d->ClearOptions();
}

void GenerateDropdown::AddOptions(const std::vector<std::string>& options, bool clearBefore) {
    engine::ui::Dropdown* target = dropdown ? dropdown.Get() : dropdown2.Get();
    if (!target) return;
    if (clearBefore) target->ClearOptions();
    target->AddOptions(options);
}

bool GenerateDropdown::HasContent(const std::string& value, bool caseSensitive) const {
    return GetIndexByContent(value, caseSensitive) >= 0;
}

int GenerateDropdown::GetIndexByContent(const std::string& value, bool caseSensitive) const {
    // The result is an index into whichever dropdown matched first; SetValueByContent then applies
    // it to both.
    for (engine::ui::Dropdown* d : Present())
        if (int index = IndexIn(*d, value, caseSensitive); index >= 0) return index;
    return -1;
}

void GenerateDropdown::SetValueByContent(const std::string& value) {
    if (int index = GetIndexByContent(value, false); index >= 0) SetValue(index);
}

// A label shifts the values by one: "Jam" with last 23 gives 25 options, with "00" at index 1.
// Without a label the index equals the value.
std::vector<std::string> GenerateDropdown::TwoDigitOptions(const std::string& label, int last) {
    std::vector<std::string> options;
    if (!label.empty()) options.push_back(label);
    for (int value = 0; value <= last; ++value)
        options.push_back(value < 10 ? "0" + std::to_string(value) : std::to_string(value));
    return options;
}

void GenerateDropdown::AttachReaction(engine::ui::Dropdown& target) {
    auto& attached = attached_.get();
    // Entries of destroyed dropdowns are dropped first, so the list does not grow as dropdowns are
    // replaced.
    std::erase_if(attached, [](const Attached& entry) { return !entry.dropdown; });
    for (const Attached& entry : attached)
        if (entry.dropdown.Get() == &target) return;
    // The dropdown may outlive the generator, so the reaction looks it up through a Ref instead of
    // using this.
    engine::Ref<GenerateDropdown> self(this);
    auto id = target.onValueChanged.AddListener([self](int index) {
        if (GenerateDropdown* generator = self.Get()) generator->OnSelectionChanged(index);
    });
    attached.push_back({&target, id});
}

// The options must be in place before the index is set, since the index is clamped to them.
// Attaching before the notification lets a first Fill reach OnSelectionChanged.
void GenerateDropdown::Fill(const std::vector<std::string>& options, int index, Selection selection) {
    for (engine::ui::Dropdown* d : Present()) {
        d->ClearOptions();
        d->AddOptions(options);
        AttachReaction(*d);
        d->SetValueWithoutNotify(index);
        // Notified even when the index happens to stay, so that the partners always follow the new options.
        if (selection == Selection::Notify) d->onValueChanged.Invoke(d->value());
    }
}

void GenerateDropdown::Refill(const std::vector<std::string>& options) {
    for (engine::ui::Dropdown* d : Present()) {
        // Read before the options are cleared, so the choice does not depend on what clearing does
        // to the value.
        int kept = d->value();
        d->ClearOptions();
        d->AddOptions(options);
        AttachReaction(*d);
        d->SetValueWithoutNotify(kept);
    }
}

}  // namespace korvane::main
