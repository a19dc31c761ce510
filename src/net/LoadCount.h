#pragma once
// One object's count of its loading operations on the shared loading overlay, and the epoch value that all
// waiting requests feed, kept in the persisted preferences. Showing and hiding the overlay is the deriving
// class's: the request runner reaches it through RequestUi, the screens directly.

#include <string>

namespace korvane::main {

class LoadCount {
public:
    std::string epochKey = "Quil.OnLoadProgress.Epoch";
    int progressCount = 0;
    bool alwaysShowLoading = false;
    bool dontShowLoading = false;

    float EpochTime() const;
    void SetEpochTime(float value) const;
    int OnProgressCount() const { return progressCount; }

    void LoadOnProgress(bool alwaysShow = false);
    // Returns the loading operations still counted.
    int LoadIsDone(bool forceHide = false);
    void OnStart();
    void SetLoadingVisibility(bool status) { dontShowLoading = !status; }

protected:
    LoadCount() = default;
    LoadCount(const LoadCount&) = default;
    LoadCount& operator=(const LoadCount&) = default;
    ~LoadCount() = default;  // never deleted through this base

    virtual void ShowOverlay() = 0;
    virtual void HideOverlay() = 0;
};

}  // namespace korvane::main
