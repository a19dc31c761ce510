// The scrolling and layout helpers frame by frame: the page carousel's dwell, slide and snap, stretching, the
// expandable detail panel's swipes, the two-state switch and the input-field holder.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "fixtures/UiFixture.h"
#include "ui/CustomToggle.h"
#include "ui/ExpandablePanel.h"
#include "ui/InputFieldManager.h"
#include "ui/SnapScrollView.h"
#include "ui/StretchManager.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

class HelpersTest : public ui_test::UiFixture {
protected:
    // Frames until `done` holds (counting the frame in which it first does), at most `limit`; -1 if never.
    int FramesUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frames();
            if (done()) return frame;
        }
        return -1;
    }
};

// ---- SnapScrollView ----

// A view one page wide with three 720-wide pages in a row 20 apart; Init widens them to the view's 1080.
class SnapScrollViewTest : public HelpersTest {
protected:
    static constexpr float kGap = 1080 + 20;

    SnapScrollViewTest() {
        view = &Box("Carousel", {0, 1000, 1080, 600});
        row = &Box("PanelSnap", {0, 1000, 3 * 1080 + 2 * 20, 600}, view);
        auto& layout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
        layout.SetSpacing(20);
        layout.SetChildControlWidth(false);
        layout.SetChildControlHeight(false);
        layout.SetChildForceExpandWidth(false);
        layout.SetChildForceExpandHeight(false);
        Box("SnapPoint", {540, 1300, 0, 0}, view);
        auto& scroll = view->AddComponent<engine::ui::ScrollRect>();
        scroll.content = row;
        scroll.vertical = false;
        element = &view->AddComponent<engine::ui::LayoutElement>();
        snap = &view->AddComponent<quil::ui::SnapScrollView>();
        for (int i = 0; i < 3; ++i) {
            GameObject& page = Box("Page", {0, 1000, 720, 600}, row);
            page.transform().SetPivot({0.5f, 0.5f});  // distances are measured from the page centres
            page.AddComponent<engine::ui::Image>();
            pages.push_back(&page);
        }
        Frames();  // the row lays its pages out
    }

    float RowX() const { return row->transform().anchoredPosition().x; }

    GameObject* view = nullptr;
    GameObject* row = nullptr;
    engine::ui::LayoutElement* element = nullptr;
    quil::ui::SnapScrollView* snap = nullptr;
    std::vector<GameObject*> pages;
};

TEST_F(SnapScrollViewTest, InitGivesEveryPageTheViewsWidthAndItsAspectAgainstTheRow) {
    snap->Init();
    EXPECT_TRUE(snap->initialized);
    ASSERT_EQ(snap->children.size(), 3u);
    for (GameObject* page : pages) {
        EXPECT_FLOAT_EQ(page->transform().rect().width, 1080);
        EXPECT_FLOAT_EQ(page->transform().rect().height, 600 * (1080 / 720.0f));
    }
    EXPECT_FLOAT_EQ(row->transform().rect().height, 900);
    EXPECT_FLOAT_EQ(element->minHeight(), 900);
    EXPECT_FLOAT_EQ(element->preferredHeight(), 900);
    EXPECT_FLOAT_EQ(snap->childrenGap, kGap);
    EXPECT_EQ(snap->childrenDistance.size(), 3u);
}

