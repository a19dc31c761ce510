/*
 * Assembles the open list in one pass and keeps no state; the caller owns the returned root and
 * destroys it to close the list. The blocker is created before the panel, so the panel lies on top
 * and gets the taps inside it. Sizes are worked out in world units and divided by the list
 * canvas's scale, because the dropdown may sit under a different one. Blocker and rows call back
 * through refs to the dropdown, not through the list.
 */
#include "engine/ui/DropdownList.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// Places `object` with its pivot at a world point, sized in canvas units.
void PlaceAt(GameObject& object, Vector2 pivot, Vector2 size, Vector2 world) {
    RectTransform& t = object.transform();
    // Both anchors share one corner, so the size delta is the full size.
    t.SetAnchors({0, 0}, {0, 0});
    t.SetPivot(pivot);
    t.SetSizeDelta(size);
    t.SetPosition({world.x, world.y, 0});
}

// A full-width row hanging from the top of its parent.
void PlaceRow(GameObject& row, float top, float height) {
    RectTransform& t = row.transform();
    // The anchors span the parent's width, so a size delta of 0 means full width. With the pivot
    // on the top edge, a row with top 80 sits at y -80.
    t.SetAnchors({0, 1}, {1, 1});
    t.SetPivot({0.5f, 1});
    t.SetSizeDelta({0, height});
    t.SetAnchoredPosition({0, -top});
}

void BuildRow(Dropdown& owner, GameObject& content, int index, float top, float height) {
    const OptionData& option = owner.options[static_cast<size_t>(index)];
    auto& row = GameObject::Create("Item " + std::to_string(index) + ": " + option.text, &content);
    PlaceRow(row, top, height);
    auto& background = row.AddComponent<Image>();
    background.color = index == owner.value() ? owner.selectedItemColor : owner.itemColor;
    auto& button = row.AddComponent<Button>();
    button.targetGraphic = &background;
    // A Ref rather than a pointer, because the listener may run after the dropdown is gone; Get is
    // checked there.
    Ref<Dropdown> dropdown = &owner;
    button.onClick.AddListener([dropdown, index] {
        if (Dropdown* d = dropdown.Get()) d->Choose(index);
    });

    // For a row 40 high the text starts at 10. With an icon, the icon takes 10 to 38 and the text
    // starts at 44.
    float textLeft = height * 0.25f;
    if (option.image.texture) {
        auto& icon = GameObject::Create("Item Image", &row);
        RectTransform& t = icon.transform();
        t.SetAnchors({0, 0.5f}, {0, 0.5f});
        t.SetPivot({0, 0.5f});
        t.SetSizeDelta({height * 0.7f, height * 0.7f});
        t.SetAnchoredPosition({textLeft, 0});
        auto& image = icon.AddComponent<Image>();
        image.SetSprite(option.image);
        image.preserveAspect = true;
        image.raycastTarget = false;
        textLeft += height * 0.85f;
    }

    auto& labelObject = GameObject::Create("Item Label", &row);
    labelObject.transform().Stretch();
    labelObject.transform().SetOffsetMin({textLeft, 0});
    labelObject.transform().SetOffsetMax({-height * 0.25f, 0});
    auto& label = labelObject.AddComponent<Text>();
    if (const Text* caption = owner.captionText.Get()) {
        // Copies only the settings part of the caption. The assignments further down must come
        // after it, or the caption's alignment, overflow and best fit would win.
        static_cast<TextSettings&>(label) = caption->settings();
        label.fontSize = caption->layout().fontSize;  // what the caption shows, best fit included
        label.color = caption->color;
    } else {
        label.fontSize = static_cast<int>(height * 0.45f);
    }
    label.alignment = TextAnchor::MiddleLeft;
    label.horizontalOverflow = HorizontalWrapMode::Overflow;
    // Off so that rows keep the size resolved above instead of each fitting its own text.
    label.resizeTextForBestFit = false;
    label.supportRichText = owner.richText;
    label.raycastTarget = false;
    label.SetText(option.text);
}

}  // namespace

GameObject& DropdownList::Build(Dropdown& owner) {
    auto& root = GameObject::Create("Dropdown List");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = owner.listSortingOrder;
    canvas.FitToScreen();
    // A divisor below, so a scale that is not positive falls back to 1.
    float scale = canvas.scaleFactor() > 0 ? canvas.scaleFactor() : 1;

    auto& blocker = GameObject::Create("Blocker", &root);
    blocker.transform().Stretch();
    // Fully transparent, so the draw list drops it, but hit testing ignores colour and it still
    // catches taps.
    blocker.AddComponent<Image>().color = {0, 0, 0, 0};
    Ref<Dropdown> dropdown = &owner;
    blocker.AddComponent<Button>().onClick.AddListener([dropdown] {
        if (Dropdown* d = dropdown.Get()) d->Hide();
    });

    // Sizes in the list canvas's units, from the dropdown's world rectangle.
    Rect anchor = owner.transform().WorldRect();
    float ownScale = anchor.height > 0 && owner.transform().rect().height > 0
                         ? anchor.height / owner.transform().rect().height
                         : scale;
    // itemHeight is in the dropdown's own units. A dropdown 40 high that covers 80 in the world
    // has ownScale 2; itemHeight 30 is then 60 in the world, and 40 at a list scale of 1.5.
    float rowHeight = (owner.itemHeight > 0 ? owner.itemHeight * ownScale : anchor.height) / scale;
    int count = static_cast<int>(owner.options.size());
    // At least one row and no more than there are options: 5 visible rows with 3 options give 3.
    int shown = std::clamp(owner.visibleItems, 1, std::max(1, count));
    Vector2 panelSize{anchor.width / scale, rowHeight * static_cast<float>(std::min(count, shown))};

    auto& panel = GameObject::Create("List", &root);
    // World y 0 is the bottom edge. A dropdown at y 100 with a panel 200 high would reach -100, so
    // the panel stands on the dropdown's top edge instead.
    bool roomBelow = anchor.y - panelSize.y * scale >= 0;
    if (roomBelow)
        PlaceAt(panel, {0, 1}, panelSize, {anchor.x, anchor.y});
    else
        PlaceAt(panel, {0, 0}, panelSize, {anchor.x, anchor.yMax()});
    panel.AddComponent<Image>().color = owner.listColor;
    auto& scroll = panel.AddComponent<ScrollRect>();
    scroll.horizontal = false;

    auto& content = GameObject::Create("Content", &panel);
    PlaceRow(content, 0, rowHeight * static_cast<float>(count));
    scroll.content = &content;
    for (int i = 0; i < count; ++i) BuildRow(owner, content, i, rowHeight * static_cast<float>(i), rowHeight);

    // The chosen option starts in view.
    float hidden = rowHeight * static_cast<float>(count) - panelSize.y;
    // Skipped when all rows fit, which also avoids dividing by zero. Position 1 is the top: with
    // ten rows of 40, five shown and option 3 chosen, 120 of the hidden 200 scroll away, giving
    // 0.4. Option 7 would need 280 and is capped at 200, giving 0.
    if (hidden > 0)
        scroll.SetVerticalNormalizedPosition(
            1 - std::min(hidden, rowHeight * static_cast<float>(owner.value())) / hidden);
    return root;
}

}  // namespace engine::ui
