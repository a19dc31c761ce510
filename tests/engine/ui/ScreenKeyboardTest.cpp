/*
 * Checks when a focused input field asks the host for a keyboard, and how the scroll view around
 * it moves to keep it visible. The fixture installs a host that logs each request, then builds a
 * scroll view with tall content and one field outside it. Tests focus a field by tapping it or by
 * calling Focus(), run frames, and read the log, the host's keyboardFor and the distance the
 * content has moved. World y runs upwards, so a field further down the content has a smaller y
 * until the view scrolls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScreenKeyboard.h"
#include "engine/ui/ScrollRect.h"
#include "fixtures/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Every keyboard request in order, as "show x,y" or "hide".
class KeyboardLog final : public HostServices {
public:
    explicit KeyboardLog(std::vector<std::string>& log) : log_(log) {}
    void ShowKeyboard(Rect field) override {
        // The base call stays in because the tests also read keyboardFor, which this class never
        // sets itself.
        HostServices::ShowKeyboard(field);
        // The casts drop fractions, so the log compares whole pixels; exact rectangles are checked
        // through keyboardFor.
        log_.push_back("show " + std::to_string(static_cast<int>(field.x)) + "," +
                       std::to_string(static_cast<int>(field.y)));
    }
    void HideKeyboard() override {
        HostServices::HideKeyboard();
        log_.push_back("hide");
    }

private:
    std::vector<std::string>& log_;
};

// A full-screen scroll view over 4000 px of content holding fields (800 x 100 unless asked), and one field
// outside it at the top of the screen. The keyboard covers the bottom 960 px.
class ScreenKeyboardTest : public ui_test::UiFixture {
protected:
    ScreenKeyboardTest() {
        engine.application().SetHostServices(std::make_unique<KeyboardLog>(log));
        auto& view = Box("View", {0, 0, 1080, 2400});
        view.AddComponent<Image>();
        scroll = &view.AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = &GameObject::Create("Content", &view);
        // Stretched across the view's width and hung from its top edge: at anchored position 0 the
        // content's top is at the view's top, 2400, which is the zero point of Scrolled().
        content->transform().SetAnchors({0, 1}, {1, 1});
        content->transform().SetPivot({0.5f, 1});
        content->transform().SetSizeDelta({0, 4000});
        scroll->content = content;
        // At y 2200 to 2300 it is far above the keyboard, so its logged position stays 100,2200.
        outside = &Field("Outside", canvas, {100, 2200, 800, 100});
    }

    // A field at `top` px below the content's top, `height` tall.
    InputField& InList(const std::string& name, float top, float height = 100) {
        auto& field = Field(name, content, {0, 0, 800, height});
        field.transform().SetAnchors({0, 1}, {0, 1});
        field.transform().SetPivot({0, 1});
        // Negated because y runs upwards. With `top` 2000 and height 100, the field's bottom edge
        // is at 2400 - 2000 - 100 = 300 on an unscrolled screen.
        field.transform().SetAnchoredPosition({100, -top});
        return field;
    }
    InputField& Field(const std::string& name, GameObject* parent, Rect at) {
        auto& object = Box(name, at, parent);
        object.AddComponent<Image>();
        return object.AddComponent<InputField>();
    }
    Rect At(const Component& c) const { return c.transform().WorldRect(); }
    float Scrolled() const { return content->transform().WorldRect().yMax() - 2400; }

    std::vector<std::string> log;
    ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
    InputField* outside = nullptr;
};

TEST_F(ScreenKeyboardTest, AFocusedFieldAsksForTheKeyboardUntilItLosesFocus) {
    InputField& low = InList("Low", 2000);  // 300-400 px up the screen, under the keyboard
    Frames();
    Tap(At(*outside).center());
    EXPECT_EQ(log, (std::vector<std::string>{"show 100,2200"}));
    EXPECT_EQ(engine.application().host().keyboardFor, At(*outside));

    log.clear();
    Tap(At(low).center());
    // The field's bottom has risen from 300 to 984, just clear of the 960 px keyboard, and the
    // request carries the position after scrolling. No "hide" comes between the two fields.
    EXPECT_EQ(log, (std::vector<std::string>{"show 100,984"}))
        << "one field to the next keeps the keyboard up";

    log.clear();
    // At y 1500 the press lands on the view, above the list field, which now ends at 1084, and
    // below the outside one.
    Drag({540, 1500}, {540, 1600});
    EXPECT_EQ(log, (std::vector<std::string>{"hide"})) << "a press elsewhere ends the edit";
    EXPECT_FALSE(engine.application().host().keyboardFor);

    log.clear();
    outside->Focus();
    Frames();
    outside->gameObject().SetActive(false);
    Frames();
    outside->gameObject().SetActive(true);
    Frames();
    // Two entries only: switching the object back on does not bring the focus or the keyboard
    // back.
    EXPECT_EQ(log, (std::vector<std::string>{"show 100,2200", "hide"})) << "a field that goes away lets go";

    log.clear();
    outside->Focus();
    Frames();
    engine.Destroy(outside->gameObject());
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"show 100,2200", "hide"})) << "so does a destroyed one";
}

TEST_F(ScreenKeyboardTest, TheNearestScrollViewBringsTheFieldAboveTheKeyboard) {
    struct Case {
        const char* field;
        float top, height;  // in the content
        float scrolled;     // the content's movement up
    };
    // A covered field moves until its bottom is at 984, that is 2400 - 984 = 1416 below the view's
    // top: 2000 + 100 - 1416 = 684. The field at 1000 already has its bottom at 1300 and stays.
    // The one at 3850 needs 2534, past the usual end of 4000 - 2400 = 1600. The 1800 px field
    // would need 884, which would push its top out of view, so the movement stops at 500.
    const Case cases[] = {
        {"under the keyboard", 2000, 100, 2000 + 100 - (2400 - 984)},
        {"just above the keyboard", 1000, 100, 0},
        {"below the view's bottom", 2600, 100, 2600 + 100 - (2400 - 984)},
        {"near the content's end: the view makes room", 3850, 100, 3850 + 100 - (2400 - 984)},
        {"too tall to clear it: its top stays in view", 500, 1800, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Undoes the previous case's scrolling, since the expected distances count from the top.
        content->transform().SetAnchoredPosition({0, 0});
        InputField& field = InList(c.field, c.top, c.height);
        Frames();
        field.Focus();
        Frames();
        EXPECT_FLOAT_EQ(Scrolled(), c.scrolled);
        EXPECT_EQ(engine.application().host().keyboardFor, At(field))
            << "the keyboard is told where it ended";
        // Ending the edit before the field is destroyed lets the next case start without a focused
        // field.
        field.EndEdit();
        engine.Destroy(field.gameObject());
        Frames();
    }
}

TEST_F(ScreenKeyboardTest, TheRoomMadeForTheKeyboardGoesWithIt) {
    InputField& last = InList("Last", 3850);
    Frames();
    last.Focus();
    Frames();
    ASSERT_FLOAT_EQ(Scrolled(), 3850 + 100 - (2400 - 984));
    Press({540, 1500});  // the focus goes only when the finger lifts
    MoveTo({540, 1700});
    MoveTo({540, 1900});
    // The finger has moved 400 px, which would take the content from 2534 to 2934, but it stops at
    // 2584, where its bottom edge is at 984.
    EXPECT_FLOAT_EQ(Scrolled(), 4000 - 2400 + 984) << "the content's end no further than the cover";
    Release();
    Frames();
    EXPECT_FALSE(engine.application().host().keyboardFor);
    EXPECT_FLOAT_EQ(Scrolled(), 4000 - 2400) << "back to the content's own end";

    last.Focus();
    Frames();
    Tap(At(*outside).center());  // out of the view: the room goes, the keyboard stays
    Frames();
    // The extra room belongs to a focused field inside the view, not to the keyboard as such: the
    // keyboard is still up, yet the content is back at its own end, 1600.
    EXPECT_FLOAT_EQ(Scrolled(), 4000 - 2400);
    EXPECT_TRUE(engine.application().host().keyboardFor);
}

TEST_F(ScreenKeyboardTest, ADesktopKeyboardCoversNothing) {
    // Set before the focus, so the field stays at its unscrolled place, where a covering keyboard
    // would have moved it by 684.
    engine.application().host().keyboardCoversScreen = false;
    InputField& low = InList("Low", 2000);
    Frames();
    low.Focus();
    Frames();
    EXPECT_FLOAT_EQ(Scrolled(), 0);
    EXPECT_EQ(engine.application().host().keyboardFor, At(low)) << "text input is still asked for";
}

TEST_F(ScreenKeyboardTest, AFieldOutsideAnyScrollViewMovesNothing) {
    // A field that would be covered is in the list but not focused; it shows that the view moves
    // only for a focused field of its own.
    InList("Low", 2000);
    Frames();
    outside->Focus();
    Frames();
    EXPECT_FLOAT_EQ(Scrolled(), 0);
    EXPECT_TRUE(engine.application().host().keyboardFor);
}

}  // namespace
