#pragma once
// Fixes the frame rate at 60 and records the screen's modes in the local store when it is created.

#include <map>
#include <string>

#include "engine/Application.h"
#include "engine/Component.h"
#include "support/DisplaySetting.h"

namespace quil::quality {

class QualityManager : public engine::Component {
    ENGINE_COMPONENT(QualityManager)
public:
    static constexpr const char* displaySettingKey = "Quil.Quality.DisplaySetting.";

    static std::map<std::string, DisplaySetting> DictDisplaySettings();
    static void SetRefreshRate(int value);
    static void AddDisplaySetting(const std::string& key, const engine::Resolution& resolution);

protected:
    void Awake() override;
};

}  // namespace quil::quality
