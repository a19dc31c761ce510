/*
 * Checks that a ContentSizeFitter sizes its object from what the layout group on it reports, and
 * that a change further down reaches it: an added row, a resized cell, wrapped text or a new
 * sprite. Sizes travel upward from cells to rows to the list, and the resulting widths and
 * positions travel back down. Each test changes its input, calls Frames and then reads the
 * rectangles.
 */
#include "LayoutTestFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::ui;
using namespace layout_test;

namespace {

using FitMode = ContentSizeFitter::FitMode;

class LayoutFitterTest : public LayoutFixture {
protected:
    // A list across the top of the canvas that grows downwards with its rows, as a scroll view's content.
    GameObject& List() {
        // Anchored to both top corners with no extra size, the list takes the canvas width of
        // 1080, and its height is left to the fitter. The pivot on the top edge holds that edge in
        // place, so growth goes downwards.
        auto& list = GameObject::Create("List", &canvas);
        list.transform().SetAnchors({0, 1}, {1, 1});
        list.transform().SetPivot({0.5f, 1});
        list.transform().SetSizeDelta({0, 0});
        auto& group = list.AddComponent<VerticalLayoutGroup>();
        // Padding is left, right, top, bottom, which is why the expected list heights begin with
        // 20 + 30.
        group.SetPadding({0, 0, 20, 30});
        group.SetSpacing(10);
        group.SetChildForceExpandHeight(false);
        return list;
    }
};

TEST_F(LayoutFitterTest, ListTakesThePreferredOrMinimumHeightOfItsRows) {
    auto& list = List();
    auto& fitter = list.AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 5; ++i) Probe(list, {-1, -1, -1}, {30, 40, -1}, "Row");
    Frames();
    // Five rows have four gaps: 50 + 200 + 40 = 290.
    EXPECT_FLOAT_EQ(list.transform().rect().height, 20 + 30 + 5 * 40 + 4 * 10);
    EXPECT_FLOAT_EQ(list.transform().rect().width, 1080) << "an unconstrained axis keeps its size";
    EXPECT_FLOAT_EQ(list.transform().WorldRect().yMax(), 2400) << "grows away from its pivot";
    // The last row lies below the top padding and four steps of 40 + 10, at 220.
    EXPECT_TRUE(SameBox(Placement(*list.GetChild(4)), {0, 20 + 4 * 50, 1080, 40}));

    // The same rows now count with their minimum of 30, so the list shrinks to 240.
    fitter.SetVerticalFit(FitMode::MinSize);
    Frames();
    EXPECT_FLOAT_EQ(list.transform().rect().height, 20 + 30 + 5 * 30 + 4 * 10);

    Probe(list, {-1, -1, -1}, {30, 40, -1}, "Added");
    Frames();
    EXPECT_FLOAT_EQ(list.transform().rect().height, 20 + 30 + 6 * 30 + 5 * 10) << "a new row grows the list";
}

TEST_F(LayoutFitterTest, NestedGroupsReportTheirRowsUpward) {
    // Rows are horizontal groups; the list sees each row as tall as its tallest cell.
    auto& list = List();
    list.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    // The argument is the text cell's height alone. The icon is 60 high, so a row is never lower
    // than that: 80 gives a row of 80, but 50 gives one of 60. The text cell is returned so that a
    // test can resize it later.
    auto makeRow = [&](float tallest) {
        auto& row = GameObject::Create("Row", &list);
        auto& group = row.AddComponent<HorizontalLayoutGroup>();
        group.SetChildForceExpandWidth(false);
        group.SetChildForceExpandHeight(false);
        Probe(row, {-1, 100, -1}, {-1, 60, -1}, "Icon");
        return &Probe(row, {-1, 300, 1}, {-1, tallest, -1}, "Text");
    };
    makeRow(80);
    SizeProbe* second = makeRow(50);
    Frames();
    EXPECT_FLOAT_EQ(list.transform().rect().height, 20 + 30 + 80 + 10 + 60);
    // The icon takes 100 of 1080 and the only flexible cell takes the rest. Its height stays 50 in
    // a row of 60 because expanding the height is off.
    EXPECT_TRUE(SameBox(Placement(second->gameObject()), {100, 0, 980, 50}));

    // The cell is two levels below the fitter, so its row must first report 120 before the list
    // can grow.
    second->Change({-1, 300, 1}, {-1, 120, -1});
    Frames();
    EXPECT_FLOAT_EQ(list.transform().rect().height, 20 + 30 + 80 + 10 + 120);
    EXPECT_TRUE(SameBox(Placement(*list.GetChild(1)), {0, 20 + 80 + 10, 1080, 120}));
}

