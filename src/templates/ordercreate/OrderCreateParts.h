#pragma once
// The builders behind RegisterOrderCreateTemplates, one per template, and the small pieces they share.

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Build.h"

namespace templates::ordercreate {

inline constexpr float kSmallButton = 88;

void BuildProductRow(engine::GameObject& root);
void BuildProductPicker(engine::GameObject& root);
void BuildOrderForm(engine::GameObject& root);

// A round button `name` with a centred label "Text".
engine::ui::Node RoundButton(engine::ui::Node parent, const std::string& name, const std::string& label,
                             engine::Color color, engine::Color textColor, float size = kSmallButton);

}  // namespace templates::ordercreate
