#pragma once
// The card over the tracking screen's map that shows a SharingStatus: the sharing state with the live
// channel's beside it, the recording's time, points and distance, and one notice. The screen hands it the
// status every frame; texts change (and the card re-lays itself) only when what they say changes.

#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "sales/ordertrack/SharingStatus.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class SharingStatusPanel : public quil::CustomBehaviour {
    ENGINE_COMPONENT(SharingStatusPanel)
public:
    static constexpr const char* kStatePath = "Top/State";
    static constexpr const char* kChannelPath = "Top/Channel";
    static constexpr const char* kStatsPath = "Stats";
    static constexpr const char* kNoticePath = "Notice";

    // Preset by the template, else found under this object by the paths above.
    engine::Ref<engine::ui::Text> stateText;
    engine::Ref<engine::ui::Text> channelText;
    engine::Ref<engine::ui::Text> statsText;
    engine::Ref<engine::ui::Text> noticeText;

    void Show(const SharingStatus& status, SharingStatus::Channel channel, double now);

protected:
    void Awake() override;

private:
    static void Put(engine::ui::Text* text, const std::string& value, engine::Color color);
};

}  // namespace korvane::main
