#include "engine/ui/LayoutInputWatch.h"

namespace engine::ui {
namespace {

// Gaps left by elements that stopped; where no layout runs to close them, starting closes them first.
size_t gaps = 0;
constexpr size_t kMaxGaps = 4096;

}  // namespace

std::vector<LayoutInputWatch*>& LayoutInputWatch::Watched() {
    // Main thread only, as all layout.
    static std::vector<LayoutInputWatch*> watched;
    return watched;
}

LayoutInputWatch::~LayoutInputWatch() { StopWatching(); }

void LayoutInputWatch::Compact() {
    auto& watched = Watched();
    size_t kept = 0;
    for (size_t i = 0; i < watched.size(); ++i) {
        LayoutInputWatch* element = watched[i];
        if (!element) continue;
        watched[kept] = element;
        element->watchIndex_ = static_cast<long>(kept++);
    }
    watched.resize(kept);
    gaps = 0;
}

void LayoutInputWatch::StartWatching() {
    if (watchIndex_ >= 0) return;
    auto& watched = Watched();
    if (gaps > kMaxGaps && gaps > watched.size() / 2) Compact();
    watchIndex_ = static_cast<long>(watched.size());
    watched.push_back(this);
}

void LayoutInputWatch::StopWatching() {
    if (watchIndex_ < 0) return;
    // Only the element's own slot is touched; CheckAll closes the gaps. Moving the last element into the
    // gap instead touches some other element for every one that stops, which for a long list switched
    // off at once is a cache miss per row.
    Watched()[static_cast<size_t>(watchIndex_)] = nullptr;
    watchIndex_ = -1;
    ++gaps;
}

void LayoutInputWatch::CheckAll() {
    auto& watched = Watched();
    // Closes the gaps on the way, in the same pass that visits every element anyway. A check only marks
    // layout dirty, but an element may still stop (leaving a gap behind `kept`, closed next time) or start
    // being watched (appended, and visited in this pass).
    size_t kept = 0;
    for (size_t i = 0; i < watched.size(); ++i) {
        LayoutInputWatch* element = watched[i];
        if (!element) continue;
        if (kept != i) {
            watched[kept] = element;
            watched[i] = nullptr;
            element->watchIndex_ = static_cast<long>(kept);
        }
        ++kept;
        element->CheckLayoutInput();
    }
    watched.resize(kept);
    gaps = 0;
}

size_t LayoutInputWatch::watchedCount() {
    size_t count = 0;
    for (LayoutInputWatch* element : Watched()) count += element != nullptr;
    return count;
}

}  // namespace engine::ui
