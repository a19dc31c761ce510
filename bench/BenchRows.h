#pragma once
// The list row both engine benchmarks use: twelve objects with an image, labels, nested horizontal and
// vertical layouts and layout elements, built from plain components so that the figures measure the engine
// and the layout, not any one widget. Beside it, the same tree as bare heap structs, for the references.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/ui/Build.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Nanoseconds(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

// After many small blocks were freed, the allocator tidies them up on the next large request, at a cost of
// milliseconds that would land on whichever measured side asks first. One untimed large request does it.
inline void SettleHeap() {
    auto block = std::make_unique<char[]>(64 * 1024);
    benchmark::DoNotOptimize(block.get());
}

// Carries what an image carries.
class Picture : public engine::Component {
    ENGINE_COMPONENT(Picture)
public:
    engine::Color color;
    std::shared_ptr<const int> texture;  // a shared texture handle
    float cornerRadius = 0;
    bool raycastTarget = true;
};

// Carries what a label carries and wants the size its text would take.
class Label : public engine::Component, public engine::ui::ILayoutElement {
    ENGINE_COMPONENT(Label)
public:
    std::string text;
    float fontSize = 32;
    engine::Color color;

    engine::ui::LayoutSizes GetLayoutSizes(engine::Axis axis) const override {
        if (axis == engine::Axis::Horizontal)
            return {-1, 0.55f * fontSize * static_cast<float>(text.size()), -1};
        return {-1, 1.2f * fontSize, -1};
    }
};

constexpr int kObjectsPerRow = 12;
inline const char* kRowTemplate = "Bench/Row";

inline void RegisterRowTemplate() {
    using namespace engine::ui;
    if (engine::Templates::IsRegistered(kRowTemplate)) return;
    engine::Templates::Register(kRowTemplate, [](engine::GameObject& root) {
        Node row(root);
        row.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 160});
        row.Add<Picture>([](Picture& p) { p.cornerRadius = 16; })
            .Add<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
                g.SetPadding({24, 24, 16, 16});
                g.SetSpacing(16);
                g.SetChildForceExpandWidth(false);
                g.SetChildForceExpandHeight(false);
            })
            .Add<LayoutElement>([](LayoutElement& e) { e.SetMinHeight(160); });
        Node::Child(row, "Icon").Add<Picture>().Add<LayoutElement>([](LayoutElement& e) {
            e.SetPreferredWidth(120);
            e.SetPreferredHeight(120);
        });
        auto texts = Node::Child(row, "Texts")
                         .Add<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
                             g.SetSpacing(4);
                             g.SetChildForceExpandHeight(false);
                         })
                         .Add<LayoutElement>([](LayoutElement& e) { e.SetFlexibleWidth(1); });
        Node::Child(texts, "Title").Add<Label>([](Label& l) { l.text = "Toko Sumber Rejeki"; });
        Node::Child(texts, "Subtitle").Add<Label>([](Label& l) {
            l.text = "Jl. Merdeka 12, Bandung";
            l.fontSize = 26;
        });
        auto meta = Node::Child(texts, "Meta").Add<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
            g.SetSpacing(8);
            g.SetChildForceExpandWidth(false);
        });
        Node::Child(meta, "Date").Add<Label>([](Label& l) { l.text = "12/03/2024"; });
        Node::Child(meta, "Dot").Add<Picture>().Add<LayoutElement>([](LayoutElement& e) {
            e.SetPreferredWidth(8);
        });
        Node::Child(meta, "Amount").Add<Label>([](Label& l) { l.text = "Rp 1.250.000"; });
        auto badge = Node::Child(row, "Badge").Add<Picture>().Add<LayoutElement>([](LayoutElement& e) {
            e.SetPreferredWidth(96);
            e.SetPreferredHeight(48);
        });
        Node::Child(badge, "Text").Stretch().Add<Label>([](Label& l) { l.text = "New"; });
        Node::Child(row, "Chevron").Add<Picture>().Add<LayoutElement>([](LayoutElement& e) {
            e.SetPreferredWidth(32);
        });
    });
}

// A canvas with a scrolling list's content: a vertical layout that fits its height to its rows.
struct ListScene {
    engine::GameObject* canvas;
    engine::GameObject* content;
};

inline ListScene MakeListScene() {
    using namespace engine::ui;
    auto canvas = Node::Root("Canvas").Size({1080, 2400}).Position({540, 1200});
    auto content = Node::Child(canvas, "Content")
                       .Anchors({0, 1}, {1, 1})
                       .Pivot({0.5f, 1})
                       .Size({0, 0})
                       .Add<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
                           g.SetSpacing(12);
                           g.SetChildForceExpandHeight(false);
                       })
                       .Add<ContentSizeFitter>([](ContentSizeFitter& f) {
                           f.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
                       });
    return {&canvas.object(), &content.object()};
}

// The same tree as bare structs: a node per object, a heap block per component, owned by vectors.
struct PlainComponent {
    virtual ~PlainComponent() = default;
};
struct PlainPicture : PlainComponent {
    engine::Color color;
    std::shared_ptr<const int> texture;
    float cornerRadius = 0;
    bool raycastTarget = true;
};
struct PlainLabel : PlainComponent {
    std::string text;
    float fontSize = 32;
    engine::Color color;
};
struct PlainLayout : PlainComponent {
    float values[12] = {};
};
struct PlainNode {
    std::string name;
    bool active = true;
    float placement[15] = {};
    PlainNode* parent = nullptr;
    std::vector<std::unique_ptr<PlainComponent>> components;
    std::vector<std::unique_ptr<PlainNode>> children;

    PlainNode& Add(std::string childName) {
        children.push_back(std::make_unique<PlainNode>());
        children.back()->name = std::move(childName);
        children.back()->parent = this;
        return *children.back();
    }
    template <class T>
    PlainNode& With() {
        components.push_back(std::make_unique<T>());
        return *this;
    }
};

inline PlainLabel& LabelOf(PlainNode& node, const char* text) {
    auto label = std::make_unique<PlainLabel>();
    label->text = text;
    PlainLabel& ref = *label;
    node.components.push_back(std::move(label));
    return ref;
}

inline void PlainRow(PlainNode& row) {
    row.With<PlainPicture>().With<PlainLayout>().With<PlainLayout>();
    row.Add("Icon").With<PlainPicture>().With<PlainLayout>();
    PlainNode& texts = row.Add("Texts").With<PlainLayout>().With<PlainLayout>();
    LabelOf(texts.Add("Title"), "Toko Sumber Rejeki");
    LabelOf(texts.Add("Subtitle"), "Jl. Merdeka 12, Bandung");
    PlainNode& meta = texts.Add("Meta").With<PlainLayout>();
    LabelOf(meta.Add("Date"), "12/03/2024");
    meta.Add("Dot").With<PlainPicture>().With<PlainLayout>();
    LabelOf(meta.Add("Amount"), "Rp 1.250.000");
    PlainNode& badge = row.Add("Badge").With<PlainPicture>().With<PlainLayout>();
    LabelOf(badge.Add("Text"), "New");
    row.Add("Chevron").With<PlainPicture>().With<PlainLayout>();
}

}  // namespace bench
