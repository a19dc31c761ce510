#pragma once
// A phone screen that exercises every widget, for the tests only (the app does not register it), scene
// "Showcase":
//   Canvas (Canvas, Image, ShowcaseScreen)
//     Header (Image)              Title (Text: the product name), Status (Text: the chosen status)
//     Form (Image, VerticalLayoutGroup)
//       Input (Image, InputField)  Text, Placeholder "Ketik di sini"
//       Options (HorizontalLayoutGroup)
//         Toggle (Image, Toggle)   Box (Image) / Checkmark (Image), Label "Gambar"
//         Dropdown (Image, Dropdown) Label, Arrow
//       Buttons (HorizontalLayoutGroup)
//         Tambah (Image, Button)   Label
//         Keluar (Image, Button)   Label
//     Scroll (Image, ScrollRect)
//       Content (VerticalLayoutGroup, ContentSizeFitter)   "Card 01", "Card 02", ...

namespace templates {

struct ShowcaseScene {
    static constexpr const char* kName = "Showcase";
    static void Build();
    // Registers the scene and its card template.
    static void Register();
};

}  // namespace templates
