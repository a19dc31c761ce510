/*
 * Measures and lays out a label on demand and keeps the results in three caches. Each cache is
 * checked against the text's version, the font metrics generation and the settings, plus the
 * rectangle where it matters, so nothing has to clear them. Separately, Changed tells layout to
 * run again: the setters call it directly, and CheckLayoutInput calls it for fields written
 * without a setter.
 */
#include "engine/ui/Text.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/TextCatalogue.h"

namespace engine::ui {

Text::Text() { color = Color::FromBytes(50, 50, 50); }

// Needs no version step: version_ starts at 1 and the caches at 0, so the first request always
// measures.
Text::Text(std::string text) : Text() { text_ = TextCatalogue::Shown(std::move(text)); }

void Text::SetText(std::string text) { SetTextAsGiven(TextCatalogue::Shown(std::move(text))); }

void Text::SetTextAsGiven(std::string text) {
    // Setting the same text again costs neither a new measurement nor a layout pass.
    if (text == text_) return;
    text_ = std::move(text);
    ++version_;
    Changed();
}

void Text::SetFontSize(int size) {
    if (size == fontSize) return;
    // version_ stays as it is, because the caches compare the settings themselves.
    fontSize = size;
    Changed();
}

void Text::OnEnable() {
    StartWatching();
    presence_.Enabled(*this, false);
}

void Text::OnDisable() {
    StopWatching();
    presence_.Disabled(*this);
}

void Text::Changed() {
    Engine::VisibleChanged();
    // The snapshot keeps CheckLayoutInput from reporting the same change a second time.
    lastNotified_ = settings();
    MarkLayoutDirty(gameObject());
}

void Text::CheckLayoutInput() {
    // Fields written directly (a builder, a tween) are caught here, before the frame's layout runs.
    if (!(lastNotified_ == settings())) Changed();
    CheckDrawnColor();
}

// The reference points into the cache, so its contents are replaced by the next call after a
// change.
const TextLayoutResult& Text::layout() const {
    Rect r = transform().rect();
    Vector2 size{r.width, r.height};
    uint64_t metrics = FontMetrics::Generation();
    if (drawn_.version != version_ || drawn_.metrics != metrics || !(drawn_.settings == settings()) ||
        !(drawn_.size == size)) {
        drawn_.result = TextLayout::Layout(text_, settings(), size);
        drawn_.version = version_;
        drawn_.metrics = metrics;
        drawn_.settings = settings();
        drawn_.size = size;
    }
    return drawn_.result;
}

const TextSize& Text::Unwrapped() const {
    uint64_t metrics = FontMetrics::Generation();
    if (width_.version != version_ || width_.metrics != metrics || !(width_.settings == settings())) {
        // An infinite width means no line wraps. The rectangle plays no part, so resizing the
        // label leaves this result valid.
        width_.value =
            TextLayout::MeasureSize(text_, settings(), fontSize, std::numeric_limits<float>::infinity());
        width_.version = version_;
        width_.metrics = metrics;
        width_.settings = settings();
    }
    return width_.value;
}

float Text::preferredWidth() const { return Unwrapped().width; }

float Text::preferredHeight() const {
    float width = transform().rect().width;
    uint64_t metrics = FontMetrics::Generation();
    // The rectangle's height is not compared, as it has no influence on the result.
    if (height_.version != version_ || height_.metrics != metrics || !(height_.settings == settings()) ||
        height_.width != width) {
        // Lines that fit unwrapped break the same way at this width. NOTE: this takes a line's width to
        // grow with every code point added to it; right at the limit the wrapped measurement decides.
        const TextSize& unwrapped = Unwrapped();
        // An unwrapped width of 180 fits a rectangle 200 wide and its height is reused; at 150 the
        // text is measured again with wrapping.
        bool fits = horizontalOverflow == HorizontalWrapMode::Overflow || unwrapped.width <= width;
        height_.value = fits ? unwrapped : TextLayout::MeasureSize(text_, settings(), fontSize, width);
        height_.version = version_;
        height_.metrics = metrics;
        height_.settings = settings();
        height_.width = width;
    }
    return height_.value.height;
}

// The vertical answer uses the rectangle's width at the time of the call, so it is final only once
// the width is set.
LayoutSizes Text::GetLayoutSizes(Axis axis) const {
    return {0, axis == Axis::Horizontal ? preferredWidth() : preferredHeight(), -1};
}

}  // namespace engine::ui
