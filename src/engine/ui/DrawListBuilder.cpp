#include "engine/ui/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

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
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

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

float ScaleOf(const Affine& m) { return std::sqrt(m.a * m.a + m.b * m.b); }

bool HasInk(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c != ' ' && c != '\t'; });
}

class Builder {
public:
    Builder(InputField* focused, double now) : focused_(focused), now_(now) {
        if (focused_ && focused_->CaretVisible(now_)) caretText_ = focused_->textComponent.Get();
    }

    void Visit(GameObject& object, const UiNodeState& state) {
        if (state.clip && (state.clip->width <= 0 || state.clip->height <= 0)) return;
        for (const auto& c : object.components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<Image*>(c.get())) {
                AddImage(*image, state);
            } else if (auto* text = dynamic_cast<Text*>(c.get())) {
                AddText(*text, state);
                if (text == caretText_) AddCaret(*text, state);
            }
        }
    }

    DrawList Take() { return std::move(list_); }

private:
    void Add(DrawItem item, const Rect& bounds, const UiNodeState& state) {
        if (state.clip && !Overlaps(bounds, *state.clip)) return;
        item.clip = state.clip;
        list_.items.push_back(std::move(item));
    }

    void AddQuad(const Affine& m, const Rect& local, Color color, const UiNodeState& state,
                 std::shared_ptr<const Texture> texture = nullptr, Rect uv = {0, 0, 1, 1}, float radius = 0) {
        DrawQuad quad;
        quad.corners[0] = m.Apply({local.x, local.y});
        quad.corners[1] = m.Apply({local.x, local.yMax()});
        quad.corners[2] = m.Apply({local.xMax(), local.yMax()});
        quad.corners[3] = m.Apply({local.xMax(), local.y});
        quad.color = color;
        quad.texture = std::move(texture);
        quad.uv = uv;
        quad.cornerRadius = radius;
        Rect bounds = Bounds(quad.corners);
        Add({quad, {}}, bounds, state);
    }

    void AddImage(const Image& image, const UiNodeState& state) {
        Color color = image.TintedColor();
        color.a *= state.alpha;
        if (color.a <= 0) return;
        Affine m = image.transform().LocalToWorld();
        AddQuad(m, image.DrawnRect(), color, state, image.sprite.texture, image.SpriteUv(),
                image.cornerRadius * ScaleOf(m));
    }

    void AddText(const Text& text, const UiNodeState& state) {
        const TextLayoutResult& layout = text.layout();
        if (layout.lines.empty()) return;
        Color base = text.TintedColor();
        Color tint = text.transitionTint();
        Affine m = text.transform().LocalToWorld();
        float scale = ScaleOf(m);
        Rect r = text.transform().rect();
        float descent = layout.lineHeight - layout.ascent;
        for (const TextLine& line : layout.lines) {
            for (const TextRun& run : line.runs) {
                if (!HasInk(run.utf8)) continue;
                Color color = base;
                if (run.color)
                    color = {run.color->r * tint.r, run.color->g * tint.g, run.color->b * tint.b,
                             run.color->a * base.a};
                color.a *= state.alpha;
                if (color.a <= 0) continue;
                DrawText drawn;
                drawn.baseline = m.Apply({r.x + line.x + run.x, r.yMax() - line.baseline});
                drawn.utf8 = run.utf8;
                drawn.size = static_cast<float>(layout.fontSize) * scale;
                drawn.style = run.style;
                drawn.color = color;
                Rect bounds{drawn.baseline.x, drawn.baseline.y - descent * scale, run.width * scale,
                            layout.lineHeight * scale};
                Add({std::move(drawn), {}}, bounds, state);
            }
        }
    }

    void AddCaret(const Text& text, const UiNodeState& state) {
        Color color = focused_->caretColor;
        color.a *= state.alpha;
        if (color.a <= 0) return;
        Rect r = text.transform().rect();
        const TextLayoutResult& layout = text.layout();
        Vector2 at = TextLayout::CaretPosition(layout, text.settings(), {r.width, r.height},
                                               focused_->caretPosition());
        float w = focused_->caretWidth;
        float top = r.yMax() - at.y;
        Rect local{r.x + at.x - w / 2, top - layout.lineHeight, w, layout.lineHeight};
        AddQuad(text.transform().LocalToWorld(), local, color, state);
    }

    InputField* focused_;
    double now_;
    Text* caretText_ = nullptr;
    DrawList list_;
};

}  // namespace

DrawList BuildDrawList(Engine& engine) {
    EventSystem* events = engine.GetSystem<EventSystem>();
    Builder builder(events ? events->focusedField() : nullptr, engine.time().unscaledTime);
    for (GameObject* root : CanvasesInDrawOrder(engine))
        CanvasWalker::Walk(
            *root, [&](GameObject& object, const UiNodeState& state) { builder.Visit(object, state); });
    return builder.Take();
}

}  // namespace engine::ui