// The first expiry finds the row on page 0 already and only moves the index on, so page 0 shows twice as
// long; each slide covers a third of the rest per frame (20 x 1/60) until within 0.02 of its page.
// 3 s less 180 float frames of 1/60 leaves a rounding residue above zero: the expiry acts in frame 182.
TEST_F(SnapScrollViewTest, AutoSlideDwellsThenEasesToEachPageAndWrapsAround) {
    snap->autoSlide = true;
    snap->countDown = 3;
    snap->Init();
    EXPECT_EQ(FramesUntil([&] { return snap->nearestChild == 1; }), 182);
    EXPECT_EQ(RowX(), 0);
    EXPECT_EQ(FramesUntil([&] { return RowX() != 0; }), 182);
    EXPECT_NEAR(RowX(), -kGap / 3, 1e-3);
    EXPECT_EQ(FramesUntil([&] { return snap->nearestChild == 2; }), 26);  // 27 steps in all
    EXPECT_NEAR(RowX(), -kGap, 0.02);
    const float onPage1 = RowX();
    EXPECT_EQ(FramesUntil([&] { return RowX() != onPage1; }), 182);
    EXPECT_EQ(FramesUntil([&] { return snap->nearestChild == 0; }), 26);
    EXPECT_NEAR(RowX(), -2 * kGap, 0.02);
    const float onPage2 = RowX();
    EXPECT_EQ(FramesUntil([&] { return RowX() != onPage2; }), 182);
    // Back across two pages to the first, which takes a step more.
    EXPECT_EQ(FramesUntil([&] { return snap->nearestChild == 1; }), 28);
    EXPECT_NEAR(RowX(), 0, 0.02);
    // The row's height goes back to what it was when Init measured it.
    EXPECT_FLOAT_EQ(row->transform().rect().height, 600);
}

TEST_F(SnapScrollViewTest, ReleasingADragJumpsToTheNearestPageAndRestartsTheDwell) {
    snap->autoSlide = true;
    snap->countDown = 3;
    snap->Init();
    Frames(100);
    Drag({900, 1300}, {200, 1300}, 5);  // the row follows the finger 700 to the left: page 1 is nearest
    EXPECT_EQ(snap->nearestChild, 1);
    EXPECT_EQ(RowX(), -kGap);
    // Dwell restarted at the release (whose frame counted down once); the expiry then finds page 1 reached:
    // the quick drag did not glide the row off its page meanwhile.
    EXPECT_EQ(FramesUntil([&] { return snap->nearestChild == 2; }), 181);
    EXPECT_EQ(RowX(), -kGap);
}

TEST_F(SnapScrollViewTest, TwoEquallyNearPagesPickTheLaterOne) {
    snap->Init();
    Frames();                                              // the row lays out the widened pages
    row->transform().SetAnchoredPosition({-kGap / 2, 0});  // the snap point halfway between pages 0 and 1
    snap->OnDrag({});
    EXPECT_EQ(snap->nearestChild, 1);
    snap->OnEndDrag({});
    EXPECT_EQ(RowX(), -kGap);
}

TEST_F(SnapScrollViewTest, DeactivatingDestroysThePagesAndStopsTheSlide) {
    snap->autoSlide = true;
    snap->Init();
    view->SetActive(false);
    Frames();
    EXPECT_EQ(row->childCount(), 0u);
    view->SetActive(true);
    Frames(10);  // nothing left to slide to, and nothing breaks
    EXPECT_FALSE(snap->initialized);
    EXPECT_EQ(RowX(), 0);
}

// ---- StretchManager ----

struct StretchCase {
    bool useEditorConfig;
    bool presetOther;
    bool ownStretched;
    bool otherStretched;
    friend void PrintTo(const StretchCase& c, std::ostream* os) {
        *os << "useEditorConfig " << c.useEditorConfig << ", preset " << c.presetOther;
    }
};

class StretchTest : public HelpersTest, public ::testing::WithParamInterface<StretchCase> {};

