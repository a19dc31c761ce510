#pragma once
// The rules a phone screen keeps for a thumb and an eye, checked on what is live and what the frame draws:
// every control takes a tap of 144 x 144 canvas units (48 dp on the 1080-wide reference), every label is at
// least 36 units high and a wrapped paragraph at least 42, and every drawn text stands out from what is
// drawn under it by at least 4.5:1 (the labels of controls that cannot be used now excepted). Each break is
// one line naming the object or the text.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace screen_rules {

namespace eui = engine::ui;

constexpr float kMinTarget = 144;
constexpr int kMinText = 36;
constexpr int kMinParagraph = 42;
constexpr double kMinContrast = 4.5;

inline std::string Number(float v) {
    std::ostringstream out;
    out << std::lround(v);
    return out.str();
}

inline float CanvasScale(const engine::GameObject& object) {
    const eui::Canvas* canvas = object.GetComponentInParent<eui::Canvas>();
    return canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
}

inline engine::Rect Union(engine::Rect a, engine::Rect b) {
    float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}

// What a tap can land on for `control`: the rectangles of the raycast targets on it and below it that belong
// to no nested control (none: nothing can hit it).
inline engine::Rect HitArea(const eui::Selectable& control) {
    std::optional<engine::Rect> area;
    auto add = [&](const engine::GameObject& object) {
        for (auto* graphic : object.GetComponents<eui::Graphic>())
            if (graphic->enabled() && graphic->raycastTarget) {
                engine::Rect r = object.transform().WorldRect();
                area = area ? Union(*area, r) : r;
                return;
            }
    };
    auto visit = [&](auto& self, const engine::GameObject& object) -> void {
        add(object);
        for (const auto& child : object.children())
            if (child->activeInHierarchy() && !child->GetComponent<eui::Selectable>()) self(self, *child);
    };
    visit(visit, control.gameObject());
    return area.value_or(engine::Rect{});
}

// Controls a user can operate now whose tap area is smaller than a finger.
inline std::vector<std::string> SmallTargets(engine::Engine& engine) {
    std::vector<std::string> found;
    for (auto* control : engine.FindObjectsOfType<eui::Selectable>()) {
        if (!control->IsActiveAndEnabled() || !control->IsInteractable()) continue;
        engine::Rect area = HitArea(*control);
        float scale = CanvasScale(control->gameObject());
        float w = area.width / scale, h = area.height / scale;
        if (w < kMinTarget - 0.5f || h < kMinTarget - 0.5f)
            found.push_back("target " + control->gameObject().Path() + " " + Number(w) + "x" + Number(h));
    }
    return found;
}

// Labels that show a text smaller than the least a phone user reads; wrapped paragraphs need body size.
inline std::vector<std::string> SmallTexts(engine::Engine& engine) {
    std::vector<std::string> found;
    for (auto* text : engine.FindObjectsOfType<eui::Text>()) {
        if (!text->IsActiveAndEnabled() || text->text().empty()) continue;
        // A scaled parent (the calendar's grid) draws its labels larger than their font size.
        float local = text->transform().rect().height;
        float scale =
            local > 0 ? text->transform().WorldRect().height / local / CanvasScale(text->gameObject()) : 1;
        if (scale < 0.01f) continue;  // shrunk away: nothing shows
        // Best fit may draw smaller than the font size.
        const eui::TextLayoutResult& drawn = text->layout();
        int size =
            static_cast<int>(std::lround((drawn.fontSize > 0 ? drawn.fontSize : text->fontSize) * scale));
        bool paragraph = drawn.lines.size() > 1;
        int least = paragraph ? kMinParagraph : kMinText;
        if (size < least)
            found.push_back("text " + text->gameObject().Path() + " \"" + text->text() + "\" " +
                            std::to_string(size) + (paragraph ? " (paragraph)" : ""));
    }
    return found;
}

inline std::string Hex(engine::Color c) {
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return out;
}

inline double Luminance(engine::Color c) {
    auto linear = [](float v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
inline double Contrast(engine::Color a, engine::Color b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
inline engine::Color Over(engine::Color top, engine::Color under) {
    float a = top.a;
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

inline engine::Rect Bounds(const eui::DrawQuad& quad) {
    float x0 = quad.corners[0].x, x1 = quad.corners[0].x, y0 = quad.corners[0].y, y1 = quad.corners[0].y;
    for (const auto& c : quad.corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Texts drawn on a flat colour they do not stand out from. The background is every flat quad drawn before
// the text over the middle of its first letters, blended in order onto the clear colour; a text over a
// picture (a map tile, a photo) has no single background and is left out.
// A control that cannot be used now (greyed while another action runs) needs no contrast: its labels are
// left out.
inline std::set<std::string> InactiveLabels(engine::Engine& engine) {
    std::set<std::string> labels;
    for (auto* control : engine.FindObjectsOfType<eui::Selectable>())
        if (control->IsActiveAndEnabled() && !control->IsInteractable())
            for (auto* text : control->gameObject().GetComponentsInChildren<eui::Text>())
                labels.insert(text->text());
    return labels;
}

inline std::vector<std::string> FaintTexts(engine::Engine& engine) {
    eui::DrawList list = eui::BuildDrawList(engine);
    std::set<std::string> inactive = InactiveLabels(engine);
    std::vector<std::string> found;
    for (size_t i = 0; i < list.items.size(); ++i) {
        const auto* text = std::get_if<eui::DrawText>(&list.items[i].shape);
        if (!text || text->utf8.find_first_not_of(' ') == std::string::npos || inactive.count(text->utf8))
            continue;
        engine::Vector2 at{text->baseline.x + text->size * 0.3f, text->baseline.y + text->size * 0.3f};
        std::optional<engine::Color> under = list.clearColor;
        for (size_t j = 0; j < i; ++j) {
            const auto* quad = std::get_if<eui::DrawQuad>(&list.items[j].shape);
            if (!quad || !Bounds(*quad).Contains(at)) continue;
            if (list.items[j].clip && !list.items[j].clip->Contains(at)) continue;
            if (quad->texture) {
                if (quad->color.a > 0.5f) under.reset();
            } else if (under) {
                under = Over(quad->color, *under);
            } else if (quad->color.a >= 0.99f) {
                under = quad->color;
            }
        }
        if (!under) continue;
        double ratio = Contrast(Over(text->color, *under), *under);
        if (ratio < kMinContrast) {
            std::ostringstream line;
            line.precision(2);
            line << "contrast \"" << text->utf8 << "\" " << std::fixed << ratio << " " << Hex(text->color)
                 << " on " << Hex(*under);
            found.push_back(line.str());
        }
    }
    return found;
}

}  // namespace screen_rules
