/*
 * Drives a scroll view with simulated drags, taps and wheel turns, and checks where its content
 * goes and which buttons are clicked. Screen y grows upwards, so the view spans 500 to 1500 and
 * content at rest has its top at 1500. Scrolling down the list raises the content and lowers the
 * normalized position from 1 to 0. Listeners record clicks and reported positions in order, and
 * the tests compare those records with the content's world rectangle.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A 600 x 1000 view at (100, 500) over 30 rows of 100: 2000 units hidden, so 1 px of drag = 1/2000.
class ScrollRectTest : public ui_test::UiFixture {
protected:
    ScrollRectTest() {
        auto& under = Box("Under", {0, 0, 1080, 2400});
        under.AddComponent<Image>();
        under.AddComponent<Button>().onClick.AddListener([this] { clicks.push_back("Under"); });

        view = &Box("View", {100, 500, 600, 1000});
        view->AddComponent<Image>();
        scroll = &view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = &GameObject::Create("Content", view);
        auto& t = content->transform();
        // Anchored and pivoted at the view's top edge, so the content's height can change without
        // moving its top, and an anchored y of 0 means the start of the list.
        t.SetAnchors({0, 1}, {1, 1});
        t.SetPivot({0.5f, 1});
        t.SetSizeDelta({0, 3000});
        for (int i = 0; i < 30; ++i) {
            auto& row = GameObject::Create("Row" + std::to_string(i), content);
            row.transform().SetAnchors({0, 1}, {1, 1});
            row.transform().SetPivot({0.5f, 1});
            row.transform().SetSizeDelta({0, 100});
            row.transform().SetAnchoredPosition({0, -100.0f * static_cast<float>(i)});
            row.AddComponent<Image>();
            // Copied into the listener, which runs long after this loop variable is gone.
            std::string name = row.name();
            row.AddComponent<Button>().onClick.AddListener([this, name] { clicks.push_back(name); });
        }
        scroll->content = content;
        scroll->onValueChanged.AddListener([this](Vector2 v) { changes.push_back(v.y); });
        // Settles the view before a test begins. A later test expects exactly one event after its
        // first change, so this frame must report none.
        Frames();
    }

    float ContentTop() const { return content->transform().WorldRect().yMax(); }

    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<std::string> clicks;
    std::vector<float> changes;
};

TEST_F(ScrollRectTest, DragScrollsTheContentWithTheFingerAndClicksNothing) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "starts at the top";
    Drag({400, 800}, {400, 1100});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FLOAT_EQ(ContentTop(), 1500 + 300);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 300.0f / 2000, 1e-5);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), 0.85f, 1e-5);
    EXPECT_FALSE(scroll->isDragging());

    // The content's top is at 1800, so y 1450 lies 350 below it, within row 3's 300 to 400.
    Tap({400, 1450});  // the top row of the view is now row 3
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row3"}));
}

TEST_F(ScrollRectTest, MovementIsClampedToTheContent) {
    struct Case {
        float dragBy;  // pointer movement upwards
        float position;
    };
    // The cases build on each other, as the view keeps its position between drags: still at the
    // top, then 900 down, then held at the end, then 100 back from the end.
    const Case cases[] = {{-500, 1}, {900, 1 - 900.0f / 2000}, {5000, 0}, {-100, 100.0f / 2000}};
    for (const Case& c : cases) {
        Drag({400, 1000}, {400, 1000 + c.dragBy}, 5);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.position, 1e-5) << c.dragBy;
    }
}

TEST_F(ScrollRectTest, TheWheelScrollsWhereThePointerIs) {
    input.pointerPresent = true;
    input.pointerPosition = {400, 1000};
    input.scrollDelta = -200;  // turned down: further down the list
    Frames();
    input.scrollDelta = 0;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.9f, 1e-5);
    // From 0.9 this would add 500 / 2000 and reach 1.15; the position stops at 1.
    input.scrollDelta = 500;
    Frames();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    input.pointerPosition = {900, 1000};  // outside the view
    // The view ends at x 700. Had this turn counted, the position would drop to 0.9.
    input.scrollDelta = -200;
    Frames();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, NormalisedPositionMovesTheContentAndReportsIt) {
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->transform().WorldRect().y, 500)
        << "bottom of the content on the bottom of the view";
    // No frame has run since the call, so the event is sent from within it.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0], 0);
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(ContentTop(), 1500 + 1000);
    Frames();
    EXPECT_EQ(changes.size(), 2u) << "no event for a frame without change";
}

TEST_F(ScrollRectTest, ContentThatShrinksIsBroughtBackAndShortContentRestsAtItsPivot) {
    scroll->SetVerticalNormalizedPosition(0);
    // The top stays at 3500 when the height drops, which lifts the bottom to 2000, far above the
    // view's 500. The frame has to bring the content down by 1500.
    content->transform().SetSizeDelta({0, 1500});
    Frames();
    EXPECT_FLOAT_EQ(content->transform().WorldRect().y, 500) << "kept in bounds after the frame's layout";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

    content->transform().SetSizeDelta({0, 400});
    Frames();
    EXPECT_FLOAT_EQ(ContentTop(), 1500) << "shorter than the view: hangs from the top, as its pivot says";
    Drag({400, 1200}, {400, 900});
    EXPECT_FLOAT_EQ(ContentTop(), 1500);
}

// A list that rearranges its content under a moving finger: the drag goes on from where the content was
// put, it does not snap back to where the finger first took it.
TEST_F(ScrollRectTest, ContentShiftedDuringADragStaysShiftedAsTheDragGoesOn) {
    Press({400, 1000});
    MoveTo({400, 1100});
    ASSERT_TRUE(scroll->isDragging());
    EXPECT_FLOAT_EQ(ContentTop(), 1500 + 100);
    scroll->ShiftContent({0, 200});
    EXPECT_FLOAT_EQ(ContentTop(), 1500 + 300);
    // Adds the finger's last 100 to the shifted position. Reckoned from where the drag began, the
    // top would be at 1500 + 200 and the shift would be lost.
    MoveTo({400, 1200});
    EXPECT_FLOAT_EQ(ContentTop(), 1500 + 400);
    Release();
    EXPECT_FLOAT_EQ(ContentTop(), 1500 + 400);

    scroll->ShiftContent({0, -150});  // without a drag: moved, and still within bounds
    Frames();
    EXPECT_FLOAT_EQ(ContentTop(), 1500 + 250);
}

TEST_F(ScrollRectTest, RowsScrolledOutOfTheViewCannotBeTapped) {
    // Row 12 lies at 300-400 on screen, below the view: clipped away.
    Tap({400, 350});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under"}));
    // 950 below the content's top, which is within row 9 and inside the view.
    Tap({400, 550});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under", "Row9"}));
}

}  // namespace
