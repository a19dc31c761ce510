/*
 * Tests a single-line text field from focus to end of edit, using simulated taps, typed text and
 * editing keys. The fixture wires the field to a placeholder and a text label and records each
 * change and each finished edit. On top of that the tests check caret movement by characters,
 * filtering by content type, where the caret and selection are drawn, and how a copy made during
 * an edit behaves. Several of them loop over cases with one field, so each round ends its edit
 * before the next begins.
 */
#include <gtest/gtest.h>

#include "engine/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "fixtures/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A field at (100, 1000) 800 x 100 with the usual children: a text area holding the placeholder and the text.
class InputFieldTest : public ui_test::UiFixture {
protected:
    InputFieldTest() {
        auto& object = Box("InputField", {100, 1000, 800, 100});
        object.AddComponent<Image>();
        field = &object.AddComponent<InputField>();
        auto& hint = Box("Placeholder", {120, 1000, 760, 100}, &object);
        hint.AddComponent<Text>("Type here").fontSize = 40;
        auto& label = Box("Text", {120, 1000, 760, 100}, &object);
        text = &label.AddComponent<Text>();
        text->fontSize = 40;
        text->alignment = TextAnchor::MiddleLeft;
        field->placeholder = &hint;
        field->textComponent = text;
        field->onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
        field->onEndEdit.AddListener([this](const std::string& v) { ended.push_back(v); });
        Frames();
    }

    // Whether the hint shows is read from its Text component's enabled flag, not from the object's
    // active state.
    bool PlaceholderShown() { return field->placeholder->GetComponent<Text>()->enabled(); }

    InputField* field = nullptr;
    Text* text = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TapFocusesTypingEditsAndEnterEnds) {
    EXPECT_TRUE(PlaceholderShown());
    // Sent before any tap, while no field has the focus.
    Type("ignored");
    EXPECT_EQ(field->text(), "") << "typing reaches only a focused field";

    Tap({500, 1050});
    ASSERT_TRUE(field->isFocused());
    Type("ab");
    Type("c");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(text->text(), "abc");
    EXPECT_FALSE(PlaceholderShown());
    Type("", {Key::Backspace});
    // One event per batch of input, not per character: "ab" arrived together and was reported
    // once. Deleting counts as a change too.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc", "ab"}));
    EXPECT_TRUE(ended.empty());

    // The character in the same frame as Enter is still taken in before the edit ends, which is
    // why the final text is "ab!".
    Type("!", {Key::Enter});
    EXPECT_EQ(field->text(), "ab!");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"ab!"}));
    Type("more");
    EXPECT_EQ(field->text(), "ab!");

    // Setting the text from code also raises the change event and brings the placeholder back,
    // even without focus.
    field->SetText("");
    EXPECT_TRUE(PlaceholderShown());
    EXPECT_EQ(changes.back(), "");
}

TEST_F(InputFieldTest, EditingKeysMoveTheCaretByCharacters) {
    struct Case {
        const char* start;
        std::vector<Key> keys;
        const char* typed;  // after the keys
        const char* expected;
        size_t caret;
    };
    // Positions count code points, not bytes. In "héllo" three steps left from the end lead to 2,
    // and Backspace there removes the whole two-byte é and leaves the caret at 1.
    const Case cases[] = {
        {"hello", {Key::Backspace}, "", "hell", 4},
        {"hello", {Key::Home, Key::Delete}, "", "ello", 0},
        {"hello", {Key::Left, Key::Left}, "X", "helXlo", 4},
        {"hello", {Key::Home, Key::Right}, "", "hello", 1},
        {"héllo", {Key::Left, Key::Left, Key::Left, Key::Backspace}, "", "hllo", 1},
        {"héllo", {Key::Home, Key::Right, Key::Delete}, "e", "hello", 2},
        {"", {Key::Backspace, Key::Delete, Key::Left}, "", "", 0},
        {"ab", {Key::End, Key::Right}, "c", "abc", 3},
    };
    for (const Case& c : cases) {
        field->SetText(c.start);
        // Focusing puts the caret at the end, which the first case depends on: Backspace alone
        // turns "hello" into "hell".
        field->Focus();
        // Keys and text go in separate calls so that the keys have taken effect before anything is
        // typed.
        Type("", c.keys);
        Type(c.typed);
        EXPECT_EQ(field->text(), c.expected) << c.start;
        EXPECT_EQ(field->caretPosition(), c.caret) << c.start;
        field->EndEdit();
    }
}

