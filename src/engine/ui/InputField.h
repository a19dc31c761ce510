#pragma once
// A one-line text entry. A tap focuses it; while focused, typed text is inserted at the caret and Backspace,
// Delete, Left, Right, Home and End edit and move; Enter, a press elsewhere or EndEdit() ends the edit and
// raises onEndEdit. What may be typed depends on the content type. The text is shown through
// `textComponent` (one '*' per character for passwords); the placeholder object's graphics show only while
// the text is empty. The caret counts characters (code points), not bytes. With `selectAllOnFocus` the tap
// that focuses the field selects all its text, so that what is typed next replaces it; Backspace or Delete
// removes a selection and a caret key drops it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Transient.h"

namespace engine::ui {

// Standard takes any printable text; Email letters, digits, one '@', '.' (never two in a row) and the symbols
// an address may hold; IntegerNumber digits with one leading '-'.
enum class ContentType { Standard, Password, Email, IntegerNumber };

class InputField final : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(InputField)
public:
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit
    bool readOnly = false;
    Ref<GameObject> placeholder;
    Ref<Text> textComponent;
    Color caretColor = Color::FromBytes(50, 50, 50);
    float caretWidth = 3;          // canvas units
    float caretBlinkRate = 0.85f;  // blinks per second; 0 keeps it steady
    bool selectAllOnFocus = false;
    Color selectionColor = Color::FromBytes(168, 206, 255, 160);  // drawn under the selected characters
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Keeps what the content type and limit allow; raises onValueChanged when the text changes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool isFocused() const { return focused_; }
    // Starts editing with the caret at the end (only while the field can be used).
    void Focus();
    // Stops editing and raises onEndEdit; nothing when not focused.
    void EndEdit();

    size_t caretPosition() const;
    // Drops the selection.
    void SetCaretPosition(size_t index);
    bool hasSelection() const { return anchor_ != caret_; }
    // The selected characters [first, second), in code points; empty at the caret without a selection.
    std::pair<size_t, size_t> selection() const;
    // One frame of typing, text before keys, as the EventSystem delivers it while focused.
    void ProcessInput(std::string_view typed, const std::vector<Key>& keys);

    std::string DisplayText() const;
    bool CaretVisible(double unscaledTime) const;
    // When the blinking caret next shows or hides, after `unscaledTime` (infinity for a steady one).
    double NextCaretFlip(double unscaledTime) const;

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Inserts what the rules allow of `typed` at the caret; true when anything went in.
    bool Insert(std::string_view typed, bool typing);
    bool Accepts(std::string_view codePoint) const;
    // Removes the selected text; true when there was any.
    bool EraseSelection();
    void Edited();
    void UpdateLabel();
    void RestartBlink();

    std::string text_;
    size_t caret_ = 0;         // byte offset, on a code point boundary
    size_t anchor_ = 0;        // the selection's other end, a byte offset; caret_ without a selection
    Transient<bool> focused_;  // a copy is not being edited
    double blinkStart_ = 0;
};

}  // namespace engine::ui
