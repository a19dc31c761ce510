/*
 * Drives the date picker as a user does: press its button, tap a day, confirm or cancel, then look
 * at what was reported. The fixture loads a scene with the picker button and collects the reported
 * dates in results. The dialog is looked up afresh at each step, so its absence shows that it has
 * closed. Frames have to run after a press before the dialog can be expected to have opened or
 * closed.
 */
#include <gtest/gtest.h>

#include "CalendarFixture.h"
#include "platform/datedialog/DateDialog.h"
#include "platform/datedialog/DateDialogView.h"
#include "shell/Scene.h"
#include "shell/SceneStack.h"
#include "shell/home/MenuMore.h"
#include "tracking/calendar/DatePickerManager.h"

namespace calendar_test {
namespace {

using quil::ui::DatePickerManager;

class DatePicker : public CalendarFixture {
protected:
    static void SetUpTestSuite() {
        // Registers the templates that PickerCanvas loads, and the "CalendarOnly" scene that the
        // last test uses for a screen without a picker.
        CalendarFixture::SetUpTestSuite();
        engine::SceneManager::Register("PickerOnly", [] { PickerCanvas(); });
        // A screen that goes back on the back key, over one it was opened from.
        engine::SceneManager::Register("MenuProfile", [] { PickerCanvas().Add<korvane::main::MenuMore>(); });
        engine::SceneManager::Register("MenuHome", [] { ui::Node::Root("Canvas").Add<ui::Canvas>(); });
    }
    // Builds a canvas holding one picker button and returns it, so that a scene can add its own
    // controller on top.
    static ui::Node PickerCanvas() {
        auto canvas = ui::Node::Root("Canvas").Add<ui::Canvas>();
        engine::Engine::Get().Instantiate(
            *engine::Engine::Get().templates().Load("Prefabs/DatePicker/DatePickerButton"), &canvas.object());
        return canvas;
    }
    void PressBack() {
        // The key is down for a single frame, so one press is not taken for several. The second
        // frame runs with it released and lets the effects settle.
        input.keysPressed = {engine::Key::Back};
        Frames();
        input.keysPressed.clear();
        Frames();
    }
    // Hides the base fixture's Open: it loads the picker scene and returns the picker. The
    // listener is attached after the first frames, so results holds only what is reported from
    // then on.
    DatePickerManager& Open(CivilDate today) {
        pin.emplace(today);
        LoadScene("PickerOnly");
        Frames();
        picker = engine.FindObjectOfType<DatePickerManager>();
        EXPECT_NE(picker, nullptr);
        picker->onResults = [this](const std::string& date) { results.push_back(date); };
        return *picker;
    }
    // Gives nullptr when no dialog is open, which the tests use as the sign that it closed.
    platform::DateDialogView* Dialog() { return engine.FindObjectOfType<platform::DateDialogView>(); }
    std::string Label() { return picker->labelTxt->text(); }
    // Taps what a user taps: a day cell of the shown month, then a button of the dialog.
    void Pick(int day) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(Dialog(), nullptr);
        ASSERT_NE(Dialog()->DayButton(day), nullptr);
        Dialog()->DayButton(day)->Click();
        Dialog()->okButton->Click();
        Frames();
    }

    DatePickerManager* picker = nullptr;
    std::vector<std::string> results;
};

// From 20 March one step back shows February, and tapping 5 there must give 5 February. The same
// date is reported and stored as "2024-02-05" but shown as "05 Feb 2024".
TEST_F(DatePicker, AChosenDateIsReportedStoredAndShown) {
    auto& date = Open({2024, 3, 20});
    EXPECT_EQ(date.currentDate, "2024-03-20");
    EXPECT_EQ(Label(), "20 Mar 2024");

    date.pickerBtn->Click();
    Frames();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->selected(), (CivilDate{2024, 3, 20})) << "opens on the last chosen date";
    EXPECT_EQ(Dialog()->dateText->text(), "20 Mar 2024") << "a day is written as everywhere else";
    Dialog()->prevButton->Click();
    EXPECT_EQ(Dialog()->monthText->text(), "Februari 2024");
    Pick(5);

    EXPECT_EQ(results, std::vector<std::string>{"2024-02-05"});
    EXPECT_EQ(date.currentDate, "2024-02-05");
    EXPECT_EQ(Label(), "05 Feb 2024");
    EXPECT_EQ(Dialog(), nullptr) << "the dialog closed";
}

// Opens the dialog four times: cancelled by button, cancelled by a tap outside, then confirmed
// with the 7th and the 9th. A listener left over from a cancelled opening would show up as a date
// reported twice or as a second callback call.
TEST_F(DatePicker, CancelReportsNothingAndTheNextDateOnlyOnce) {
    auto& date = Open({2024, 3, 20});
    int callbackCalls = 0;
    date.Show("", "2024-03-01", [&](const std::string&) { ++callbackCalls; });
    Frames();
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->cancelButton->Click();
    Frames();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(callbackCalls, 0);
    EXPECT_EQ(date.currentDate, "2024-03-20");

    // A tap beside the panel cancels too.
    date.pickerBtn->Click();
    Frames();
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->outside->Click();
    Frames();
    EXPECT_EQ(Dialog(), nullptr);

    date.Show("", "2024-03-01", [&](const std::string&) { ++callbackCalls; });
    Frames();
    Pick(7);
    EXPECT_EQ(results, std::vector<std::string>{"2024-03-07"}) << "listeners of cancelled openings are gone";
    EXPECT_EQ(callbackCalls, 1);

    date.pickerBtn->Click();
    Frames();
    Pick(9);
    EXPECT_EQ(results, (std::vector<std::string>{"2024-03-07", "2024-03-09"}));
    EXPECT_EQ(callbackCalls, 1) << "a callback belongs to the opening it was given to";
}

