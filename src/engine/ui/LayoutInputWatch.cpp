#include "engine/ui/LayoutInputWatch.h"

namespace engine::ui {

std::vector<LayoutInputWatch*>& LayoutInputWatch::Watched() {
    // Main thread only, as all layout.
    static std::vector<LayoutInputWatch*> watched;
    return watched;
}

LayoutInputWatch::~LayoutInputWatch() { StopWatching(); }

void LayoutInputWatch::StartWatching() {
    if (watchIndex_ >= 0) return;
    auto& watched = Watched();
    watchIndex_ = static_cast<long>(watched.size());
    watched.push_back(this);
}

void LayoutInputWatch::StopWatching() {
    if (watchIndex_ < 0) return;
    auto& watched = Watched();
    auto index = static_cast<size_t>(watchIndex_);
    watched[index] = watched.back();
    watched[index]->watchIndex_ = watchIndex_;
    watched.pop_back();
    watchIndex_ = -1;
}

void LayoutInputWatch::CheckAll() {
    auto& watched = Watched();
    // A check only marks layout dirty, which activates nothing, so the list holds still while it is walked.
    for (size_t i = 0; i < watched.size(); ++i) watched[i]->CheckLayoutInput();
}

}  // namespace engine::ui
