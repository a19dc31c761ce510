#pragma once
// A small phone screen for the automation tests, registered as scene "AutomationTest":
//   Screen (canvas, sorting 0)
//     Title        Text "Hello"
//     Go           Button (Image) with Label "Go"        counts clicks in AutomationScene::clicks
//     Off          Button, not interactable, Label "Off"
//     Field        InputField with Text and Placeholder  counts end-of-edit in AutomationScene::edits
//     Hidden       inactive, Label "Secret"
//     Timer        loads scene "AutomationOther" `loadAfter` seconds after it starts (when loadAfter > 0)
//     Cover        inactive full-screen Image that swallows taps
//     List         ScrollRect 300 high over Rows 1200 high, whose button Far (Label "Far") starts out of view
//   Overlay (canvas, sorting 10)
//     Title        Text "Top"
// and "AutomationOther" with one canvas "Other", which gets a child "Started" (Text "Ready") when it starts.

#include <string>

namespace testing_support {

struct AutomationScene {
    static void Register();

    static inline int clicks = 0;
    static inline int edits = 0;
    static inline int farClicks = 0;
    static inline int backPresses = 0;
    static inline double loadAfter = 0;
    static void Reset() { clicks = edits = farClicks = backPresses = 0, loadAfter = 0; }
};

}  // namespace testing_support
