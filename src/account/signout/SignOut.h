#pragma once
// Signing the user out of this device, in an order that a kill at any moment cannot turn into a leak: a
// marker goes to disk first, then the sign-in secrets (the sealed password, its key, the user name and type
// that start a session), then the rest of the local store, and the marker goes last. The start-up finishes
// a sign-out whose marker is still there before anything reads the account. Also takes the signed-in frame
// down (the open sub-menu sheet, the shared background, the header with its bar and "more" panel).
//
// The outbox is not touched: its writes outlive a sign-out on purpose. Kept list answers live in the local
// store and go with it.

#include <functional>
#include <string>

namespace korvane::main {

class SignOut {
public:
    static constexpr const char* kPendingFile = "signout-pending";

    enum class Step { Marked, SecretsRemoved, StoreCleared, Finished };

    // Called after each step; lets a test stop the sign-out there, as a kill would.
    static inline std::function<void(Step)> afterStep;

    // The marker's path, beside the local store (a wipe of the store must not take it along).
    static std::string PendingPath();

    // Removes everything of the user from the disk and takes the frame down.
    static void Run();
    // At start-up: completes an interrupted sign-out; true when there was one.
    static bool FinishPending();
    // Each part only when present; ends this run's session too.
    static void TearDownFrame();

private:
    // The removal after the marker; the marker goes only once all of it succeeded.
    static void Remove();
};

}  // namespace korvane::main
