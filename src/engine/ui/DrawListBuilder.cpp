/*
 * Turns the live canvases into a flat list of quads and text runs in screen pixels. Each canvas is
 * walked in draw order, and items are appended as objects are visited, so list order is paint
 * order. For each image or text the builder works out screen bounds, drops what lies outside the
 * inherited clip or is fully transparent, and multiplies in the group alpha. The focused input
 * field adds either a selection band behind its text or a caret over it.
 */
#include "engine/ui/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

bool Overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons: rectangles that merely share an edge, such as x 0..10 and x 10..15, do
    // not overlap.
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The axis-aligned box around the corners. For a rotated quad it is larger than the shape, so a
// clip test may keep an unseen quad but does not drop a visible one.
Rect Bounds(const Vector2 (&c)[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The length of a transformed unit axis, so rotation and mirroring do not affect it: a = 0, b = 2
// gives 2.
float ScaleOf(const Affine& m) { return std::sqrt(m.a * m.a + m.b * m.b); }
float VerticalScaleOf(const Affine& m) { return std::sqrt(m.c * m.c + m.d * m.d); }

bool HasInk(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c != ' ' && c != '\t'; });
}

class Builder {
public:
    Builder(InputField* focused, double now) : focused_(focused), now_(now) {
        // A selection takes the place of the caret, so at most one of the two pointers is set.
        // Without a focused field both stay null and match no text, which is why AddCaret and
        // AddSelection can use focused_ unchecked.
        if (focused_ && focused_->hasSelection())
            selectedText_ = focused_->textComponent.Get();
        else if (focused_ && focused_->CaretVisible(now_))
            caretText_ = focused_->textComponent.Get();
    }

    void Visit(GameObject& object, const UiNodeState& state) {
        // An empty clip hides everything on this object. Overlaps alone would not ensure that,
        // since it accepts a zero-width rectangle lying inside another.
        if (state.clip && (state.clip->width <= 0 || state.clip->height <= 0)) return;
        for (const auto& c : object.components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<Image*>(c.get())) {
                AddImage(*image, state);
            } else if (auto* text = dynamic_cast<Text*>(c.get())) {
                // The order of these three calls is the paint order: band, glyphs, caret.
                if (text == selectedText_) AddSelection(*text, state);
                AddText(*text, state);
                if (text == caretText_) AddCaret(*text, state);
            }
        }
    }

    DrawList Take() { return std::move(list_); }

