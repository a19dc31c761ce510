#pragma once
// The rows of the option picker's list. Every row handed to the picker stays a child of the list's content
// in its order, but only the shown rows in or near the view are switched on; the content's padding stands
// in for the shown rows above and below them, at their heights. A list of thousands of rows then costs a
// keystroke, a scroll step or a frame what a few screens of rows cost.
//
// A row's height is known once it has been measured at the list's width: a row switched on while the list
// is live is measured at once, one switched on while the picker is closed on the first frame the list is
// live. Rows not measured yet count at the mean height of the measured ones (at their own height before
// any is), so the scroll range of a long list becomes exact as it is scrolled through. When rows above the
// view turn out taller or shorter than counted, the content moves by the difference, so that what is in
// view stays where it is, under a dragging finger too.
//
// So a row far outside the view is not live: nothing finds it by name or taps it until the list is
// scrolled to it, as a finger has to.
//
// Without a vertical layout group on the content (a template that lacks one) every shown row is switched
// on, as a plain list would be.

#include <cstddef>
#include <limits>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine::ui {
class ScrollRect;
class VerticalLayoutGroup;
}  // namespace engine::ui

namespace quil::ui {

class SelectionRows {
public:
    // The filter's index of a row that stays shown whatever the filter says.
    static constexpr size_t kFixed = std::numeric_limits<size_t>::max();

    // The list's content: a VerticalLayoutGroup inside the viewport of the ScrollRect on its parent.
    void Attach(engine::GameObject* content);
    // Switches `row` off and puts it at the end of the list, shown if it was on; the caller then moves it
    // under the content. `option` is the index the filter knows it by.
    void Add(engine::GameObject& row, size_t option);
    // Every row so far stays shown whatever the filter says from now on.
    void FixAll();
    // Forgets the rows (they go with the content's children).
    void Clear();

    // Shows the rows whose option `keep(option)` accepts, and the fixed ones; order unchanged.
    template <class Keep>
    void Filter(Keep&& keep) {
        for (Entry& e : entries_)
            if (e.option != kFixed) e.shown = keep(e.option);
        Refresh(Change::Filter);
    }
    // Brings the switched-on rows and the padding in line with the view and the shown rows.
    void Refresh() { Refresh(Change::View); }
    // Once per frame, before layout: follows the view when it moved or was resized, and measures the rows
    // that were switched on while the list was not live.
    void Track();

    size_t size() const { return entries_.size(); }
    // Rows the filter shows, in view or not.
    size_t shownCount() const;
    // Rows switched on: the shown ones in or near the view.
    size_t liveCount() const;

private:
    enum class Change { View, Filter };
    struct Entry {
        engine::Ref<engine::GameObject> row;
        size_t option = kFixed;
        float ownHeight = 0;  // its height when it was handed over, the guess before anything is measured
        float height = 0;     // as measured at the list's width
        bool measured = false;
        bool shown = true;
    };
    struct View {
        float scrollTop = 0;  // how far the content's top edge is above the view's, in content units
        float height = 0;
        float width = 0;  // what the rows get of the content's width
        bool operator==(const View&) const = default;
    };
    // Indices of the first and last switched-on rows; first > last for none.
    struct Span {
        size_t first = 1;
        size_t last = 0;
        bool empty() const { return first > last; }
    };

    void Refresh(Change change);
    bool Managed() const;
    View ReadView() const;
    float HeightOf(const Entry& e) const;
    float Spacing() const;
    // The shown rows in or near a view whose top edge is `scrollTop` below the content's top.
    Span WindowAt(float scrollTop, float viewHeight) const;
    // Switches rows on and off to match `window`; measures the ones switched on when `measure`. True when
    // a height became known.
    bool Apply(Span window, bool measure);
    void Measure(Entry& e, engine::GameObject& row);
    // Where the top edge of entry `index` will be laid out, below the content's top.
    float PlannedTop(size_t index) const;
    // Where the top edge of `row` was laid out, or a negative value when it has not been.
    float LaidOutTop(const engine::GameObject& row) const;
    // The row at the top of the view, or size() when none is switched on there.
    size_t Anchor(float scrollTop) const;
    void ShiftContent(float by);
    void ApplyPadding();

    engine::Ref<engine::GameObject> content_;
    engine::Ref<engine::ui::VerticalLayoutGroup> group_;
    engine::Ref<engine::ui::ScrollRect> scroll_;
    int baseTop_ = 0, baseBottom_ = 0;  // the template's own padding
    std::vector<Entry> entries_;
    Span live_;
    View view_;  // as of the last refresh
    double measuredSum_ = 0;
    size_t measuredCount_ = 0;
    bool unmeasuredLive_ = false;
};

}  // namespace quil::ui