TEST_F(InputFieldTest, ContentTypesFilterWhatIsTypedAndSet) {
    struct Case {
        ContentType type;
        int limit;
        const char* typed;
        const char* expected;
        const char* shown;
    };
    // Each character is judged against what was accepted before it. In "-12a-3" the first sign
    // stays, while the letter and the later sign go. The e-mail case loses its space, the second @
    // and the second of two dots in a row. The password shows one star per character, six for
    // "s3cr€t", although the € takes three bytes.
    const Case cases[] = {
        {ContentType::Standard, 0, "Hello, World! 1", "Hello, World! 1", "Hello, World! 1"},
        {ContentType::Standard, 0, "line\nbreak\t", "linebreak", "linebreak"},
        {ContentType::Password, 0, "s3cr€t", "s3cr€t", "******"},
        {ContentType::IntegerNumber, 0, "-12a-3", "-123", "-123"},
        {ContentType::IntegerNumber, 0, "1-2.5", "125", "125"},
        {ContentType::Email, 0, "john doe@@mail..com", "johndoe@mail.com", "johndoe@mail.com"},
        {ContentType::Email, 0, "é+tag@x", "+tag@x", "+tag@x"},
        {ContentType::Standard, 4, "abcdef", "abcd", "abcd"},
    };
    for (const Case& c : cases) {
        // Both rules are set before the field is emptied and typed into, so nothing from the
        // previous case is judged by them.
        field->contentType = c.type;
        field->characterLimit = c.limit;
        field->SetText("");
        field->Focus();
        Type(c.typed);
        EXPECT_EQ(field->text(), c.expected) << c.typed;
        EXPECT_EQ(text->text(), c.shown) << c.typed;
        field->EndEdit();
    }
    // Code goes through the same rules, control characters aside.
    field->contentType = ContentType::IntegerNumber;
    field->characterLimit = 0;
    field->SetText("4-2");
    EXPECT_EQ(field->text(), "42") << "the sign only leads";
    field->SetText("-42");
    EXPECT_EQ(field->text(), "-42");
    field->Focus();
    Type("", {Key::Home});
    // With the caret at 0, the 7 would stand before the sign and the second minus would double it,
    // so both are refused.
    Type("7-");
    EXPECT_EQ(field->text(), "-42") << "nothing goes before the sign";
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
    auto& other = Box("Other", {100, 200, 800, 100});
    other.AddComponent<Image>();
    int clicked = 0;
    other.AddComponent<Button>().onClick.AddListener([&] { ++clicked; });
    Tap({500, 1050});
    Type("abc");
    // Only the press is sent here, so that the end of the edit can be seen apart from the click
    // that follows on release.
    Press({500, 250});
    EXPECT_FALSE(field->isFocused()) << "ended on the press, before the release";
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
    Release();
    // Ending the edit does not use up the press: the same tap still clicks the other button.
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(events().focusedField(), nullptr);

    field->SetInteractable(false);
    Tap({500, 1050});
    EXPECT_FALSE(field->isFocused()) << "a field that cannot be used does not focus";
}

TEST_F(InputFieldTest, TapPlacesTheCaretAndTheCaretIsDrawnOnlyWhileFocused) {
    field->SetText("abcdef");  // 22 wide per character at size 40, from x = 120
    // The caret is found by its colour, so the count is right only while no other quad in the tree
    // shares it.
    auto caretQuads = [&] {
        std::vector<DrawQuad> quads;
        for (auto& item : BuildDrawList(engine).items)
            if (auto* q = std::get_if<DrawQuad>(&item.shape); q && q->color == field->caretColor)
                quads.push_back(*q);
        return quads;
    };
    EXPECT_TRUE(caretQuads().empty());

    // This is x = 169, five to the right of the boundary at 120 + 44 = 164 and 17 short of the
    // next, so the caret goes to 2.
    Tap({120 + 22 * 2 + 5, 1050});
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(field->caretPosition(), 2u) << "nearest character boundary to the tap";
    auto quads = caretQuads();
    ASSERT_EQ(quads.size(), 1u);
    // Corners 0 and 3 are the left and right ends of the lower edge; their mean is the caret's
    // middle, which sits on the character boundary.
    EXPECT_FLOAT_EQ((quads[0].corners[0].x + quads[0].corners[3].x) / 2, 120 + 44);
    EXPECT_FLOAT_EQ(quads[0].corners[1].y - quads[0].corners[0].y, 48) << "one line high";
    EXPECT_FLOAT_EQ(quads[0].corners[0].y, 1050 - 24) << "centred with the text";

    Type("", {Key::End});
    quads = caretQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ((quads[0].corners[0].x + quads[0].corners[3].x) / 2, 120 + 22 * 6);

    field->EndEdit();
    EXPECT_TRUE(caretQuads().empty());
}

