/*
 * Edits one line of UTF-8 text held in text_, with caret_ and anchor_ as byte offsets that differ
 * only while something is selected. Text set by code and text typed by the user both pass through
 * Insert, which asks Accepts about one code point at a time. ProcessInput applies a frame of
 * typing and keys, then Edited refreshes the label before listeners hear of the change. Focus is
 * held twice, in focused_ and in the EventSystem, and the two are changed together so that one
 * field at a time is being edited.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/Utf8.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
namespace {

constexpr std::string_view kEmailSymbols = "!#$%&'*+-/=?^_`{|}~";

bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsControl(std::string_view cp) {
    // Where char is signed, a lone byte of 0x80 or more is negative and would count as below 0x20
    // without the cast.
    return cp.size() == 1 && (static_cast<unsigned char>(cp[0]) < 0x20 || cp[0] == 0x7f);
}

EventSystem* Events() { return Engine::Exists() ? Engine::Get().GetSystem<EventSystem>() : nullptr; }
double Now() { return Engine::Exists() ? Engine::Get().time().unscaledTime : 0; }

}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    UpdateLabel();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Leaving the screen is not finishing an edit: no onEndEdit here.
    if (focused_) {
        focused_ = false;
        if (EventSystem* events = Events(); events && events->focusedField() == this)
            events->SetFocusedField(nullptr);
    }
    Selectable::OnDisable();
}

void InputField::SetText(const std::string& text) {
    std::string before = text_;
    SetTextWithoutNotify(text);
    // Compares the filtered result, not the argument: an IntegerNumber field holding "12" that is
    // given "1x2" still holds "12" and raises nothing.
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    text_.clear();
    // Accepts looks at the text around the caret, so the caret must be back at 0 before the first
    // character is judged.
    caret_ = 0;
    Insert(text, false);
    anchor_ = caret_;
    UpdateLabel();
}

void InputField::Focus() {
    if (focused_ || !IsInteractable()) return;
    if (EventSystem* events = Events()) {
        InputField* other = events->focusedField();
        // The other field finishes first, so its onEndEdit listeners run before this field is
        // registered as the focused one.
        if (other && other != this) other->EndEdit();
        events->SetFocusedField(this);
    }
    focused_ = true;
    caret_ = anchor_ = text_.size();
    RestartBlink();
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls EndEdit again returns at the guard
    // instead of raising it twice.
    focused_ = false;
    if (EventSystem* events = Events(); events && events->focusedField() == this)
        events->SetFocusedField(nullptr);
    onEndEdit.Invoke(text_);
}

size_t InputField::caretPosition() const {
    return utf8::CodePointCount(std::string_view(text_).substr(0, caret_));
}

void InputField::SetCaretPosition(size_t index) {
    caret_ = anchor_ = utf8::OffsetOf(text_, index);
    RestartBlink();
}

std::pair<size_t, size_t> InputField::selection() const {
    auto [from, to] = std::minmax(anchor_, caret_);
    std::string_view all(text_);
    return {utf8::CodePointCount(all.substr(0, from)), utf8::CodePointCount(all.substr(0, to))};
}

bool InputField::EraseSelection() {
    if (!hasSelection()) return false;
    // minmax returns references to anchor_ and caret_, so from and to change with them; the erase
    // has to come before the assignment.
    auto [from, to] = std::minmax(anchor_, caret_);
    text_.erase(from, to - from);
    caret_ = anchor_ = from;
    return true;
}

// Judges one code point against the text as it stands at the caret, so any selection must already
// be erased.
bool InputField::Accepts(std::string_view cp) const {
    std::string_view before = std::string_view(text_).substr(0, caret_);
    std::string_view after = std::string_view(text_).substr(caret_);
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber: {
            bool signFirst = !text_.empty() && text_[0] == '-';
            if (cp == "-") return before.empty() && !signFirst;
            // No digit may go before an existing sign: with "-5" and the caret at 0, both "3" and
            // "-" are refused, while "-" before "12" gives "-12".
            return cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9' && !(before.empty() && signFirst);
        }
        case ContentType::Email: {
            if (cp.size() != 1) return false;
            char c = cp[0];
            if (IsAsciiAlnum(c) || kEmailSymbols.find(c) != std::string_view::npos) return true;
            if (c == '@') return text_.find('@') == std::string::npos;
            // Both neighbours count, since the caret may stand just before a dot already in the
            // text.
            if (c == '.')
                return (before.empty() || before.back() != '.') && (after.empty() || after.front() != '.');
            return false;
        }
    }
    return false;
}

// Moves caret_ but not anchor_; the caller must bring anchor_ along, or the new text would count
// as selected.
bool InputField::Insert(std::string_view typed, bool typing) {
    bool changed = false;
    size_t count = utf8::CodePointCount(text_);
    for (size_t pos = 0; pos < typed.size();) {
        size_t next = utf8::Next(typed, pos);
        std::string_view cp = typed.substr(pos, next - pos);
        pos = next;
        // Refused characters use up no room: with a limit of 3, "1a234" in an IntegerNumber field
        // becomes "123". Testing for a positive limit first keeps a negative one from turning into
        // a huge size.
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        // A one-line field takes no control characters from the keyboard.
        if ((typing && IsControl(cp)) || !Accepts(cp)) continue;
        text_.insert(caret_, cp);
        caret_ += cp.size();
        ++count;
        changed = true;
    }
    return changed;
}

void InputField::ProcessInput(std::string_view typed, const std::vector<Key>& keys) {
    if (!focused_) return;
    // Typing over a selection replaces it; the content rules then judge the text without it.
    bool changed = !readOnly && !typed.empty() && EraseSelection();
    if (!readOnly && !typed.empty()) {
        // Insert stands first in the expression so that an erased selection cannot short-circuit
        // it. The erased selection still counts as a change when no typed character is accepted.
        changed = Insert(typed, true) || changed;
        anchor_ = caret_;
    }
    bool moved = false;
    for (Key key : keys) {
        // Enter ends the edit, and the keys after it in the same frame are dropped.
        if (!focused_) break;
        switch (key) {
            case Key::Backspace:
                if (!readOnly && EraseSelection()) {
                    changed = true;
                } else if (!readOnly && caret_ > 0) {
                    // Steps back a whole code point, so a two-byte character such as "é" goes in
                    // one press and caret_ stays on a boundary.
                    size_t from = utf8::Previous(text_, caret_);
                    text_.erase(from, caret_ - from);
                    caret_ = anchor_ = from;
                    changed = true;
                }
                break;
            case Key::Delete:
                if (!readOnly && EraseSelection()) {
                    changed = true;
                } else if (!readOnly && caret_ < text_.size()) {
                    text_.erase(caret_, utf8::Next(text_, caret_) - caret_);
                    changed = true;
                }
                break;
            case Key::Left:
                // With a selection the step starts from the caret's own end, not from the
                // selection's left edge.
                caret_ = utf8::Previous(text_, caret_);
                anchor_ = caret_;
                moved = true;
                break;
            case Key::Right:
                caret_ = utf8::Next(text_, caret_);
                anchor_ = caret_;
                moved = true;
                break;
            case Key::Home:
                caret_ = 0;
                anchor_ = caret_;
                moved = true;
                break;
            case Key::End:
                caret_ = text_.size();
                anchor_ = caret_;
                moved = true;
                break;
            case Key::Enter:
                // Reports the pending change first, so onValueChanged comes before onEndEdit;
                // clearing the flag keeps the code after the loop from reporting it again.
                if (changed) Edited();
                changed = false;
                EndEdit();
                break;
            default:
                break;
        }
    }
    // The remaining edits of a frame share one event, raised even if they cancel out, as when a
    // character and its Backspace arrive together.
    if (changed) Edited();
    if (changed || moved) RestartBlink();
}

void InputField::Edited() {
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

std::string InputField::DisplayText() const {
    if (contentType != ContentType::Password) return text_;
    return std::string(utf8::CodePointCount(text_), '*');
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) {
        // What is shown is the typed text itself, never markup.
        label->supportRichText = false;
        label->SetTextAsGiven(DisplayText());
    }
    if (GameObject* p = placeholder.Get())
        for (Graphic* g : p->GetComponents<Graphic>()) g->SetEnabled(text_.empty());
}

void InputField::RestartBlink() {
    // The blink cycle opens with its visible half, so the caret shows right after an edit or a
    // move.
    blinkStart_ = Now();
    Engine::VisibleChanged();
}

double InputField::NextCaretFlip(double unscaledTime) const {
    if (caretBlinkRate <= 0) return std::numeric_limits<double>::infinity();
    double half = 0.5 / caretBlinkRate;
    double since = std::max(0.0, unscaledTime - blinkStart_);
    // Adds what is left of the current half cycle. At 1 blink per second, started at 10.0, time
    // 10.7 is 0.2 into a half of 0.5, so the next flip is at 11.0.
    return unscaledTime + half - std::fmod(since, half);
}

bool InputField::CaretVisible(double unscaledTime) const {
    if (caretBlinkRate <= 0) return true;
    double period = 1.0 / caretBlinkRate;
    return std::fmod(std::max(0.0, unscaledTime - blinkStart_), period) < period / 2;
}

void InputField::OnPointerClick(const PointerEventData& data) {
    if (!IsInteractable()) return;
    // Read before Focus, which sets focused_; only the tap that gains focus selects everything,
    // and a later one places the caret.
    const bool wasFocused = focused_;
    Focus();
    if (focused_ && !wasFocused && selectAllOnFocus) {
        // Focus left the caret at the end, so moving the anchor to 0 selects the whole text; an
        // empty field gets no selection.
        anchor_ = 0;
        return;
    }
    Text* label = textComponent.Get();
    if (!focused_ || !label) return;
    // The caret goes to the character nearest the tap.
    const RectTransform& t = label->transform();
    Vector2 local = t.LocalToWorld().Inverse().Apply(data.position);
    Rect r = t.rect();
    // Local y grows upward while the layout is measured down from its top-left corner: with the
    // top at 20, a tap at y 15 is 5 down. The index also fits a password, whose label shows one
    // '*' per code point.
    SetCaretPosition(TextLayout::CaretIndexAt(label->layout(), {local.x - r.x, r.yMax() - local.y}));
}

}  // namespace engine::ui
