/*
 * Exercises a toggle through simulated taps and direct calls, on a scene of one toggle box with a
 * check mark image as its child. The fixture's listener records each raised change in `values`, so
 * a test can compare the toggle's state, the mark's enabled flag and the events. Taps go through
 * the base fixture, which runs frames for the press and for the release.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "fixtures/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ToggleTest : public ui_test::UiFixture {
protected:
    ToggleTest() {
        auto& object = Box("Toggle", {100, 100, 200, 200});
        object.AddComponent<Image>();
        toggle = &object.AddComponent<Toggle>();
        check = &Box("Checkmark", {150, 150, 100, 100}, &object).AddComponent<Image>();
        toggle->graphic = check;
        toggle->SetIsOnWithoutNotify(false);
        toggle->onValueChanged.AddListener([this](bool on) { values.push_back(on); });
        Frames();
    }

    Toggle* toggle = nullptr;
    Image* check = nullptr;
    std::vector<bool> values;
};

TEST_F(ToggleTest, TapFlipsItShowsTheMarkAndRaisesTheChange) {
    EXPECT_FALSE(check->enabled());
    Tap({200, 200});  // on the check mark: it belongs to the toggle
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    // (120, 120) is inside the toggle's 100..300 square but outside the mark's 150..250.
    Tap({120, 120});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    EXPECT_EQ(values, (std::vector<bool>{true, false}));

    toggle->SetIsOn(false);
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(values.size(), 2u) << "no event without a change or when told not to";

    toggle->SetInteractable(false);
    Tap({120, 120});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(ToggleTest, ACopyKeepsItsStateAndItsOwnMark) {
    toggle->SetIsOnWithoutNotify(true);
    // The copy's `graphic` must point into its own subtree; a reference still aimed at the
    // original's mark would make the switch-off below hide the wrong image.
    auto& copy = engine.Instantiate(toggle->gameObject(), canvas);
    auto* copied = copy.GetComponent<Toggle>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->isOn());
    EXPECT_EQ(copied->graphic.Get(), copy.Find("Checkmark")->GetComponent<Image>());
    copied->SetIsOn(false);
    EXPECT_TRUE(check->enabled()) << "the original's mark is not the copy's";
    EXPECT_EQ(values.size(), 0u) << "listeners are not copied";
}

}  // namespace
