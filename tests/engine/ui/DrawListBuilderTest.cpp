/*
 * Builds small UI trees, turns them into a draw list and checks which items come out, in what
 * order and with what geometry, colour and clip. The red channel of each image serves as its
 * identity, so a list can be compared as a row of numbers. The tests cover canvas and hierarchy
 * order, sprite regions, group alpha, clipping by viewports and masks, text runs in screen pixels,
 * and content flattened by its parent's scale.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "fixtures/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class DrawListBuilderTest : public ui_test::UiFixture {
protected:
    // Images are told apart by their red channel.
    Image& Tagged(const std::string& name, float tag, Rect screen, GameObject* parent = nullptr) {
        auto& image = Box(name, screen, parent).AddComponent<Image>();
        image.color = {tag, 0, 0, 1};
        return image;
    }

    // The pointers refer into the list's own items, so the list must outlive the result. Tests
    // that look at single quads therefore keep the list in a local and collect again after
    // rebuilding it.
    std::vector<const DrawQuad*> Quads(const DrawList& list) {
        std::vector<const DrawQuad*> quads;
        for (auto& item : list.items)
            if (auto* q = std::get_if<DrawQuad>(&item.shape)) quads.push_back(q);
        return quads;
    }
    std::vector<float> Tags(const DrawList& list) {
        std::vector<float> tags;
        for (auto* q : Quads(list)) tags.push_back(q->color.r);
        return tags;
    }
};

TEST_F(DrawListBuilderTest, ItemsFollowCanvasOrderThenHierarchyOrder) {
    auto& top = GameObject::Create("Top");
    top.AddComponent<Canvas>().sortingOrder = 1;
    Tagged("Overlay", 0.9f, {0, 0, 10, 10}, &top);
    // As the first root it would be drawn at the bottom if root order were decisive, yet its tag
    // is expected last because of its sorting order.
    top.SetSiblingIndex(0);

    auto& parent = Tagged("Parent", 0.1f, {0, 0, 500, 500});
    auto& child = Tagged("Child", 0.2f, {0, 0, 100, 100}, &parent.gameObject());
    Tagged("Grandchild", 0.3f, {0, 0, 50, 50}, &child.gameObject());
    Tagged("Sibling", 0.4f, {0, 0, 100, 100}, &parent.gameObject());
    Tagged("Later", 0.5f, {0, 0, 100, 100});
    // The walk is depth first with parents before children, so the grandchild (0.3) comes before
    // its parent's sibling (0.4).
    EXPECT_EQ(Tags(BuildDrawList(engine)), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.9f}));

    // The whole subtree moves with the child: 0.2 and 0.3 now both follow 0.4, while 0.5 stays
    // behind everything under the parent.
    child.gameObject().SetAsLastSibling();
    EXPECT_EQ(Tags(BuildDrawList(engine)), (std::vector<float>{0.1f, 0.4f, 0.2f, 0.3f, 0.5f, 0.9f}));
}

TEST_F(DrawListBuilderTest, QuadsCarryGeometryTextureAndRoundedCorners) {
    auto texture = std::make_shared<Texture>();
    texture->width = 200;
    texture->height = 100;
    texture->rgba.assign(200 * 100 * 4, 255);
    auto& image = Tagged("Photo", 0.5f, {100, 200, 300, 400});
    image.SetSprite({texture, {50, 0, 100, 100}});
    image.cornerRadius = 12;
    DrawList list = BuildDrawList(engine);
    auto quads = Quads(list);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0]->corners[0], (Vector2{100, 200}));
    EXPECT_EQ(quads[0]->corners[2], (Vector2{400, 600}));
    EXPECT_EQ(quads[0]->texture, texture);
    // The region is given in texture pixels and comes out as fractions: 50 / 200 = 0.25, 100 / 200
    // = 0.5, and the full height of 100 gives 1.
    EXPECT_EQ(quads[0]->uv, (Rect{0.25f, 0, 0.5f, 1}));
    EXPECT_FLOAT_EQ(quads[0]->cornerRadius, 12);

    image.preserveAspect = true;  // a square region in a 300 x 400 rectangle
    list = BuildDrawList(engine);
    // The assignment above replaced the items, so the earlier pointers can no longer be used.
    quads = Quads(list);
    ASSERT_EQ(quads.size(), 1u);
    // The square shrinks to the 300 width and is centred in the 400 height, leaving 50 free below
    // and above: y runs from 250 to 550.
    EXPECT_EQ(quads[0]->corners[0], (Vector2{100, 250}));
    EXPECT_EQ(quads[0]->corners[2], (Vector2{400, 550}));
}

TEST_F(DrawListBuilderTest, GroupAlphaMultipliesDownAndInvisibleItemsAreLeftOut) {
    auto& outer = Box("Outer", {0, 0, 500, 500});
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& inner = Box("Inner", {0, 0, 500, 500}, &outer);
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    Tagged("Half", 0.1f, {0, 0, 10, 10}, &outer).color.a = 1;
    Tagged("Quarter", 0.2f, {0, 0, 10, 10}, &inner).color.a = 0.8f;
    Tagged("Clear", 0.3f, {0, 0, 10, 10}).color.a = 0;
    Tagged("Off", 0.4f, {0, 0, 10, 10}).SetEnabled(false);
    Tagged("Inactive", 0.5f, {0, 0, 10, 10}).gameObject().SetActive(false);
    auto& gone = Box("Gone", {0, 0, 10, 10});
    gone.AddComponent<CanvasGroup>().alpha = 0;
    Tagged("InGone", 0.6f, {0, 0, 10, 10}, &gone);
    auto& text =
        Box("Label", {0, 0, 300, 100}, &inner).AddComponent<Text>("<color=#00FF0080>hi</color> there");
    text.color = {0, 0, 0, 0.5f};

    DrawList list = BuildDrawList(engine);
    auto quads = Quads(list);
    // Clear, Off, Inactive and InGone are each left out for a different reason. Quarter precedes
    // Half because Inner was added to Outer before Half was.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0]->color.r, 0.2f);
    EXPECT_FLOAT_EQ(quads[0]->color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(quads[1]->color.r, 0.1f);
    EXPECT_FLOAT_EQ(quads[1]->color.a, 0.5f);
    std::vector<std::pair<std::string, float>> runs;
    for (auto& item : list.items)
        if (auto* t = std::get_if<DrawText>(&item.shape)) runs.emplace_back(t->utf8, t->color.a);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, "hi");
    // The tag's 80 is hexadecimal, so 128 / 255 = 0.502; times 0.5 for the label and 0.5 x 0.5 for
    // the two groups this is about 0.063.
    EXPECT_NEAR(runs[0].second, 128.0f / 255 * 0.5f * 0.25f, 1e-5) << "tag alpha x label alpha x groups";
    EXPECT_EQ(runs[1].first, " there");
    EXPECT_FLOAT_EQ(runs[1].second, 0.5f * 0.25f);
}

TEST_F(DrawListBuilderTest, ViewportsAndMasksClipAndDropWhatLiesOutside) {
    auto& view = Box("View", {100, 1000, 400, 400});
    view.AddComponent<ScrollRect>();
    // It is 100 shorter than the view at the top, so the tests can tell clipping to the viewport
    // from clipping to the view.
    auto& viewport = Box("Viewport", {100, 1000, 400, 300}, &view);  // the scroll view's viewport
    view.GetComponent<ScrollRect>()->viewport = &viewport;
    auto& content = Box("Content", {100, 400, 400, 1000}, &viewport);
    view.GetComponent<ScrollRect>()->content = &content;
    Tagged("Inside", 0.1f, {150, 1100, 100, 100}, &content);
    // Spans y 950 to 1050 over the viewport's lower edge at 1000, so it must be kept and carry the
    // clip. The next one ends at 600 and must vanish.
    Tagged("Across", 0.2f, {150, 950, 100, 100}, &content);
    Tagged("Below", 0.3f, {150, 500, 100, 100}, &content);
    auto& masked = Box("Masked", {300, 1000, 100, 150}, &content);
    masked.AddComponent<RectMask2D>();
    Tagged("InMask", 0.4f, {250, 1100, 300, 300}, &masked);
    Tagged("Outside", 0.5f, {600, 600, 50, 50});
    Frames();

    DrawList list = BuildDrawList(engine);
    std::vector<std::pair<float, std::optional<Rect>>> got;
    for (auto& item : list.items)
        if (auto* q = std::get_if<DrawQuad>(&item.shape)) got.emplace_back(q->color.r, item.clip);
    const Rect viewRect{100, 1000, 400, 300};
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], (std::pair<float, std::optional<Rect>>{0.1f, viewRect}));
    EXPECT_EQ(got[1], (std::pair<float, std::optional<Rect>>{0.2f, viewRect}));
    // The mask lies wholly inside the viewport, so the clip of the two together is the mask's own
    // rectangle.
    EXPECT_EQ(got[2], (std::pair<float, std::optional<Rect>>{0.4f, Rect{300, 1000, 100, 150}}));
    EXPECT_EQ(got[3], (std::pair<float, std::optional<Rect>>{0.5f, std::nullopt}));

    // Its y range, 1350 to 1400, is still within the view but above the viewport's top edge at
    // 1300.
    Box("Label", {150, 1350, 300, 50}, &content).AddComponent<Text>("above the view");
    for (auto& item : BuildDrawList(engine).items)
        EXPECT_FALSE(std::holds_alternative<DrawText>(item.shape))
            << "text outside the viewport is dropped too";
}

TEST_F(DrawListBuilderTest, TextRunsSitWhereTheLabelLaysThemOutInScreenPixels) {
    input.screenSize = {540, 1200};  // canvas scale 0.5
    Frames();
    // 400 x 200 units with the bottom-left corner at (100, 1000) on the screen.
    auto& text = Box("Label", {100, 1000, 400, 200}).AddComponent<Text>("hello <b>world</b>");
    text.fontSize = 40;
    text.alignment = TextAnchor::UpperRight;
    std::vector<DrawText> runs;
    for (auto& item : BuildDrawList(engine).items)
        if (auto* t = std::get_if<DrawText>(&item.shape)) runs.push_back(*t);
    // "hello world" is 242 units wide, right-aligned in 400: starts at 158; baseline 38 below the top.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].utf8, "hello ");
    // The font size is scaled as well: 40 units x 0.5 = 20 pixels.
    EXPECT_FLOAT_EQ(runs[0].size, 20);
    EXPECT_NEAR(runs[0].baseline.x, 100 + 158 * 0.5f, 1e-3);
    EXPECT_NEAR(runs[0].baseline.y, 1000 + (200 - 38) * 0.5f, 1e-3);
    EXPECT_EQ(runs[1].utf8, "world");
    EXPECT_EQ(runs[1].style, FontStyle::Bold);
    // "hello " takes 132 of the 242 units, so the bold run starts at 290 units, which is 100 + 145
    // = 245 on the screen.
    EXPECT_NEAR(runs[1].baseline.x, 100 + (158 + 132) * 0.5f, 1e-3);
    EXPECT_EQ(runs[0].color, text.color);
}

// A hidden overlay stays active, scaled to zero height, while its spinner keeps turning: nothing of it may
// reach the list, or the turning would redraw the screen every frame.
TEST_F(DrawListBuilderTest, WhatItsParentShrankFlatIsNotDrawn) {
    auto& panel = Box("Panel", {0, 0, 400, 200});
    Box("Label", {0, 0, 400, 200}, &panel).AddComponent<Text>("Memuat...");
    auto& spinner = Box("Spinner", {100, 50, 100, 100}, &panel);
    spinner.AddComponent<Image>();
    // Builds a fresh list on each call, so every count reflects the transforms as they are at that
    // moment.
    auto items = [&] {
        int texts = 0, quads = 0;
        for (auto& item : BuildDrawList(engine).items) {
            texts += std::holds_alternative<DrawText>(item.shape);
            quads += std::holds_alternative<DrawQuad>(item.shape);
        }
        return std::pair{texts, quads};
    };
    EXPECT_EQ(items(), std::pair(1, 1));
    panel.transform().SetLocalScale({1, 0, 1});
    EXPECT_EQ(items(), std::pair(0, 0)) << "a panel scaled to zero height hides its labels and images";
    // The turn gives the spinner's own axes a slant, but the parent's zero scale is applied after
    // it and still squashes the result to a line. A check of the spinner's local transform alone
    // would not notice this.
    spinner.transform().SetLocalRotationZ(30);
    EXPECT_EQ(items(), std::pair(0, 0)) << "turned, the flat spinner still covers no pixel";
    // Any height above zero brings both items back, so being hidden is not remembered.
    panel.transform().SetLocalScale({1, 0.5f, 1});
    EXPECT_EQ(items(), std::pair(1, 1));
}

}  // namespace
