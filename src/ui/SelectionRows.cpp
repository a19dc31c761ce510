/*
 * Keeps a long list cheap by switching on a window of rows and padding out the rest. Refresh reads
 * the view, picks an anchor row and then repeats four steps: WindowAt chooses a range from known
 * or guessed heights, Apply switches and measures rows, ApplyPadding rewrites the padding, and
 * ShiftContent undoes any movement of the anchor. The steps share live_ and the running sum of
 * measured heights, so Apply has to set live_ before the padding and PlannedTop are worked out
 * from it. Track repeats this from frame to frame, but only after a change.
 */
#include "ui/SelectionRows.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LayoutSystem.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace quil::ui {
namespace {

namespace eui = engine::ui;

// Rows are kept switched on this far beyond each edge of the view (at least one view's height), so that a
// drag or a fling of up to that much in one frame shows rows that are already laid out.
constexpr float kMinMargin = 1200;
// A refresh that learns heights or moves the content looks again, a few times at most.
constexpr int kMaxPasses = 4;

bool Near(float a, float b) { return std::abs(a - b) < 0.01f; }

}  // namespace

void SelectionRows::Attach(engine::GameObject* content) {
    content_ = content;
    group_ = content ? content->GetComponent<eui::VerticalLayoutGroup>() : nullptr;
    scroll_ = content && content->parent() ? content->parent()->GetComponent<eui::ScrollRect>() : nullptr;
    if (eui::VerticalLayoutGroup* group = group_.Get()) {
        baseTop_ = group->padding().top;
        baseBottom_ = group->padding().bottom;
    }
}

bool SelectionRows::Managed() const { return content_ && group_ && content_->parent(); }

void SelectionRows::Add(engine::GameObject& row, size_t option) {
    Entry e;
    e.row = &row;
    e.option = option;
    e.ownHeight = std::max(0.0f, row.transform().rect().height);
    // A row handed over switched off stays hidden until the filter next decides, as it would in a plain list.
    e.shown = row.activeSelf();
    // Has to come after activeSelf was read, or every managed row would be recorded as hidden.
    if (Managed()) row.SetActive(false);
    entries_.push_back(std::move(e));
}

void SelectionRows::FixAll() {
    for (Entry& e : entries_) {
        e.option = kFixed;
        e.shown = true;
    }
}

// With no entries and an empty live_, ApplyPadding computes zero on both sides, which puts the
// base padding back.
void SelectionRows::Clear() {
    entries_.clear();
    live_ = {};
    measuredSum_ = 0;
    measuredCount_ = 0;
    unmeasuredLive_ = false;
    if (Managed()) ApplyPadding();
}

size_t SelectionRows::shownCount() const {
    return static_cast<size_t>(std::ranges::count_if(entries_, &Entry::shown));
}

size_t SelectionRows::liveCount() const {
    size_t count = 0;
    for (const Entry& e : entries_)
        if (engine::GameObject* row = e.row.Get(); row && row->activeSelf()) ++count;
    return count;
}

// Y grows upwards, and both tops are compared in the parent's space before dividing by the
// content's scale. At scale 2, a content top 300 above the view's top gives a scrollTop of 150,
// and a view 800 high counts as 400.
SelectionRows::View SelectionRows::ReadView() const {
    const engine::GameObject& content = *content_;
    const engine::RectTransform& view = content.parent()->transform();
    const engine::RectTransform& own = content.transform();
    float scale = own.localScale().y > 0 ? own.localScale().y : 1.0f;
    engine::Rect viewRect = view.rect(), contentRect = own.rect();
    float contentTop = own.localPosition().y + contentRect.yMax() * scale;
    View v;
    v.scrollTop = (contentTop - viewRect.yMax()) / scale;
    v.height = viewRect.height / scale;
    v.width = contentRect.width - static_cast<float>(group_->padding().horizontal());
    return v;
}

// With measured heights of 80 and 120, an unmeasured row counts as 100, so each new measurement
// can move every guessed row.
float SelectionRows::HeightOf(const Entry& e) const {
    if (e.measured) return e.height;
    if (measuredCount_ > 0) return static_cast<float>(measuredSum_ / static_cast<double>(measuredCount_));
    return e.ownHeight;
}

float SelectionRows::Spacing() const { return group_->spacing(); }

