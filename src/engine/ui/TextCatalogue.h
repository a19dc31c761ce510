#pragma once
// The texts of the current language. A Text asks for its text here as the text is stored; a text the
// catalogue does not know (a name, a number, data from the back-end) is shown as given. The app supplies the
// look-up, so the engine knows no language.

#include <functional>
#include <optional>
#include <string>

#include "engine/EngineSystem.h"

namespace engine::ui {

class TextCatalogue final : public EngineSystem {
public:
    using Lookup = std::function<std::optional<std::string>(const std::string& text)>;
    explicit TextCatalogue(Lookup lookup) : lookup_(std::move(lookup)) {}

    std::string Translate(std::string text) const;
    // `text` in the current engine's language; unchanged without an engine or a catalogue.
    static std::string Shown(std::string text);

private:
    Lookup lookup_;
};

}  // namespace engine::ui
