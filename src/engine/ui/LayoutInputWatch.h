#pragma once
// Layout elements with public fields that callers write directly (a label's settings, an image's sprite)
// cannot hear of such a write. While one is active it stands in this list, and the LayoutSystem asks each
// of them once per frame, just before it lays out, to compare those fields with what it last reported and
// mark layout dirty when they differ. That costs one comparison per live element and frame, with no
// Update call and no walk of the tree.

#include <cstddef>
#include <vector>

namespace engine::ui {

class LayoutInputWatch {
public:
    // Each watched element, once. An element may stop being watched while this runs.
    static void CheckAll();
    static size_t watchedCount();

protected:
    LayoutInputWatch() = default;
    // A copy is a new element: it is watched when it becomes active itself.
    LayoutInputWatch(const LayoutInputWatch&) {}
    LayoutInputWatch& operator=(const LayoutInputWatch&) { return *this; }
    ~LayoutInputWatch();

    void StartWatching();
    void StopWatching();
    // Compares the directly written fields with what was last reported, and reports a change.
    virtual void CheckLayoutInput() = 0;

private:
    static std::vector<LayoutInputWatch*>& Watched();
    static void Compact();
    long watchIndex_ = -1;
};

}  // namespace engine::ui
