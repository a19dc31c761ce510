#pragma once
// One card of the demo list: a thumbnail and two lines of text.
//   Card (Image, LayoutElement)
//     Thumb     (Image with a generated picture)
//     Title     (Text, bold)
//     Subtitle  (Text)

#include "engine/GameObject.h"

namespace templates {

struct DemoCard {
    static constexpr const char* kPath = "Prefabs/Demo/Card";
    static void Build(engine::GameObject& root);
};

}  // namespace templates
