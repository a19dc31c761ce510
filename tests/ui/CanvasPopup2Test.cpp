// The secondary popup from its template: one preset panel at a time, requests that wait for a running
// animation, and the buttons that close it.

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "fixtures/UiFixture.h"
#include "templates/ui/LoadingTemplates.h"
#include "ui/CanvasPopup2.h"

using engine::GameObject;
using quil::ui::CanvasPopup2;

namespace {

// Longer than the 0.3 s grow and the 0.2 s shrink, with the frame of the end callback.
constexpr int kSettle = 25;

class CanvasPopup2Test : public ui_test::UiFixture {
protected:
    CanvasPopup2Test() {
        templates::RegisterLoadingTemplates();
        popup = CanvasPopup2::Instance();
        Frames();
    }
    float Height() const { return popup->popup->transform().localScale().y; }
    bool Visible() const { return popup->popup->activeSelf() && popup->hideBtn->gameObject().activeSelf(); }
    // The names of the active panels, joined by spaces.
    std::string ActivePanels() const {
        std::string names;
        for (auto& panel : popup->panels)
            if (panel->activeSelf()) names += (names.empty() ? "" : " ") + panel->name();
        return names;
    }

    CanvasPopup2* popup = nullptr;
};

TEST_F(CanvasPopup2Test, OneInstanceComesFromTheTemplateAndStartsHidden) {
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(CanvasPopup2::Instance(), popup);
    CanvasPopup2::instance = nullptr;  // found again among the loaded objects, not created twice
    EXPECT_EQ(CanvasPopup2::Instance(), popup);
    EXPECT_EQ(engine.FindObjectsOfType<CanvasPopup2>(true).size(), 1u);

    ASSERT_EQ(popup->panels.size(), 3u);
    EXPECT_FALSE(popup->popup->activeSelf());
    EXPECT_FALSE(popup->hideBtn->gameObject().activeSelf());
    EXPECT_EQ(Height(), 0);
    EXPECT_EQ(ActivePanels(), "");
}

TEST_F(CanvasPopup2Test, ShowGrowsTheCardWithOnlyTheChosenPanel) {
    const char* names[] = {"PanelSuccess", "PanelFailed", "PanelInfo"};
    for (int index : {1, 0, 2}) {
        popup->Show(index);
        EXPECT_EQ(ActivePanels(), names[index]);
        EXPECT_TRUE(Visible());  // at once, growing from zero
        EXPECT_TRUE(popup->isAnimating);
        EXPECT_NEAR(Height(), 1 / 18.0f, 1e-4f);
        Frames(kSettle);
        EXPECT_EQ(Height(), 1) << index;
        EXPECT_FALSE(popup->isAnimating);
        EXPECT_EQ(ActivePanels(), names[index]);
    }
}

TEST_F(CanvasPopup2Test, RequestsDuringAnAnimationWaitAndPlayInTurn) {
    popup->Show(0);
    Frames(3);
    popup->Hide();
    popup->Show(2);
    EXPECT_EQ(ActivePanels(), "PanelInfo");  // panels switch at once; the animations wait
    bool grown = false, hiddenAfterGrow = false;
    for (int frame = 0; frame < 90; ++frame) {
        Frames();
        // The shrink begins in the frame in which the grow writes its end, so "grown" is nearly grown.
        if (Height() > 0.9f && !hiddenAfterGrow) grown = true;
        if (grown && !popup->popup->activeSelf()) hiddenAfterGrow = true;
    }
    EXPECT_TRUE(grown);
    EXPECT_TRUE(hiddenAfterGrow);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Height(), 1);
    EXPECT_FALSE(popup->isAnimating);
    EXPECT_EQ(ActivePanels(), "PanelInfo");
}

TEST_F(CanvasPopup2Test, TheCloseButtonAndTheBackdropHideIt) {
    for (const char* closer : {"panel", "backdrop"}) {
        popup->Show(1);
        Frames(kSettle);
        ASSERT_TRUE(Visible());
        if (std::string(closer) == "panel")
            popup->panels[1]->Find(CanvasPopup2::kCloseButton)->GetComponent<engine::ui::Button>()->Click();
        else
            popup->hideBtn->Click();
        EXPECT_EQ(ActivePanels(), "") << closer;
        Frames(kSettle);
        EXPECT_FALSE(popup->popup->activeSelf()) << closer;
        EXPECT_FALSE(popup->hideBtn->gameObject().activeSelf()) << closer;
        EXPECT_EQ(Height(), 0) << closer;
    }
}

TEST_F(CanvasPopup2Test, AMissingPanelIsLoggedAndAHideWhileHiddenJamsNothing) {
    engine::Log::ClearRecent();
    popup->Show(3);
    popup->Show(-1);
    Frames(kSettle);
    EXPECT_TRUE(engine::Log::Contains("no panel 3 of 3"));
    EXPECT_FALSE(popup->popup->activeSelf());

    popup->Hide();
    Frames(2);
    EXPECT_FALSE(popup->isAnimating);
    popup->Show(0);
    Frames(kSettle);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Height(), 1);
}

}  // namespace
