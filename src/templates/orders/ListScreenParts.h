#pragma once
// What the list screens (orders, stocks, outlets) share: the list container between the header and the bar,
// with an optional search field over it, and the two row cards: a titled row ("PanelTitle/Name",
// "PanelTitle/Time", "Status") and a two-line row ("PanelText/Label1", "PanelText/Label2", "DeleteBtn").

#include "engine/Math.h"
#include "engine/ui/Build.h"

namespace templates::lists {

inline constexpr float kTitledRowHeight = 188;
inline constexpr float kTextRowHeight = 250;
inline constexpr float kSearchHeight = 144;

// "Container" from under the header down to `bottom`, holding "Search/InputField" when `withSearch` and
// the scroll view "Viewport"; returns "Viewport/Content", a column that grows with its rows.
engine::ui::Node ListContainer(engine::ui::Node canvas, float bottom, bool withSearch);
// Next to the list `content`, the hidden card "Note" (its text "Text") where the first row would be, which
// the screen shows while the list has no rows.
void EmptyNote(engine::ui::Node content);
// A white card with the name and time on the left and the status, in `statusColor`, on the right; tappable.
void TitledRow(engine::GameObject& root, engine::Color statusColor);
// A white card with a bold first line and a grey second line, and a small "DeleteBtn" on the right.
void TextRow(engine::GameObject& root);

}  // namespace templates::lists
