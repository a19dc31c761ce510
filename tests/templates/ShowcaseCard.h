#pragma once
// One card of the showcase list: a thumbnail and two lines of text.
//   Card (Image, LayoutElement)
//     Thumb     (Image with a generated picture)
//     Title     (Text, bold)
//     Subtitle  (Text)

#include "engine/GameObject.h"

namespace templates {

struct ShowcaseCard {
    static constexpr const char* kPath = "Prefabs/Showcase/Card";
    static void Build(engine::GameObject& root);
};

}  // namespace templates
