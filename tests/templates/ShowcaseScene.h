#pragma once
// The demo phone screen, scene "Demo":
//   Canvas (Canvas, Image, DemoScreen)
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

struct DemoScene {
    static constexpr const char* kName = "Demo";
    static void Build();
};

}  // namespace templates
