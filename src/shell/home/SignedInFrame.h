#pragma once
// The persistent screens of a signed-in user: the open sub-menu sheet, the shared background, and the header
// with its bar and "more" panel.

namespace korvane::main {

// Each part only when present.
void TearDownSignedInFrame();

}  // namespace korvane::main
