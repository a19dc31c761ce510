/*
 * Sets the target frame rate and keeps the screen's modes in LocalStorage as numbered text entries
 * plus a count. Awake writes them through AddDisplaySetting; DictDisplaySettings reads the count
 * and parses the entries back. Both sides rely on numbering from 1 and on the width_height_rate
 * layout, so a change to either must be made in both.
 */
#include "shell/QualityManager.h"

#include <cstdio>

#include "account/LocalStorage.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace quil::quality {

void QualityManager::Awake() {
    auto& engine = engine::Engine::Get();
    SetRefreshRate(60);
    auto& modes = engine.application().supportedResolutions;
    // The frame rate is already set by now; with no modes reported, an earlier record stays as it
    // was.
    if (modes.empty()) return;
    for (size_t i = 0; i < modes.size(); ++i)
        AddDisplaySetting(displaySettingKey + std::to_string(i + 1), modes[i]);
    // The count sits under the bare prefix and bounds the reader: after a drop from 5 modes to 3,
    // entries 4 and 5 are no longer read.
    LocalStorage::Save(displaySettingKey, std::to_string(modes.size()));
}

void QualityManager::SetRefreshRate(int value) { engine::Engine::Get().time().targetFrameRate = value; }

void QualityManager::AddDisplaySetting(const std::string& key, const engine::Resolution& resolution) {
    LocalStorage::Save(key, std::to_string(resolution.width) + "_" + std::to_string(resolution.height) + "_" +
                                std::to_string(resolution.refreshRate));
}

// The map sorts its keys as text, so entry 10 comes before entry 2. A stored 1920_1080_60 gets the
// name 1920x1080 (60).
std::map<std::string, DisplaySetting> QualityManager::DictDisplaySettings() {
    std::map<std::string, DisplaySetting> settings;
    int count = LocalStorage::Load(displaySettingKey, int32_t{0});
    for (int i = 1; i <= count; ++i) {
        std::string key = displaySettingKey + std::to_string(i);
        std::string entry = LocalStorage::Load(key, std::string());
        if (entry.empty()) continue;
        int width = 0, height = 0, rate = 0;
        if (std::sscanf(entry.c_str(), "%d_%d_%d", &width, &height, &rate) != 3) {
            engine::Log::Warning("Display setting " + key + " is damaged");
            continue;
        }
        DisplaySetting setting;
        setting.name =
            std::to_string(width) + "x" + std::to_string(height) + " (" + std::to_string(rate) + ")";
        setting.refreshRate = rate;
        setting.resolution = {width, height};
        settings[key] = setting;
    }
    return settings;
}

}  // namespace quil::quality