void SelectionRows::Refresh(Change change) {
    if (!Managed()) {
        for (Entry& e : entries_)
            if (engine::GameObject* row = e.row.Get()) row->SetActive(e.shown);
        return;
    }
    // Without a live list or a layout system, rows are still switched on, but Apply only notes
    // that they are unmeasured and Track returns to them later.
    const bool measure = content_->activeInHierarchy() && eui::LayoutSystem::Find();
    View v = ReadView();
    if (!Near(v.width, view_.width)) {
        // Heights measured at another width no longer hold; they stay as guesses.
        for (Entry& e : entries_) e.measured = false;
        measuredSum_ = 0;
        measuredCount_ = 0;
    }
    // Measure sizes rows to view_.width, so this has to be stored before the first Apply.
    view_ = v;
    // After a filter the rows in view are others; the content stays where it was, as a plain list's does.
    size_t anchor = change == Change::View ? Anchor(v.scrollTop) : entries_.size();
    float anchorTop = anchor < entries_.size() ? PlannedTop(anchor) : 0;
    float scrollTop = v.scrollTop;
    // Measuring changes the mean, and with it the planned tops and possibly the window, so the
    // passes go on until nothing is learned or moved, or the limit is reached.
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        bool learned = Apply(WindowAt(scrollTop, v.height), measure);
        ApplyPadding();
        bool moved = false;
        if (anchor < entries_.size()) {
            float top = PlannedTop(anchor);
            if (!Near(top, anchorTop)) {
                // If the anchor's top goes from 1000 to 1060, the content rises by 60 and
                // scrollTop grows by 60, leaving the anchor where it was on screen.
                ShiftContent(top - anchorTop);
                scrollTop += top - anchorTop;
                anchorTop = top;
                moved = true;
            }
        }
        if (!learned && !moved) break;
    }
    // Read back instead of copied from scrollTop, so that Track compares against where the content
    // really ended up.
    view_.scrollTop = ReadView().scrollTop;
}

void SelectionRows::Track() {
    if (!Managed() || !content_->activeInHierarchy()) return;
    View v = ReadView();
    const bool measurable = unmeasuredLive_ && eui::LayoutSystem::Find();
    if (measurable || !Near(v.scrollTop, view_.scrollTop) || !Near(v.height, view_.height) ||
        !Near(v.width, view_.width))
        Refresh(Change::View);
}

// With 1000 shown rows of 100, no spacing or padding, a view of 800 and scrollTop 3000, the margin
// is 1200, the range 1800 to 5000, and the result rows 17 to 50. Hidden rows may lie between the
// two ends. The default Span, which is empty, comes back when no row qualifies.
SelectionRows::Span SelectionRows::WindowAt(float scrollTop, float viewHeight) const {
    const float spacing = Spacing();
    float total = static_cast<float>(baseTop_ + baseBottom_);
    bool any = false;
    for (const Entry& e : entries_)
        if (e.shown && e.row) {
            total += HeightOf(e) + (any ? spacing : 0);
            any = true;
        }
    // Past the end (a filter shortened the list) the scroll view brings the content back to its end.
    scrollTop = std::clamp(scrollTop, 0.0f, std::max(0.0f, total - viewHeight));
    const float margin = std::max(viewHeight, kMinMargin);
    const float low = scrollTop - margin, high = scrollTop + viewHeight + margin;
    Span window;
    bool found = false;
    float y = static_cast<float>(baseTop_);
    for (size_t i = 0; i < entries_.size() && y <= high; ++i) {
        const Entry& e = entries_[i];
        if (!e.shown || !e.row) continue;
        float h = HeightOf(e);
        if (y + h >= low) {
            if (!found) window.first = i;
            found = true;
            window.last = i;
        }
        y += h + spacing;
    }
    return window;
}

// Walks the union of the old and new windows, since rows outside both are already off. Going from
// 10-30 to 25-45 visits 10 to 45 and switches 10 to 24 off.
bool SelectionRows::Apply(Span window, bool measure) {
    bool learned = false;
    unmeasuredLive_ = false;
    size_t from = window.first, to = window.last;
    if (!live_.empty()) {
        from = window.empty() ? live_.first : std::min(from, live_.first);
        to = window.empty() ? live_.last : std::max(to, live_.last);
    }
    for (size_t i = from; i <= to && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        engine::GameObject* row = e.row.Get();
        if (!row) continue;
        bool wanted = e.shown && i >= window.first && i <= window.last;
        if (row->activeSelf() != wanted) row->SetActive(wanted);
        if (!wanted || e.measured) continue;
        if (measure) {
            Measure(e, *row);
            learned = true;
        } else {
            unmeasuredLive_ = true;
        }
    }
    live_ = window;
    return learned;
}

