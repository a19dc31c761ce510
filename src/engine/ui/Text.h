#pragma once
// A label. Its settings are public fields (TextSettings); its text changes through SetText so that layout
// hears of it. A change of settings made by writing the fields is noticed by the layout of the same frame
// (see LayoutInputWatch), and what is drawn always follows the fields.
// Layout sizes: preferred width = the unwrapped width, preferred height = the height wrapped at the current
// width, both at fontSize. A text whose unwrapped lines fit its width is not measured a second time.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInputWatch.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Text final : public Graphic, public TextSettings, public ILayoutElement, private LayoutInputWatch {
    ENGINE_COMPONENT(Text)
public:
    Text();
    explicit Text(std::string text);

    const std::string& text() const { return text_; }
    // The text in the app's language (see TextCatalogue).
    void SetText(std::string text);
    // What the user typed, shown as it is.
    void SetTextAsGiven(std::string text);
    void SetFontSize(int size);
    const TextSettings& settings() const { return *this; }

    // The lines as drawn in the current rectangle (cached).
    const TextLayoutResult& layout() const;
    float preferredWidth() const;
    float preferredHeight() const;

    LayoutSizes GetLayoutSizes(Axis axis) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CheckLayoutInput() override;

private:
    struct Cache {
        uint64_t version = 0;  // 0: empty
        uint64_t metrics = 0;
        TextSettings settings;
        Vector2 size;
        TextLayoutResult result;
    };
    struct MeasureCache {
        uint64_t version = 0;
        uint64_t metrics = 0;
        TextSettings settings;
        float width = -1;
        TextSize value;
    };

    void Changed();
    // The unwrapped size, measured once per text and settings.
    const TextSize& Unwrapped() const;

    std::string text_;
    uint64_t version_ = 1;
    TextSettings lastNotified_;
    mutable Cache drawn_;
    mutable MeasureCache width_;
    mutable MeasureCache height_;
    LayoutPresence presence_;
};

}  // namespace engine::ui