private:
    void Add(DrawItem item, const Rect& bounds, const UiNodeState& state) {
        if (state.clip && !Overlaps(bounds, *state.clip)) return;
        // Items that are only partly inside are kept whole and carry the clip, leaving the
        // trimming to the renderer.
        item.clip = state.clip;
        list_.items.push_back(std::move(item));
    }

    static DrawQuad Quad(const Affine& m, const Rect& local) {
        DrawQuad quad;
        quad.corners[0] = m.Apply({local.x, local.y});
        quad.corners[1] = m.Apply({local.x, local.yMax()});
        quad.corners[2] = m.Apply({local.xMax(), local.yMax()});
        quad.corners[3] = m.Apply({local.xMax(), local.y});
        return quad;
    }

    static bool ClippedAway(const Rect& bounds, const UiNodeState& state) {
        return state.clip && !Overlaps(bounds, *state.clip);
    }

    void AddQuad(const Affine& m, const Rect& local, Color color, const UiNodeState& state) {
        DrawQuad quad = Quad(m, local);
        quad.color = color;
        Add({quad, {}}, Bounds(quad.corners), state);
    }

    // The colour is worked out after the clip test: a long list has most of its rows outside its viewport.
    void AddImage(const Image& image, const UiNodeState& state) {
        Affine m = image.transform().LocalToWorld();
        // Shrunk flat (an overlay scaled to zero height while hidden), it covers no pixel however it turns.
        if (std::fabs(m.a * m.d - m.b * m.c) < 1e-6f) return;
        DrawQuad quad = Quad(m, image.DrawnRect());
        Rect bounds = Bounds(quad.corners);
        if (ClippedAway(bounds, state)) return;
        quad.color = image.TintedColor();
        quad.color.a *= state.alpha;
        if (quad.color.a <= 0) return;
        quad.texture = image.sprite.texture;
        quad.uv = image.SpriteUv();
        // The radius is in local units and the list wants pixels: 12 at scale 0.5 becomes 6.
        quad.cornerRadius = image.cornerRadius * ScaleOf(m);
        Add({quad, {}}, bounds, state);
    }

    void AddText(const Text& text, const UiNodeState& state) {
        const TextLayoutResult& layout = text.layout();
        if (layout.lines.empty()) return;
        std::optional<Color> base, tint;  // asked for once, by the first run that is not clipped away
        Affine m = text.transform().LocalToWorld();
        // Glyphs cannot be squashed, so a text is drawn at its vertical scale, and not at all once an
        // ancestor has shrunk it flat (a panel scaled to zero height on its way out).
        float scale = VerticalScaleOf(m);
        if (scale < 0.01f || ScaleOf(m) < 0.01f) return;
        Rect r = text.transform().rect();
        float descent = layout.lineHeight - layout.ascent;
        for (const TextLine& line : layout.lines) {
            for (const TextRun& run : line.runs) {
                // Each run carries its own x offset, so skipping a blank one does not shift its
                // neighbours.
                if (!HasInk(run.utf8)) continue;
                // The layout measures down from the top of the rect while local y points up: with
                // yMax 20 and a baseline 15 down, the local y is 5.
                Vector2 baseline = m.Apply({r.x + line.x + run.x, r.yMax() - line.baseline});
                // The box reaches from the descent below the baseline up one line height. With
                // line height 20, ascent 15, scale 2 and the baseline at y 100, it spans 90 to
                // 130.
                Rect bounds{baseline.x, baseline.y - descent * scale, run.width * scale,
                            layout.lineHeight * scale};
                if (ClippedAway(bounds, state)) continue;
                if (!base) {
                    tint = text.transitionTint();
                    base = Multiply(text.color, *tint);
                }
                Color color = *base;
                // A run's own colour replaces the text's red, green and blue but is still tinted,
                // and its alpha is multiplied by the base alpha. Run alpha 0.5 on base alpha 0.5
                // gives 0.25, and a group alpha of 0.5 then makes it 0.125.
                if (run.color)
                    color = {run.color->r * tint->r, run.color->g * tint->g, run.color->b * tint->b,
                             run.color->a * base->a};
                color.a *= state.alpha;
                // Skips only this run, as another may have a different alpha.
                if (color.a <= 0) continue;
                DrawText drawn;
                drawn.baseline = baseline;
                drawn.utf8 = run.utf8;
                drawn.size = static_cast<float>(layout.fontSize) * scale;
                drawn.style = run.style;
                drawn.color = color;
                Add({std::move(drawn), {}}, bounds, state);
            }
        }
    }

    void AddCaret(const Text& text, const UiNodeState& state) {
        Color color = focused_->caretColor;
        color.a *= state.alpha;
        if (color.a <= 0) return;
        const float w = focused_->caretWidth;
        // Equal ends give a zero-width rectangle at the caret, which is then widened evenly to
        // both sides: x 50 and width 4 cover 48 to 52, in local units.
        Rect line = LineFrom(text, focused_->caretPosition(), focused_->caretPosition());
        AddQuad(text.transform().LocalToWorld(), {line.x - w / 2, line.y, w, line.height}, color, state);
    }

    // A one-line field: the selection is one band from its first character to its last.
    void AddSelection(const Text& text, const UiNodeState& state) {
        Color color = focused_->selectionColor;
        color.a *= state.alpha;
        if (color.a <= 0) return;
        auto [first, end] = focused_->selection();
        AddQuad(text.transform().LocalToWorld(), LineFrom(text, first, end), color, state);
    }

    // The text's line from before character `first` to before character `end`, in the text's local space.
    static Rect LineFrom(const Text& text, size_t first, size_t end) {
        Rect r = text.transform().rect();
        const TextLayoutResult& layout = text.layout();
        Vector2 from = TextLayout::CaretPosition(layout, text.settings(), {r.width, r.height}, first);
        Vector2 to = TextLayout::CaretPosition(layout, text.settings(), {r.width, r.height}, end);
        // The caret's y runs down from the top of the rect, whereas a Rect starts at its bottom
        // edge. With yMax 20, from.y 4 and line height 24, the top is 16 and the rectangle starts
        // at -8. Only the first position sets the height, so both must be on the same line.
        float top = r.yMax() - from.y;
        return {r.x + from.x, top - layout.lineHeight, to.x - from.x, layout.lineHeight};
    }

    InputField* focused_;
    double now_;
    Text* caretText_ = nullptr;
    Text* selectedText_ = nullptr;
    DrawList list_;
};

}  // namespace

DrawList BuildDrawList(Engine& engine) {
    EventSystem* events = engine.GetSystem<EventSystem>();
    InputField* focused = events ? events->focusedField() : nullptr;
    Builder builder(focused, engine.time().unscaledTime);
    // Gives the engine the time of the next caret flip, a change that happens without any input.
    // It uses the same unscaled clock as the builder, so blinking does not depend on timeScale.
    if (focused) engine.ChangesVisiblyAt(focused->NextCaretFlip(engine.time().unscaledTime));
    // Canvases come back to front, so appending them in turn puts later ones on top.
    for (GameObject* root : CanvasesInDrawOrder(engine))
        CanvasWalker::Walk(
            *root, [&](GameObject& object, const UiNodeState& state) { builder.Visit(object, state); });
    return builder.Take();
}

}  // namespace engine::ui
