#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "fixtures/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Twice as wide as the approximate metrics, to see cached measurements follow a metrics change.
class WideMetrics final : public FontMetrics {
public:
    float Advance(std::string_view utf8, float size, FontStyle) override {
        return static_cast<float>(utf8.size()) * size * 1.1f;
    }
    float LineHeight(float size, FontStyle) override { return size * 1.2f; }
    float Ascent(float size, FontStyle) override { return size * 0.95f; }
};

class TextTest : public ui_test::UiFixture {
protected:
    ~TextTest() override { FontMetrics::Set(nullptr); }

    Text& Label(const std::string& content, float width) {
        auto& object = Box("Label", {0, 0, width, 100});
        auto& text = object.AddComponent<Text>(content);
        text.fontSize = 20;
        return text;
    }
};

TEST_F(TextTest, LayoutSizesAreTheUnwrappedWidthAndTheWrappedHeight) {
    Text& text = Label("hello world", 100);
    EXPECT_FLOAT_EQ(text.GetLayoutSizes(Axis::Horizontal).preferred, 121);
    EXPECT_FLOAT_EQ(text.GetLayoutSizes(Axis::Vertical).preferred, 48) << "two lines at width 100";
    EXPECT_FLOAT_EQ(text.GetLayoutSizes(Axis::Horizontal).min, 0);
    EXPECT_LT(text.GetLayoutSizes(Axis::Vertical).flexible, 0);

    text.transform().SetSizeDelta({200, 100});
    EXPECT_FLOAT_EQ(text.preferredHeight(), 24);
    text.SetText("hello world\nagain");
    EXPECT_FLOAT_EQ(text.preferredHeight(), 48);

    FontMetrics::Set(std::make_unique<WideMetrics>());
    EXPECT_FLOAT_EQ(text.preferredWidth(), 11 * 22) << "a new font measures again";
    EXPECT_EQ(text.layout().lines.size(), 3u);
}

// Every input of a measurement, changed on its own, gives what a fresh measurement gives, though labels
// share what they measured. Each change moves the numbers, so a remembered answer cannot pass.
TEST_F(TextTest, MeasurementsFollowEveryInput) {
    struct Case {
        const char* name;
        std::function<void(Text&)> change;
    };
    const std::vector<Case> cases = {
        {"text", [](Text& t) { t.SetText("hello wide world"); }},
        {"font size", [](Text& t) { t.fontSize = 26; }},
        {"width",
         [](Text& t) {
             t.transform().SetSizeDelta({40, 100});
         }},
        {"line spacing", [](Text& t) { t.lineSpacing = 1.5f; }},
        {"rich text off", [](Text& t) { t.supportRichText = false; }},
        {"no wrapping", [](Text& t) { t.horizontalOverflow = HorizontalWrapMode::Overflow; }},
        {"font metrics", [](Text&) { FontMetrics::Set(std::make_unique<WideMetrics>()); }},
    };
    Text& twin = Label("<b>hello</b> world", 100);  // measures the same text first, at the same width
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontMetrics::Set(nullptr);
        Text& text = Label("<b>hello</b> world", 100);
        EXPECT_FLOAT_EQ(twin.preferredHeight(), text.preferredHeight());
        TextSize before{text.preferredWidth(), text.preferredHeight()};
        c.change(text);
        float width = text.transform().rect().width;
        auto fresh = [&](float maxWidth) {
            return TextLayout::Measure(text.text(), text, text.fontSize, maxWidth);
        };
        TextSize expected{fresh(std::numeric_limits<float>::infinity()).width, fresh(width).height};
        EXPECT_FLOAT_EQ(text.preferredWidth(), expected.width);
        EXPECT_FLOAT_EQ(text.preferredHeight(), expected.height);
        EXPECT_TRUE(expected.width != before.width || expected.height != before.height) << "a change to see";
        engine.DestroyImmediate(text.gameObject());
    }
}