TEST_F(DatePicker, TheBackKeyClosesTheDialogAndLeavesTheScreenBehindIt) {
    using korvane::main::Scene;
    using korvane::main::SceneEnum;
    // The stack is shared static state, so scenes left on it by another test could change where
    // the back key leads.
    quil::scene::SceneStack::Clear();
    pin.emplace(CivilDate{2024, 3, 20});
    LoadScene("MenuHome");
    // Moves on from MenuHome and does not load MenuProfile directly, so that there is a screen to
    // go back to at the end.
    Scene::Next(SceneEnum::MenuProfile, true);
    Frames(2);
    ASSERT_EQ(Scene::CurrentScene(), SceneEnum::MenuProfile);
    picker = engine.FindObjectOfType<DatePickerManager>();
    ASSERT_NE(picker, nullptr);
    int cancels = 0;
    picker->onResults = [this](const std::string& date) { results.push_back(date); };
    ASSERT_TRUE(picker->controller);
    picker->controller->onCancel.AddListener([&] { ++cancels; });

    // The second round shows that closing by key leaves the picker usable, and that each opening
    // adds exactly one cancel.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening + 1));
        picker->pickerBtn->Click();
        Frames();
        ASSERT_NE(Dialog(), nullptr);
        // A day is tapped first so that the back key has a pending choice to discard.
        Dialog()->DayButton(5)->Click();
        PressBack();
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(Scene::CurrentScene(), SceneEnum::MenuProfile) << "the screen stays";
        EXPECT_EQ(cancels, opening + 1) << "closed as a cancel";
        EXPECT_TRUE(results.empty()) << "the day tapped before is not chosen";
    }

    PressBack();
    EXPECT_EQ(Scene::CurrentScene(), SceneEnum::MenuHome) << "without a dialog the key goes back";
}

// The cases share one picker and depend on their order: the second passes no format and gets
// "2024/3/1" because "yyyy/M/d" from the first still applies. In the third the default date is
// read although it is not written in the format given with it.
TEST_F(DatePicker, FormatAndDefaultDateReachTheDialog) {
    auto& date = Open({2024, 3, 20});
    struct Case {
        const char* format;
        const char* defaultDate;
        CivilDate opensOn;
        int pick;
        const char* result;
        const char* label;
    };
    const Case cases[] = {
        {"yyyy/M/d", "2024/3/5", {2024, 3, 5}, 5, "2024/3/5", "05 Mar 2024"},
        {"", "", {2024, 3, 20}, 1, "2024/3/1", "01 Mar 2024"},  // keeps the format; today when none is given
        {"dd-MM-yyyy", "2023/12/31", {2023, 12, 31}, 30, "30-12-2023", "30 12 2023"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Emptied so that each case sees only the date it picked itself.
        results.clear();
        date.Show(c.format, c.defaultDate, nullptr);
        Frames();
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Dialog()->selected(), c.opensOn);
        Pick(c.pick);
        EXPECT_EQ(results, std::vector<std::string>{c.result});
        EXPECT_EQ(date.currentDate, c.result);
    }
}

// The order of the cases matters: the second sets "01 Des 2024", and the three after it must leave
// that label alone. "2024-3" has only two numbers, "kemarin" has none, and 13 is no month. A time
// after the date is ignored.
TEST_F(DatePicker, LabelReadsThreeNumbersOrStaysAsItIs) {
    auto& date = Open({2024, 3, 20});
    const std::pair<const char*, const char*> cases[] = {
        {"2024/03/05", "05 Mar 2024"}, {"2024-12-01 08:30:00", "01 Des 2024"}, {"2024-3", "01 Des 2024"},
        {"kemarin", "01 Des 2024"},    {"2024-13-01", "01 Des 2024"},
    };
    for (auto [input, shown] : cases) {
        date.UpdateLabel(input);
        EXPECT_EQ(Label(), shown) << input;
    }
}

TEST_F(DatePicker, WithoutADialogShowOnlyWarns) {
    LoadScene("CalendarOnly");
    // Without this reset Instance could return a picker kept from before, and the creation of a
    // new one would not be tested.
    DatePickerManager::instance = nullptr;
    DatePickerManager* made = DatePickerManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "DatePickerManager");
    EXPECT_EQ(DatePickerManager::Instance(), made) << "cached";
    Frames();
    // This scene has no dialog controller, so Show has nothing to open and must end in a log
    // message.
    made->Show();
    Frames();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("the date picker controller does not exist"));
}

}  // namespace
}  // namespace calendar_test