TEST_P(StretchTest, FillsTheChosenPanelsParent) {
    const StretchCase c = GetParam();
    GameObject& parent = Box("Parent", {100, 200, 400, 300});
    GameObject& own = Box("Own", {150, 250, 50, 50}, &parent);
    GameObject& other = Box("Other", {160, 260, 60, 60}, &parent);
    auto& stretch = own.AddComponent<quil::ui::StretchManager>();
    stretch.useEditorConfig = c.useEditorConfig;
    if (c.presetOther) stretch.thisPanel = &other;
    Frames();
    const Rect whole = parent.transform().WorldRect();
    EXPECT_EQ(own.transform().WorldRect() == whole, c.ownStretched);
    EXPECT_EQ(other.transform().WorldRect() == whole, c.otherStretched);
    if (c.otherStretched) {
        EXPECT_EQ(other.transform().pivot(), (Vector2{0.5f, 0.5f}));
        EXPECT_EQ(other.transform().offsetMin(), (Vector2{0, 0}));
        EXPECT_EQ(other.transform().offsetMax(), (Vector2{0, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StretchTest,
                         ::testing::Values(StretchCase{false, false, true, false},
                                           StretchCase{false, true, true, false},  // the preset is ignored
                                           StretchCase{true, true, false, true},
                                           StretchCase{true, false, false, false}));  // nothing to stretch

// ---- ExpandablePanel ----

// A 2000-high view; Area holds an 87 % top margin and the 1000-high detail panel, 740 more than the view.
class ExpandablePanelTest : public HelpersTest {
protected:
    ExpandablePanelTest() {
        view = &Box("Detail", {0, 200, 1080, 2000});
        GameObject& area = GameObject::Create("Area", view);
        area.transform().SetAnchors({0, 1}, {1, 1});
        area.transform().SetPivot({0.5f, 1});
        area.transform().SetSizeDelta({0, 2000});
        auto& areaLayout = area.AddComponent<engine::ui::VerticalLayoutGroup>();
        areaLayout.SetChildForceExpandHeight(false);
        area.AddComponent<engine::ui::ContentSizeFitter>().SetVerticalFit(
            engine::ui::ContentSizeFitter::FitMode::PreferredSize);
        container = &GameObject::Create("Container", &area);
        container->AddComponent<engine::ui::Image>();
        container->AddComponent<engine::ui::LayoutElement>().SetPreferredHeight(1000);
        GameObject& content = GameObject::Create("Content", container);
        content.AddComponent<engine::ui::VerticalLayoutGroup>();
        contentElement = &content.AddComponent<engine::ui::LayoutElement>();
        contentElement->SetEnabled(false);
        scroll = &view->AddComponent<engine::ui::ScrollRect>();
        scroll->content = &area;
        scroll->horizontal = false;
        panel = &view->AddComponent<korvane::main::ExpandablePanel>();
        Frames(4);  // the start routine lays out, fixes both layouts and collapses
    }

    float PanelBottom() const { return container->transform().WorldRect().y; }
    void Swipe(float fromY, float toY) { Drag({540, fromY}, {540, toY}, 4); }

    GameObject* view = nullptr;
    GameObject* container = nullptr;
    engine::ui::LayoutElement* contentElement = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    korvane::main::ExpandablePanel* panel = nullptr;
};

TEST_F(ExpandablePanelTest, StartsCollapsedBehindAnEightySevenPercentMargin) {
    EXPECT_EQ(panel->paddingTop, 1740);
    EXPECT_EQ(view->Find("Area")->GetComponent<engine::ui::VerticalLayoutGroup>()->padding().top, 1740);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_NEAR(container->transform().WorldRect().yMax(), 2200 - 1740, 1e-3);  // only its head shows
    panel->Show();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    EXPECT_NEAR(PanelBottom(), 200, 1e-3);
}

// The swipes are quick: the panel stays where it snapped instead of gliding on.
TEST_F(ExpandablePanelTest, SwipesThatStartOnThePanelExpandAndCollapseIt) {
    Swipe(300, 900);
    Frames(60);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    Swipe(1100, 500);
    Frames(60);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(ExpandablePanelTest, ASwipeThatStartsAboveThePanelChangesNothing) {
    Swipe(1000, 1800);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    panel->Show();
    Swipe(1900, 1300);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

// Quick successive gestures are judged one by one from their own first touch: a tap in between, or a
// second gesture right after the first, never carries the first one's start over.
TEST_F(ExpandablePanelTest, QuickSuccessiveGesturesEndInTheLastOnesState) {
    Tap({540, 300});
    Tap({540, 300});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    Swipe(300, 900);
    Swipe(1100, 500);  // starts the frame after the first one ended
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    Swipe(300, 900);
    Tap({540, 1100});
    Tap({540, 1100});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    EXPECT_FALSE(panel->isSwiping);
    EXPECT_EQ(panel->firstTouchPos, (engine::Vector3{0, 0, 0}));
}

TEST_F(ExpandablePanelTest, PopUpHeightLimitsOnlyAViewTallerThanTwoThirdsOfTheCanvas) {
    panel->SetPopUpHeight();
    EXPECT_TRUE(contentElement->enabled());
    EXPECT_FLOAT_EQ(contentElement->preferredHeight(), 0.65f * 2400);

    contentElement->SetEnabled(false);
    contentElement->SetPreferredHeight(-1);
    view->transform().SetSizeDelta({1080, 1500});
    panel->SetPopUpHeight();
    EXPECT_FALSE(contentElement->enabled());
    EXPECT_FLOAT_EQ(contentElement->preferredHeight(), -1);
}

// ---- CustomToggle ----

class CustomToggleTest : public HelpersTest {
protected:
    CustomToggleTest() {
        switchObject = &Box("Switch", {100, 100, 200, 100});
        switchObject->AddComponent<engine::ui::Image>();
        switchObject->AddComponent<engine::ui::Button>();
        on = &Box("On", {100, 100, 100, 100}, switchObject);
        off = &Box("Off", {200, 100, 100, 100}, switchObject);
        off->SetActive(false);
        toggle = &switchObject->AddComponent<korvane::main::CustomToggle>();
        toggle->isOnObjectTarget = on;
        toggle->hideOther = true;
        toggle->otherObject = off;
        Frames();
    }

    GameObject* switchObject = nullptr;
    GameObject* on = nullptr;
    GameObject* off = nullptr;
    korvane::main::CustomToggle* toggle = nullptr;
};

TEST_F(CustomToggleTest, AClickWhenOnTurnsItOffShowsTheOtherAndSubscribersSeeTheNewState) {
    std::vector<std::pair<bool, bool>> seen;  // (argument, IsOn inside the subscriber)
    toggle->onValueChanged.AddListener([&](bool value) { seen.emplace_back(value, toggle->IsOn()); });
    ASSERT_TRUE(toggle->IsOn());
    Tap({150, 150});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, false}}));
    Tap({150, 150});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(seen.back(), std::make_pair(true, true));
}

TEST_F(CustomToggleTest, InvokingFromCodeForcesTheStateAndNotifiesEverySubscriber) {
    toggle->OnClick(false);
    int first = 0, second = 0;
    toggle->onValueChanged.AddListener([&](bool value) { first += value ? 1 : 100; });
    toggle->onValueChanged.AddListener([&](bool value) { second += value ? 1 : 100; });
    toggle->onValueChanged.Invoke(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(CustomToggleTest, ReadsOffWhileAParentIsInactive) {
    GameObject& holder = Box("Holder", {0, 0, 10, 10});
    on->SetParent(&holder);
    holder.SetActive(false);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(CustomToggleTest, ACopyDrivesItsOwnTargetWithItsOwnHandler) {
    GameObject& copy = engine.Instantiate(*switchObject, canvas);
    copy.transform().SetPosition({500, 500, 0});
    Frames();
    auto* copied = copy.GetComponent<korvane::main::CustomToggle>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->onValueChanged.ListenerCount(), 1u);
    Tap({550, 550});
    EXPECT_FALSE(copied->IsOn());
    EXPECT_FALSE(copy.Find("On")->activeSelf());
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(CustomToggleTest, AfterItIsDestroyedTheButtonNoLongerReachesIt) {
    engine.Destroy(*toggle);
    Frames();
    Tap({150, 150});
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
}

// ---- InputFieldManager ----

TEST_F(HelpersTest, ACopiedFormListsItsOwnInputFieldsInOrder) {
    GameObject& form = Box("Form", {0, 0, 500, 500});
    auto& manager = form.AddComponent<quil::ui::InputFieldManager>();
    EXPECT_TRUE(manager.inputFields.empty());
    for (const char* name : {"Name", "Phone"})
        manager.inputFields.emplace_back(
            &GameObject::Create(name, &form).AddComponent<engine::ui::InputField>());
    GameObject& copy = engine.Instantiate(form, canvas);
    const auto& copied = copy.GetComponent<quil::ui::InputFieldManager>()->inputFields;
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(&copied[0]->gameObject(), copy.Find("Name"));
    EXPECT_EQ(&copied[1]->gameObject(), copy.Find("Phone"));
}

}  // namespace
