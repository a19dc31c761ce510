#pragma once
// Calendar dropdowns. GenerateDropdown wraps the dropdown of a screen template (a rich-text one, a plain one,
// or both) behind one small interface; its subclasses fill it with days, hours, minutes, seconds, months or
// years whenever their object becomes active, and regenerate their partners when the selection changes:
// year -> month -> day anywhere in the screen, hour -> minute -> second among the children of one parent.
// A partner that is not there is simply skipped. After its own reaction a generator runs the screen's
// callback. Each generator adds its reaction to a dropdown once, however often it regenerates, so one change
// of selection runs the screen's callback once.

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Transient.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

// A calendar day with a 0-based month, as the generators count.
struct CalendarDay {
    int year = 0;
    int month = 0;  // 0 = January
    int day = 1;
};

class GenerateDropdown : public quil::CustomBehaviour {
public:
    engine::Ref<engine::ui::Dropdown> dropdown;   // the rich-text dropdown on this object, if any
    engine::Ref<engine::ui::Dropdown> dropdown2;  // the plain dropdown on this object, if any
    std::function<void()> callback;               // run after each change of selection

    // Today on the engine's local clock.
    static CalendarDay Today();

    // The selected index of the rich-text dropdown, else of the plain one, else 0.
    int GetValueIndex() const;
    // The selected option's text, rich-text dropdown first; "" without a dropdown or options.
    std::string GetValue() const;
    // Selects `index` on every present dropdown, with notification.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    void SetCallback(const std::function<void(int)>& onChanged);
    // Removes every listener, the generator's own reaction included (the next Generate adds it again).
    void ClearOnValuChanged();
    void ClearOptions();
    // Appends to the rich-text dropdown when there is one, else to the plain one; never to both.
    void AddOptions(const std::vector<std::string>& options, bool clearBefore);
    bool HasContent(const std::string& value, bool caseSensitive) const;
    // The index of the first matching option, rich-text dropdown first; -1 when none.
    int GetIndexByContent(const std::string& value, bool caseSensitive) const;
    // Selects the first case-insensitive match, if any.
    void SetValueByContent(const std::string& value);

protected:
    void Awake() override;
    void OnDestroy() override;

    // The present dropdowns, rich-text first.
    std::vector<engine::ui::Dropdown*> Present() const;
    // For every present dropdown: replaces its options, adds the reaction (once) and selects `index`.
    enum class Selection { Notify, Silent };
    void Fill(const std::vector<std::string>& options, int index, Selection selection);
    // Replaces the options but keeps the selected index (clamped to the new options), without notification.
    void Refill(const std::vector<std::string>& options);
    void RunCallback() const {
        if (callback) callback();
    }
    // `label` first when not empty, then "00" up to `last`.
    static std::vector<std::string> TwoDigitOptions(const std::string& label, int last);
    // The partner anywhere in the current screen, or among the children of this object's parent.
    template <class T>
    static T* FindInScreen() {
        return engine::Engine::Get().FindObjectOfType<T>();
    }
    template <class T>
    T* FindAmongSiblings() const {
        engine::GameObject* parent = gameObject().parent();
        return parent ? parent->GetComponentInChildren<T>() : nullptr;
    }
    // What the subclass does when the user (or code) changes the selection.
    virtual void OnSelectionChanged(int index) = 0;

private:
    void AttachReaction(engine::ui::Dropdown& target);

    struct Attached {
        engine::Ref<engine::ui::Dropdown> dropdown;
        engine::Event<int>::ListenerId id;
    };
    // Which dropdowns carry the reaction; a copy's dropdowns do not until it generates.
    engine::ui::Transient<std::vector<Attached>> attached_;
};

}  // namespace korvane::main
