/*
 * Loads float and text values from a JSON object into a map, answers reads from memory and writes
 * the whole map back when something has changed. Setters and deletions only mark dirty_;
 * FlushIfDue, Save and the destructor lead to the write, and only a successful one clears the
 * mark.
 */
#include "engine/Preferences.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {

Preferences::Preferences(std::string path) : path_(std::move(path)) {
    // A missing file is no error: the preferences start empty, without a warning.
    if (!std::filesystem::exists(path_)) return;
    auto text = ReadWholeFile(path_);
    if (!text) {
        Log::Warning(text.error());
        return;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is not an object.
    // The check below therefore catches both broken text and valid JSON of another shape, such as
    // an array.
    auto json = nlohmann::json::parse(text.value(), nullptr, false);
    if (!json.is_object()) {
        Log::Warning("Preferences file is damaged and was ignored: " + path_);
        return;
    }
    // Entries that are neither number nor text are skipped. Loading leaves dirty_ false, so the
    // file stays as it is until a value changes.
    for (auto& [key, value] : json.items()) {
        if (value.is_number()) {
            // A float cannot hold it: kept, it would read as infinity and be saved as null.
            if (std::fabs(value.get<double>()) <= std::numeric_limits<float>::max())
                values_[key] = value.get<float>();
        } else if (value.is_string())
            values_[key] = value.get<std::string>();
    }
}

Preferences::~Preferences() {
    // Thrown out of a destructor it would end the process: logged, the values are lost instead.
    try {
        Save();
    } catch (const std::exception& e) {
        Log::Error(std::string("Preferences not saved: ") + e.what());
    }
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto* value = std::get_if<float>(&it->second);
    // A key that holds text gives the fallback here, just as a missing key does; nothing is
    // converted.
    return value ? *value : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

void Preferences::SetFloat(const std::string& key, float value) {
    // Storing an equal number again causes no write. A key that held text falls through and
    // changes its type.
    auto it = values_.find(key);
    if (it != values_.end() && std::holds_alternative<float>(it->second) &&
        std::get<float>(it->second) == value)
        return;
    values_[key] = value;
    dirty_ = true;
}

void Preferences::SetString(const std::string& key, std::string value) {
    values_[key] = std::move(value);
    dirty_ = true;
}

// The |= keeps an earlier unsaved change marked even when this key does not exist.
void Preferences::DeleteKey(const std::string& key) { dirty_ |= values_.erase(key) > 0; }

void Preferences::DeleteAll() {
    dirty_ |= !values_.empty();
    values_.clear();
}

void Preferences::Save() {
    // Without a path, as after default construction, the values live in memory only.
    if (!dirty_ || path_.empty()) return;
    nlohmann::json json = nlohmann::json::object();
    // The object is built afresh from the map, so deleted keys disappear from the file.
    for (auto& [key, value] : values_) std::visit([&, &k = key](auto& v) { json[k] = v; }, value);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    // The replace handler substitutes invalid UTF-8 in a text value, where the default handler
    // would throw.
    auto written =
        WriteFileAtomically(path_, json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!written) {
        // Kept dirty: the next flush tries again, and the values stay in memory meanwhile.
        Log::Warning("Preferences not saved: " + written.error());
        return;
    }
    dirty_ = false;
}

void Preferences::FlushIfDue(double unscaledTime) {
    // After a flush at 10.0 a change at 10.2 waits until 10.5. The initial -1 lets the first flush
    // through at once.
    if (!dirty_ || (lastFlush_ >= 0 && unscaledTime - lastFlush_ < 0.5)) return;
    // Set before saving, so a failing save is also retried at most twice a second and not on each
    // frame.
    lastFlush_ = unscaledTime;
    Save();
}

}  // namespace engine
