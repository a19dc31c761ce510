/*
 * Drives a dropdown of three options with simulated taps and direct calls, and checks its value,
 * caption, change events and pop-up list. The fixture places the dropdown at known screen
 * coordinates and computes the centre of each row, so a tap can open the list and a second one can
 * choose from it. Further tests cover clamping, an empty option list, rich text and copying a
 * dropdown whose list is open.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fixtures/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A dropdown 600 x 100 at (200, 1500); rows are as tall, so the list hangs from y = 1500 down.
class DropdownTest : public ui_test::UiFixture {
protected:
    DropdownTest() {
        auto& object = Box("Dropdown", {200, 1500, 600, 100});
        object.AddComponent<Image>();
        dropdown = &object.AddComponent<Dropdown>();
        caption = &Box("Label", {220, 1500, 560, 100}, &object).AddComponent<Text>();
        caption->fontSize = 40;
        // The markup option used below has 30 characters of 22 units each, 660 in all against a
        // label width of 560. Wrapped, it could break into more than the single run expected
        // there.
        caption->horizontalOverflow = HorizontalWrapMode::Overflow;
        dropdown->captionText = caption;
        dropdown->AddOptions(std::vector<std::string>{"Alpha", "Beta", "Gamma"});
        // Added after the options are in place, so the record holds only what the tests themselves
        // bring about.
        dropdown->onValueChanged.AddListener([this](int v) { values.push_back(v); });
        Frames();
    }

    // Centre of option row `i` of the open list.
    static Vector2 Row(int i) { return {500, 1500 - 100.0f * static_cast<float>(i) - 50}; }

    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> values;
};

TEST_F(DropdownTest, TapOpensTheListOnTopAndChoosingClosesIt) {
    auto& cover = Box("Cover", {0, 0, 1080, 1400});  // later in the tree, yet under the list
    cover.AddComponent<Image>();
    int coverClicks = 0;
    cover.AddComponent<Button>().onClick.AddListener([&] { ++coverClicks; });
    EXPECT_EQ(caption->text(), "Alpha");

    Tap({500, 1550});
    ASSERT_TRUE(dropdown->IsExpanded());
    GameObject* list = dropdown->list();
    ASSERT_NE(list, nullptr);
    auto order = CanvasesInDrawOrder(engine);
    EXPECT_EQ(order.back(), list) << "the list has the top-most canvas";
    // Row 2 is centred at (500, 1250), which is also inside the cover, so the pick shows that the
    // list wins over it.
    EXPECT_NE(events().Pick(Row(2)), nullptr);
    EXPECT_EQ(events().Pick(Row(2))->name(), "Item 2: Gamma");

    Tap(Row(2));
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(values, (std::vector<int>{2}));
    EXPECT_EQ(caption->text(), "Gamma");
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(engine.FindByPath("Dropdown List"), nullptr) << "the list is gone after the frame";
    EXPECT_EQ(coverClicks, 0);
}

TEST_F(DropdownTest, TapBesideTheListClosesItUnchanged) {
    Tap({500, 1550});
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list spans x 200 to 800, so this point lies beside it and on no row.
    Tap({1000, 300});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(values.empty());
    Tap({500, 1550});
    Tap(Row(0));  // the chosen one again: no change, no event
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(values.empty());
}

TEST_F(DropdownTest, ValueIsClampedToTheOptions) {
    struct Case {
        int set;
        int expected;
    };
    // With three options the valid range is 0 to 2, so 10 becomes 2 and -3 becomes 0.
    const Case cases[] = {{1, 1}, {10, 2}, {-3, 0}};
    for (const Case& c : cases) {
        dropdown->SetValue(c.set);
        EXPECT_EQ(dropdown->value(), c.expected) << c.set;
    }
    // Listeners get the clamped value, not the one passed in. Each case ends on a value other than
    // the one before it, so each raises one event.
    EXPECT_EQ(values, (std::vector<int>{1, 2, 0}));
    dropdown->SetValueWithoutNotify(2);
    EXPECT_EQ(caption->text(), "Gamma");
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text(), "");
    dropdown->SetValue(1);
    EXPECT_EQ(dropdown->value(), 0) << "nothing to choose from";
    Tap({500, 1550});
    EXPECT_FALSE(dropdown->IsExpanded()) << "no list without options";
    // Still the three from the loop: the silent set, clearing the options and setting a value with
    // no options raised no event.
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(DropdownTest, RichTextOptionsShowTheirColourOnlyInTheRichKind) {
    const std::string option = "<color=#FF0000>Red</color> one";
    auto captionRuns = [&] {
        std::vector<DrawText> runs;
        // Runs are recognised by their size of 40, which is the caption's font size.
        for (auto& item : BuildDrawList(engine).items)
            if (auto* t = std::get_if<DrawText>(&item.shape); t && t->size == 40) runs.push_back(*t);
        return runs;
    };
    dropdown->ClearOptions();
    dropdown->AddOptions(std::vector<std::string>{option});
    auto plain = captionRuns();
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].utf8, option);

    dropdown->richText = true;
    // Called after the switch so that the caption is rebuilt under the rich text setting.
    dropdown->RefreshShownValue();
    auto rich = captionRuns();
    ASSERT_EQ(rich.size(), 2u);
    EXPECT_EQ(rich[0].utf8, "Red");
    EXPECT_EQ(rich[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(rich[1].utf8, " one");
    // Text outside the tag falls back to the caption's own colour.
    EXPECT_EQ(rich[1].color, caption->color);

    Tap({500, 1550});
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list builds its rows under this path, one child per option, each with a label of its
    // own.
    GameObject* rows = dropdown->list()->Find("List/Content");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->childCount(), 1u);
    GameObject* labelObject = rows->GetChild(0)->Find("Item Label");
    ASSERT_NE(labelObject, nullptr);
    auto* label = labelObject->GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->supportRichText);
    EXPECT_EQ(label->layout().lines.at(0).runs.at(0).utf8, "Red");
}

TEST_F(DropdownTest, ACopyOfAnOpenDropdownIsClosed) {
    Tap({500, 1550});
    ASSERT_TRUE(dropdown->IsExpanded());
    auto& copy = engine.Instantiate(dropdown->gameObject(), canvas);
    auto* copied = copy.GetComponent<Dropdown>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->IsExpanded());
    EXPECT_EQ(copied->options.size(), 3u);
    // The reference has to lead to the label inside the copy; if it still led to the original's, a
    // choice made in the copy would rewrite the wrong caption.
    EXPECT_EQ(copied->captionText.Get(), copy.Find("Label")->GetComponent<Text>());
    copied->Hide();
    EXPECT_TRUE(dropdown->IsExpanded()) << "closing the copy leaves the original's list alone";
}

}  // namespace
