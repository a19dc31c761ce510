#pragma once
// A choice among options. The caption shows the chosen option; a tap opens the list of options over
// everything (a root of its own with a top-most canvas), a tap on an option chooses it and closes the list,
// and a tap beside the list closes it unchanged. With `richText` the options may carry colour tags, shown in
// the caption and the list; without it tags show as written.

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Transient.h"

namespace engine::ui {

struct OptionData {
    std::string text;
    Sprite image;
};

class Dropdown final : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Dropdown)
public:
    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    bool richText = false;
    Event<int> onValueChanged;

    // The list's look. Rows are as tall as the dropdown unless itemHeight is set (canvas units).
    float itemHeight = 0;
    int visibleItems = 5;  // rows shown before the list scrolls
    Color listColor{1, 1, 1, 1};
    Color itemColor{1, 1, 1, 1};
    Color selectedItemColor{0.88f, 0.88f, 0.88f, 1};
    int listSortingOrder = 30000;

    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged when it changes. Ignored while there are no options.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& added);
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    // What a tap on an option row does: selects it (with notification) and closes the list.
    void Choose(int index);
    bool IsExpanded() const { return static_cast<bool>(list_.get()); }
    // The open list's root, or nullptr.
    GameObject* list() const { return list_.get().Get(); }

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    int value_ = 0;
    Transient<Ref<GameObject>> list_;  // the original's open list is not a copy's
};

}  // namespace engine::ui
