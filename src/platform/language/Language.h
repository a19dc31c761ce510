#pragma once
// The language the app shows its texts in, chosen by the `language` setting: empty shows every text as the
// screens give it, "id" shows every text in Indonesian (po/id.po).

#include <string>
#include <string_view>

#include "engine/Result.h"

namespace engine {
class Engine;
}

namespace platform {

inline bool IsLanguage(std::string_view language) { return language.empty() || language == "id"; }
// Gives `engine` the catalogue of `language`; the default language needs none.
engine::Result<void> InstallLanguage(engine::Engine& engine, const std::string& language);

}  // namespace platform