TEST_F(LayoutFitterTest, AWrappingTextInARowMakesTheRowTaller) {
    // Two half-width cells; the right one wraps at the width the row gives it, and the row follows.
    auto& list = List();
    list.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    auto& row = GameObject::Create("Row", &list);
    // Keeps the row at 50 while both texts are one short line, so the later growth can come only
    // from wrapping.
    row.AddComponent<LayoutElement>().SetMinHeight(50);
    row.AddComponent<HorizontalLayoutGroup>().SetChildForceExpandHeight(true);
    Text* cells[2];
    for (Text*& cell : cells) {
        auto& object = GameObject::Create("Cell", &row);
        auto& element = object.AddComponent<LayoutElement>();
        // Overrides the width the Text itself would prefer. With equal flexible weights each cell
        // then gets half of 1080, however long its text is.
        element.SetPreferredWidth(0);
        element.SetFlexibleWidth(1);
        cell = &object.AddComponent<Text>("short");
        cell->fontSize = 30;
    }
    Frames();
    EXPECT_FLOAT_EQ(row.transform().rect().height, 50);

    cells[1]->SetText(std::string(200, 'w'));
    Frames();
    // A wrapped text's height depends on its width, so widths must be settled before heights: this
    // value is right only once the cell is 540 wide.
    float wrapped = cells[1]->preferredHeight();
    EXPECT_GT(wrapped, 100) << "200 letters do not fit in one line of 540";
    EXPECT_FLOAT_EQ(cells[1]->transform().rect().width, 540);
    EXPECT_FLOAT_EQ(row.transform().rect().height, wrapped);
}

TEST_F(LayoutFitterTest, HorizontalFitSizesARowToItsCells) {
    // Starts smaller than its cells on both axes, so each axis has to be resized to pass.
    auto& row = Panel({10, 10});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.SetPadding({8, 12, 0, 0});
    group.SetSpacing(4);
    auto& fitter = row.AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(FitMode::PreferredSize);
    fitter.SetVerticalFit(FitMode::PreferredSize);
    Probe(row, {-1, 50, -1}, {-1, 20, -1});
    Probe(row, {-1, 70, -1}, {-1, 30, -1});
    Frames();
    EXPECT_FLOAT_EQ(row.transform().rect().width, 8 + 50 + 4 + 70 + 12);
    // Across the row the tallest cell counts, not the sum.
    EXPECT_FLOAT_EQ(row.transform().rect().height, 30);
    // The left padding, the first cell and one gap come before it: 8 + 50 + 4 = 62.
    EXPECT_TRUE(SameBox(Placement(*row.GetChild(1)), {62, 0, 70, 30}));
}

TEST_F(LayoutFitterTest, ASpriteWrittenToTheImageFieldResizesItsRow) {
    auto& list = List();
    list.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    auto& icon = GameObject::Create("Icon", &list).AddComponent<Image>();
    Frames();
    EXPECT_FLOAT_EQ(list.transform().rect().height, 20 + 30) << "no sprite, no height";
    auto texture = std::make_shared<Texture>();
    texture->width = 64;
    texture->height = 48;
    // Plain field writes call nothing on the Image, so the layout has to notice the new sprite by
    // itself in a later frame.
    icon.sprite.texture = texture;  // not through SetSprite
    Frames();
    EXPECT_FLOAT_EQ(list.transform().rect().height, 20 + 30 + 48);
    // The scale alone changes here while the texture stays the same, so it has to be noticed as
    // well: 48 pixels now give a height of 96.
    icon.sprite.pixelsPerUnit = 50;  // twice the canvas units
    Frames();
    EXPECT_FLOAT_EQ(list.transform().rect().height, 20 + 30 + 96);
}

}  // namespace
