/*
 * Translates a text through the supplied look-up and falls back to the text itself when it is
 * empty, unknown, or there is no engine or catalogue.
 */
#include "engine/ui/TextCatalogue.h"

#include "engine/Engine.h"

namespace engine::ui {

std::string TextCatalogue::Translate(std::string text) const {
    if (text.empty()) return text;
    std::optional<std::string> translated = lookup_(text);
    return translated ? std::move(*translated) : std::move(text);
}

std::string TextCatalogue::Shown(std::string text) {
    if (!Engine::Exists()) return text;
    const TextCatalogue* catalogue = Engine::Get().GetSystem<TextCatalogue>();
    return catalogue ? catalogue->Translate(std::move(text)) : text;
}

}  // namespace engine::ui
