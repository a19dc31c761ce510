#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "fixtures/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A 600 x 1000 view at (100, 500) over 30 rows of 100: 2000 units hidden, so 1 px of drag = 1/2000.
class ScrollRectTest : public ui_test::UiFixture {
protected:
    ScrollRectTest() {
        content = &RowList(clicks);
        view = content->parent();
        scroll = view->GetComponent<ScrollRect>();
        scroll->onValueChanged.AddListener([this](Vector2 v) { changes.push_back(v.y); });
        Frames();
    }

    float ContentTop() const { return content->transform().WorldRect().yMax(); }
    // A drag whose finger rests before it lifts, so that nothing is thrown.
    void DragAndRest(Vector2 from, Vector2 to, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            float f = static_cast<float>(i) / static_cast<float>(steps);
            MoveTo({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        }
        Frames(kRestFrames);
        Release();
    }
    // Frames after a release until the content comes to rest, at most `limit`; the content's top after each.
    std::vector<float> Glide(int limit = 600) {
        std::vector<float> tops;
        while (static_cast<int>(tops.size()) < limit &&
               (scroll->velocity().x != 0 || scroll->velocity().y != 0)) {
            Frames();
            tops.push_back(ContentTop());
        }
        return tops;
    }

    static constexpr int kRestFrames = 7;  // more than 0.1 s

    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<std::string> clicks;
    std::vector<float> changes;
};

TEST_F(ScrollRectTest, DragScrollsTheContentWithTheFingerAndClicksNothing) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "starts at the top";
    DragAndRest({400, 800}, {400, 1100});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FLOAT_EQ(ContentTop(), 1500 + 300);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 300.0f / 2000, 1e-5);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), 0.85f, 1e-5);
    EXPECT_FALSE(scroll->isDragging());

    Tap({400, 1450});  // the top row of the view is now row 3
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row3"}));
}

TEST_F(ScrollRectTest, MovementIsClampedToTheContent) {
    struct Case {
        float dragBy;  // pointer movement upwards
        float position;
    };
    const Case cases[] = {{-500, 1}, {900, 1 - 900.0f / 2000}, {5000, 0}, {-100, 100.0f / 2000}};
    for (const Case& c : cases) {
        DragAndRest({400, 1000}, {400, 1000 + c.dragBy}, 5);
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
    MoveTo({400, 1200});
    EXPECT_FLOAT_EQ(ContentTop(), 1500 + 400);
    Frames(kRestFrames);
    Release();
    EXPECT_FLOAT_EQ(ContentTop(), 1500 + 400);

    scroll->ShiftContent({0, -150});  // without a drag: moved, and still within bounds
    Frames();
    EXPECT_FLOAT_EQ(ContentTop(), 1500 + 250);
}

// Let go while moving, the content glides on in the same direction, each frame less far, and comes to rest.
TEST_F(ScrollRectTest, AFlingGlidesOnSlowingDownUntilItRests) {
    Drag({400, 800}, {400, 920});  // 120 up in four frames
    float released = ContentTop();
    EXPECT_GT(released, 1500 + 120) << "the frame of the release already glides";
    std::vector<float> tops = Glide();
    ASSERT_GT(tops.size(), 10u);
    ASSERT_LT(tops.size(), 600u) << "comes to rest";
    float last = released, lastStep = 1e9f;
    for (float top : tops) {
        float step = top - last;
        EXPECT_GE(step, 0) << "never turns back";
        EXPECT_LE(step, lastStep) << "never speeds up";
        last = top;
        lastStep = step;
    }
    EXPECT_GT(last - released, 100) << "a quick drag throws the list well past the finger";
    EXPECT_LT(lastStep, 1) << "slows to a stop";
    Frames(10);
    EXPECT_FLOAT_EQ(ContentTop(), last);
}

// Each ends a glide where it is: the end of the content, a new touch, a place set by code (a snapping
// view's), the wheel; a finger that rests before lifting throws nothing.
TEST_F(ScrollRectTest, AGlideStopsAtTheEndAtATouchAndWhenPutElsewhere) {
    Drag({400, 800}, {400, 2300}, 3);  // hard enough to run past the end
    Glide();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0) << "rests on the end, not beyond";

    struct Case {
        const char* what;
        std::function<void()> stop;
        float position;  // normalised, after the stop; < 0: where the stop found it
    };
    const Case cases[] = {
        {"a touch",
         [&] {
             Press({400, 1000});
         },
         -1},
        {"a place set by code", [&] { scroll->SetVerticalNormalizedPosition(0.25f); }, 0.25f},
        {"the wheel",
         [&] {
             input.pointerPresent = true;
             input.pointerPosition = {400, 1000};
             input.scrollDelta = -10;
             Frames();
             input.scrollDelta = 0;
         },
         -1},
        {"a foreign move",
         [&] {
             content->transform().SetPosition(content->transform().position() + Vector3{0, 40, 0});
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scroll->SetVerticalNormalizedPosition(0.5f);
        Frames();
        Drag({400, 1300}, {400, 1000});  // the content follows the finger down and glides on
        ASSERT_NE(scroll->velocity().y, 0);
        Frames(2);
        c.stop();
        float at = c.position < 0 ? scroll->verticalNormalizedPosition() : c.position;
        Frames(30);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), at, 1e-5);
        EXPECT_EQ(scroll->velocity().y, 0);
        Release();
    }

    DragAndRest({400, 1300}, {400, 1000});
    EXPECT_EQ(scroll->velocity().y, 0) << "a resting finger throws nothing";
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
