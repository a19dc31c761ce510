/*
 * Connects a button and a label to the date dialog. Start sets currentDate to today and hooks up
 * the button; a press opens the dialog through Show, which registers the listeners for that
 * opening. A chosen date goes to the callback passed in, to onResults and to the picker's own
 * listener, which refreshes the label and stores the date in currentDate, so that the next press
 * opens on it.
 */
#include "tracking/calendar/DatePickerManager.h"

#include <charconv>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/datedialog/CalendarClock.h"
#include "support/Tools.h"

namespace quil::ui {
namespace {

// Splits the text at its dashes: "2024-03-05" gives 2024, 3 and 5. One part that is not wholly a
// number makes the entire result empty.
std::vector<int> NumbersOf(const std::string& date) {
    std::vector<int> parts;
    size_t start = 0;
    // The equal case lets a trailing dash count as one more, empty part, so "2024-03-" is refused
    // and not read as two numbers.
    while (start <= date.size()) {
        size_t end = date.find('-', start);
        if (end == std::string::npos) end = date.size();
        int value = 0;
        auto [ptr, error] = std::from_chars(date.data() + start, date.data() + end, value);
        if (error != std::errc{} || ptr != date.data() + end) return {};
        parts.push_back(value);
        start = end + 1;
    }
    return parts;
}

// Only ever adds zeros: 5 at width 2 gives "05", and a number longer than the width is kept uncut.
std::string Padded(int value, size_t width) {
    std::string digits = std::to_string(value);
    return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

}  // namespace

DatePickerManager* DatePickerManager::Instance() {
    if (instance) return instance.Get();
    auto& engine = engine::Engine::Get();
    if (auto* found = engine.FindObjectOfType<DatePickerManager>()) {
        instance = found;
        return found;
    }
    auto& object = engine::GameObject::Create("DatePickerManager");
    instance = &object.AddComponent<DatePickerManager>();
    return instance.Get();
}

void DatePickerManager::Awake() {
    CustomBehaviour::Awake();
    // The first picker to wake stays the shared one; later ones leave it in place.
    if (!instance) instance = this;
}

void DatePickerManager::Start() {
    currentDate = platform::CalendarClock::Today().Format("yyyy-MM-dd");
    if (!controller) controller = GetComponent<platform::DateDialog>();
    if (pickerBtn) {
        engine::Ref<DatePickerManager> self(this);
        pickerListener_ = pickerBtn->onClick.AddListener([self] {
            if (self) self->Show();
        });
    }
    UpdateLabel(currentDate);
}

void DatePickerManager::OnDestroy() {
    if (pickerBtn) pickerBtn->onClick.RemoveListener(pickerListener_);
    // This empties the dialog's whole result list, not just the listeners added by this picker.
    if (controller) controller->onResult.RemoveAllListeners();
}

void DatePickerManager::Show() { Show("", currentDate, nullptr); }

void DatePickerManager::Show(const std::string& format, const std::string& defaultDate,
                             const ResultCallback& callback) {
    if (!controller) {
        engine::Log::Warning("DatePickerManager: the date picker controller does not exist");
        return;
    }
    if (defaultDate.empty()) controller->SetDefaultDate(platform::CalendarClock::Today().Format("yyyy/M/d"));
    if (!format.empty()) controller->SetResultFormat(format);
    // Listeners of an opening that ended without a date would otherwise hear this opening's date too.
    controller->onResult.RemoveAllListeners();
    // An empty callback, such as the nullptr from Show(), must be left out, because calling an
    // empty std::function throws.
    if (callback) controller->onResult.AddListener(callback);
    if (onResults) controller->onResult.AddListener(onResults);
    engine::Ref<DatePickerManager> self(this);
    controller->onResult.AddListener([self](const std::string& result) {
        if (!self) return;
        self->currentDate = result;
        self->UpdateLabel(result);
        if (self->controller) self->controller->onResult.RemoveAllListeners();
    });
    if (defaultDate.empty())
        controller->Show();
    else
        controller->Show(defaultDate);
}

void DatePickerManager::UpdateLabel(const std::string& date) {
    std::string text = date;
    for (char& c : text)
        if (c == '/') c = '-';
    // Ten characters hold "yyyy-MM-dd"; a time after it would spoil the last number.
    if (text.size() > 10) text.resize(10);
    std::vector<int> parts = NumbersOf(text);
    // The month is checked because the name lookup below takes it counted from zero: March, 3, is
    // passed as 2.
    if (parts.size() != 3 || parts[1] < 1 || parts[1] > 12) {
        engine::Log::Warning("DatePickerManager: '" + date + "' is not a date; the label stays");
        return;
    }
    const std::string shown = Padded(parts[2], 2) + " " +
                              korvane::main::Tools::ToStringMonth(parts[1] - 1, true) + " " +
                              Padded(parts[0], 4);
    engine::ui::Text* label = useRichLabel ? labelRichTxt.Get() : labelTxt.Get();
    if (label) label->SetText(shown);
}

}  // namespace quil::ui
