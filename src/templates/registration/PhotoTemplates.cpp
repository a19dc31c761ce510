/*
 * Builds the photo picker, the photo viewer and the camera bridge, and registers each under its
 * manager's template name. Picker and viewer share SheetCanvas, which makes a dimmed canvas with a
 * sheet parked below the screen. Each of the two then fills the returned panel and adds its
 * manager to the root last, once the parts exist.
 */
#include "templates/registration/PhotoTemplates.h"

#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/photo/CameraDeviceManager.h"
#include "support/photo/ImagePickerManager.h"
#include "support/photo/ShowImageManager.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "templates/ui/SheetParts.h"

namespace templates {
namespace {

namespace ui = engine::ui;
using ui::Node;

constexpr int kSortingOrder = 95;  // over the option picker, under the popup
// The panel's pivot is its bottom edge, so the tallest one here, 1500, has its top at -2400 + 1500
// = -900, still below the screen. A panel taller than 2400 would show before it is opened.
constexpr float kHiddenY = -2400;

// The canvas, its dimmed full-screen "Background" button (inactive until shown) and the "PanelPopup" at the
// bottom edge, below the screen until it slides in.
Node SheetCanvas(engine::GameObject& root, float panelHeight) {
    Node canvas(root);
    canvas.Add<ui::Canvas>([](ui::Canvas& c) { c.sortingOrder = kSortingOrder; });
    // Inactive, so it neither dims the screen nor takes taps while the sheet is closed.
    sheet::DimBackground(canvas).Active(false);
    auto panel = Node::Child(canvas, "PanelPopup")
                     .Anchors({0, 0}, {1, 0})
                     .Pivot({0.5f, 0})
                     .Size({0, panelHeight})
                     .Position({0, kHiddenY});
    sheet::Animated(panel);
    sheet::RoundedBackground(panel);
    sheet::Column(panel, {48, 48, 48, 64}, theme::kSpacing);
    return panel;
}

void BuildPicker(engine::GameObject& root) {
    auto panel = SheetCanvas(root, 440);  // two finger-high buttons and the padding
    auto buttons = Node::Child(panel, "PanelButton");
    sheet::Column(buttons, {0, 0, 0, 0}, theme::kSpacing);
    home::PillButton(buttons, "CameraBtn", theme::kMaroon, theme::kWhite, "Kamera");
    home::PillButton(buttons, "GalleryBtn", theme::kGreyLight, theme::kDark, "Galeri");
    Node(root).Add<korvane::main::ImagePickerManager>();
}

void BuildViewer(engine::GameObject& root) {
    // The padding takes 48 + 64 and the fixed rows 72 + 1000 + 72, which leaves 244 for the close
    // button and the gaps.
    auto panel = SheetCanvas(root, 1500);
    auto title = Node::Child(panel, "PanelTitle");
    sheet::FixedHeight(title, 72);
    sheet::Label(Node::Child(title, "Text").Stretch(), theme::kBodySize, theme::kDark,
                 ui::TextAnchor::MiddleCenter)
        .fontStyle = ui::FontStyle::Bold;
    // Starts hidden while the message row starts active, so a fresh viewer has the message in
    // place of a picture.
    auto image = Node::Child(panel, "PanelImage").Active(false);
    sheet::FixedHeight(image, 1000);
    Node::Child(image, "Image").Stretch().Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kWhite;
        i.preserveAspect = true;  // a photo is never stretched to the frame
        i.raycastTarget = false;
    });
    auto message = Node::Child(panel, "PanelMessage");
    sheet::FixedHeight(message, 72);
    sheet::Label(Node::Child(message, "Text").Stretch(), theme::kBodySize - 6, theme::kGreyDark,
                 ui::TextAnchor::MiddleCenter);
    auto buttons = Node::Child(panel, "PanelButton");
    sheet::Column(buttons, {0, 0, 0, 0}, 0);
    home::PillButton(buttons, "CloseBtn", theme::kMaroon, theme::kWhite, "Tutup");
    Node(root).Add<korvane::main::ShowImageManager>();
}

// The bridge has nothing to draw, so it gets no canvas and no children.
void BuildCamera(engine::GameObject& root) { Node(root).Add<korvane::main::CameraDeviceManager>(); }

}  // namespace

void RegisterPhotoTemplates() {
    engine::Templates::Register(korvane::main::CameraDeviceManager::kTemplate, BuildCamera);
    engine::Templates::Register(korvane::main::ImagePickerManager::kTemplate, BuildPicker);
    engine::Templates::Register(korvane::main::ShowImageManager::kTemplate, BuildViewer);
}

}  // namespace templates
