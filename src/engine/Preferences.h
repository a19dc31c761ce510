#pragma once
// Persisted preferences: float and text values by key, kept in one JSON file in the data directory.
// Changes are written atomically at the end of a frame, at most twice a second, and on Save().

#include <map>
#include <string>
#include <variant>

namespace engine {

class Preferences {
public:
    Preferences() = default;
    // Loads the file; a damaged file is logged and replaced by empty preferences on the next save.
    explicit Preferences(std::string path);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    bool HasKey(const std::string& key) const { return values_.contains(key); }
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    void Save();
    // Called by the engine at the end of each frame.
    void FlushIfDue(double unscaledTime);

private:
    std::string path_;
    std::map<std::string, std::variant<float, std::string>> values_;
    bool dirty_ = false;
    double lastFlush_ = -1;
};

}  // namespace engine
