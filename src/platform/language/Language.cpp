/*
 * Builds a locale holding the Indonesian messages and registers a TextCatalogue system whose
 * function looks texts up in it. The catalogue is loaded before the system is added, so a load
 * error leaves the engine without one.
 */
#include "platform/language/Language.h"

#include <boost/locale/gnu_gettext.hpp>
#include <boost/locale/message.hpp>
#include <locale>

#include "engine/Engine.h"
#include "engine/ui/TextCatalogue.h"

namespace platform {

extern const unsigned char kIdCatalogue[];
extern const std::size_t kIdCatalogue_size;

namespace {

using Messages = boost::locale::message_format<char>;

// Boost.Locale reads the .mo itself, from the copy built into the binary: no system locale or installed
// catalogue file is needed.
engine::Result<std::locale> IndonesianMessages() {
    boost::locale::gnu_gettext::messages_info info;
    info.language = "id";
    info.encoding = "UTF-8";
    info.paths = {"/"};
    info.domains = {boost::locale::gnu_gettext::messages_info::domain("fieldsales")};
    info.callback = [](const std::string& file, const std::string&) {
        // Boost.Locale asks for a file by a path built from the language and domain set above; an
        // empty vector tells it that there is no such file.
        if (!file.ends_with("/id/LC_MESSAGES/fieldsales.mo")) return std::vector<char>{};
        const char* bytes = reinterpret_cast<const char*>(kIdCatalogue);
        return std::vector<char>(bytes, bytes + kIdCatalogue_size);
    };
    try {
        Messages* messages = boost::locale::gnu_gettext::create_messages_facet<char>(info);
        // std::locale takes ownership of the facet. Given null it would only copy the classic
        // locale, and use_facet would throw at the first lookup.
        if (!messages) return engine::Error{"the Indonesian catalogue cannot be read"};
        return std::locale(std::locale::classic(), messages);
    } catch (const std::exception& e) {
        return engine::Error{std::string("the Indonesian catalogue is damaged: ") + e.what()};
    }
}

}  // namespace

engine::Result<void> InstallLanguage(engine::Engine& engine, const std::string& language) {
    if (!IsLanguage(language)) return engine::Error{"unknown language '" + language + "'"};
    if (language.empty()) return {};
    // Only "id" gets this far, so a language added to IsLanguage needs a choice of catalogue here.
    auto locale = IndonesianMessages();
    if (!locale) return engine::Error{locale.error()};
    // The function holds its own copy of the locale, which keeps the message facet alive for as
    // long as the function exists.
    engine.AddSystem<engine::ui::TextCatalogue>(
        [locale = locale.value()](const std::string& text) -> std::optional<std::string> {
            const Messages& messages = std::use_facet<Messages>(locale);
            const char* found = messages.get(messages.domain("fieldsales"), nullptr, text.c_str());
            if (!found) return std::nullopt;
            return std::string(found);
        });
    return {};
}

}  // namespace platform