// "hello world" is 121 wide at size 20. A line that fits unwrapped is not measured again, and right at the
// limit the result is the wrapped one.
TEST_F(TextTest, HeightAtTheWrapLimit) {
    const struct {
        float width;
        int lines;
    } cases[] = {{121.5f, 1}, {121, 1}, {120.995f, 1}, {120.98f, 2}, {60, 2}, {0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        Text& text = Label("hello world", c.width);
        EXPECT_FLOAT_EQ(text.preferredWidth(), 121);
        EXPECT_FLOAT_EQ(text.preferredHeight(), 24.0f * static_cast<float>(c.lines));
        EXPECT_FLOAT_EQ(text.preferredHeight(), TextLayout::Measure("hello world", text, 20, c.width).height);
        engine.DestroyImmediate(text.gameObject());
    }
}

TEST_F(TextTest, ChangesReachLayoutWhetherSetOrWrittenToTheFields) {
    Text& text = Label("abc", 100);
    auto& fitter = text.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    Frames();
    EXPECT_FLOAT_EQ(text.transform().rect().width, 33);

    text.SetText("abcdef");
    Frames();
    EXPECT_FLOAT_EQ(text.transform().rect().width, 66);

    text.fontSize = 40;  // as a builder or a tween writes it
    Frames();
    EXPECT_FLOAT_EQ(text.transform().rect().width, 132);
}

// Labels switched off and on between frames, as a list's rows are: every label still live keeps being
// watched for fields written directly, whichever others came and went before it.
TEST_F(TextTest, FieldsWrittenDirectlyReachLayoutWhileOtherLabelsComeAndGo) {
    std::vector<Text*> labels;
    for (int i = 0; i < 6; ++i) {
        Text& text = Label("abc", 100);
        text.gameObject().AddComponent<ContentSizeFitter>().SetHorizontalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        labels.push_back(&text);
    }
    Frames();
    labels[0]->gameObject().SetActive(false);
    labels[2]->gameObject().SetActive(false);
    Frames();
    labels[3]->gameObject().SetActive(false);
    labels[0]->gameObject().SetActive(true);
    for (int i : {0, 1, 4, 5}) labels[i]->fontSize = 40;
    Frames();
    for (int i : {0, 1, 4, 5}) EXPECT_FLOAT_EQ(labels[i]->transform().rect().width, 66) << "label " << i;
    for (int i : {2, 3}) labels[i]->gameObject().SetActive(true);
    labels[2]->fontSize = 10;
    Frames();
    EXPECT_FLOAT_EQ(labels[2]->transform().rect().width, 16.5f);
    EXPECT_FLOAT_EQ(labels[3]->transform().rect().width, 33);
}

TEST_F(TextTest, FieldsWrittenWhileHiddenOrFromARoutineReachLayout) {
    Text& text = Label("abc", 100);
    text.gameObject().AddComponent<ContentSizeFitter>().SetHorizontalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    Frames();
    text.gameObject().SetActive(false);
    text.fontSize = 40;
    Frames();
    text.gameObject().SetActive(true);
    Frames();
    EXPECT_FLOAT_EQ(text.transform().rect().width, 66) << "written while hidden";

    // A routine runs after the updates: the layout of the same frame still sees what it wrote.
    auto& host = GameObject::Create("Host", canvas).AddComponent<ContentSizeFitter>();
    engine::Ref<Text> label(&text);
    host.StartRoutine([](engine::Ref<Text> target) -> engine::Routine {
        co_await engine::NextFrame{};
        target->fontSize = 10;
    }(label));
    Frames();
    EXPECT_FLOAT_EQ(text.transform().rect().width, 16.5f);
}

TEST_F(TextTest, ClonesCarryTheTextAndSettings) {
    Text& text = Label("copy me", 300);
    text.alignment = TextAnchor::LowerRight;
    text.supportRichText = false;
    auto& copy = engine.Instantiate(text.gameObject(), canvas);
    auto* copied = copy.GetComponent<Text>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), "copy me");
    EXPECT_EQ(copied->alignment, TextAnchor::LowerRight);
    EXPECT_FALSE(copied->supportRichText);
    copied->SetText("changed");
    EXPECT_EQ(text.text(), "copy me");
}

}  // namespace