// Needs a layout system, which Refresh checks before asking for measurements.
void SelectionRows::Measure(Entry& e, engine::GameObject& row) {
    eui::LayoutSystem* layout = eui::LayoutSystem::Find();
    engine::RectTransform& t = row.transform();
    // The width the list's group gives it, so that wrapped texts know their lines.
    if (!Near(t.rect().width, view_.width))
        t.SetSizeWithCurrentAnchors(engine::Axis::Horizontal, view_.width);
    layout->ForceRebuild(row);
    float height = group_->childControlHeight()
                       ? eui::LayoutUtility::GetPreferredSize(row, engine::Axis::Vertical)
                       : t.rect().height;
    // Takes the earlier height out first, so that a row never counts twice in the mean.
    if (e.measured) {
        measuredSum_ -= e.height;
        --measuredCount_;
    }
    e.height = height;
    e.measured = true;
    measuredSum_ += height;
    ++measuredCount_;
}

// Both starting points agree up to rounding. With base 20, spacing 10 and rows of 100, row 3 is at
// 20 + 330 = 350; if the window starts at row 2, the padding is 240 and one row more gives 350 as
// well.
float SelectionRows::PlannedTop(size_t index) const {
    const float spacing = Spacing();
    // The switched-on rows are laid out below the padding as it was set, rounded.
    bool inLive = !live_.empty() && index >= live_.first && index <= live_.last;
    size_t from = inLive ? live_.first : 0;
    float y = static_cast<float>(inLive ? group_->padding().top : baseTop_);
    for (size_t i = from; i < index; ++i) {
        const Entry& e = entries_[i];
        if (e.shown && e.row) y += HeightOf(e) + spacing;
    }
    return y;
}

// Finds the first live row whose bottom edge is below the view's top, using the window and padding
// of the previous refresh, so it has to run before Apply replaces them.
size_t SelectionRows::Anchor(float scrollTop) const {
    if (live_.empty()) return entries_.size();
    const float spacing = Spacing();
    float y = static_cast<float>(group_->padding().top);
    for (size_t i = live_.first; i <= live_.last; ++i) {
        const Entry& e = entries_[i];
        if (!e.shown || !e.row) continue;
        float h = HeightOf(e);
        if (y + h > scrollTop) return i;
        y += h + spacing;
    }
    return entries_.size();
}

// Converts content units to the parent's units and then to world units: 60 at scale 2 is 120, and
// a view 800 high that measures 400 in the world makes that 60.
void SelectionRows::ShiftContent(float by) {
    engine::GameObject& content = *content_;
    engine::RectTransform& t = content.transform();
    const engine::RectTransform& view = content.parent()->transform();
    float local = by * (t.localScale().y > 0 ? t.localScale().y : 1.0f);
    float viewHeight = view.rect().height;
    float toWorld = viewHeight > 0 ? view.WorldRect().height / viewHeight : 0;
    if (eui::ScrollRect* scroll = scroll_.Get(); scroll && toWorld > 1e-4f) {
        scroll->ShiftContent({0, local * toWorld});
        return;
    }
    engine::Vector2 at = t.anchoredPosition();
    t.SetAnchoredPosition({at.x, at.y + local});
}

// The group puts spacing between live rows only, so each row above brings the gap after it and
// each row below the gap before it. Three rows of 100 with spacing 10 take 320 when none is live,
// and 110 + 100 + 110 when the middle one is.
void SelectionRows::ApplyPadding() {
    const float spacing = Spacing();
    float above = 0, below = 0;
    bool any = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.shown || !e.row) continue;
        float h = HeightOf(e);
        if (live_.empty())
            above += h + (any ? spacing : 0);
        else if (i < live_.first)
            above += h + spacing;
        else if (i > live_.last)
            below += spacing + h;
        any = true;
    }
    eui::RectOffset padding = group_->padding();
    // Starts from the base each time, so repeated calls do not add up, and rounds the whole sum
    // once instead of every row.
    padding.top = baseTop_ + static_cast<int>(std::lround(above));
    padding.bottom = baseBottom_ + static_cast<int>(std::lround(below));
    group_->SetPadding(padding);
}

}  // namespace quil::ui