TEST_F(InputFieldTest, AFocusingTapSelectsAllWhenAskedAndTheNextInputActsOnTheSelection) {
    struct Case {
        const char* what;
        ContentType type;
        const char* start;
        std::vector<Key> keys;
        const char* typed;  // after the keys
        const char* expected;
        size_t caret;
    };
    // All the text is selected before the keys go in. "-2" over "15" is accepted because the sign
    // is judged as if the field were empty. Left drops the selection and steps from the end to 2,
    // so x lands between b and c and the caret ends at 3.
    const Case cases[] = {
        {"typing replaces", ContentType::IntegerNumber, "15", {}, "7", "7", 1},
        {"a sign is judged without the old text", ContentType::IntegerNumber, "15", {}, "-2", "-2", 2},
        {"backspace empties", ContentType::Standard, "héllo", {Key::Backspace}, "", "", 0},
        {"delete empties", ContentType::Standard, "abc", {Key::Delete}, "x", "x", 1},
        {"a caret key drops it", ContentType::Standard, "abc", {Key::Left}, "x", "abxc", 3},
        {"home drops it", ContentType::Standard, "abc", {Key::Home}, "x", "xabc", 1},
    };
    field->selectAllOnFocus = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->contentType = c.type;
        field->SetText(c.start);
        // The tap is near the start of the text, yet everything is selected, so the tapped
        // position does not matter here.
        Tap({120 + 5, 1050});
        ASSERT_TRUE(field->isFocused());
        // The range is in code points: "héllo" gives 0 to 5 although it is six bytes long.
        EXPECT_EQ(field->selection(), (std::pair<size_t, size_t>{0, utf8::CodePointCount(c.start)}));
        Type("", c.keys);
        Type(c.typed);
        EXPECT_EQ(field->text(), c.expected);
        EXPECT_EQ(field->caretPosition(), c.caret);
        EXPECT_FALSE(field->hasSelection());
        // Only a tap that gives focus selects everything, so the field must lose it before the
        // next round.
        field->EndEdit();
    }
}

TEST_F(InputFieldTest, TheSelectionIsDrawnUnderItsTextInsteadOfTheCaretAndASecondTapPlacesTheCaret) {
    field->SetText("abcdef");  // 22 wide per character at size 40, from x = 120
    field->selectAllOnFocus = true;
    auto quadsOf = [&](Color colour) {
        std::vector<DrawQuad> quads;
        for (auto& item : BuildDrawList(engine).items)
            if (auto* q = std::get_if<DrawQuad>(&item.shape); q && q->color == colour) quads.push_back(*q);
        return quads;
    };
    Tap({120 + 22 * 2 + 5, 1050});
    auto band = quadsOf(field->selectionColor);
    ASSERT_EQ(band.size(), 1u);
    EXPECT_FLOAT_EQ(band[0].corners[0].x, 120);
    EXPECT_FLOAT_EQ(band[0].corners[3].x, 120 + 22 * 6) << "to the end of the text";
    EXPECT_TRUE(quadsOf(field->caretColor).empty());

    // The same point as before, but the field already has the focus, so this tap places the caret
    // and drops the selection.
    Tap({120 + 22 * 2 + 5, 1050});
    EXPECT_FALSE(field->hasSelection());
    EXPECT_EQ(field->caretPosition(), 2u);
    EXPECT_TRUE(quadsOf(field->selectionColor).empty());
    EXPECT_EQ(quadsOf(field->caretColor).size(), 1u);

    // Ended first so that the next tap is again a focusing one, now with the option off.
    field->EndEdit();
    field->selectAllOnFocus = false;
    Tap({120 + 22 * 2 + 5, 1050});
    EXPECT_FALSE(field->hasSelection()) << "a plain field places the caret at once";
    EXPECT_EQ(field->caretPosition(), 2u);
}

TEST_F(InputFieldTest, ACopyIsNotFocusedAndShowsItsOwnText) {
    Tap({500, 1050});
    Type("abc");
    // Made in the middle of an edit, so the focus would show up in the copy if it were carried
    // over.
    auto& copy = engine.Instantiate(field->gameObject(), canvas);
    auto* copied = copy.GetComponent<InputField>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->isFocused());
    EXPECT_EQ(copied->text(), "abc");
    // The copy must point at its own label; otherwise setting its text would overwrite what the
    // original shows.
    EXPECT_EQ(copied->textComponent.Get(), copy.Find("Text")->GetComponent<Text>());
    copied->SetText("other");
    EXPECT_EQ(text->text(), "abc");
    Type("d");
    EXPECT_EQ(field->text(), "abcd") << "typing still goes to the original";
    EXPECT_EQ(copied->text(), "other");
}

}  // namespace
