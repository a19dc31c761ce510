/*
 * Draws a SharingStatus onto the texts of a card, choosing a colour for each. Awake looks up the
 * text references that are still unset, and Show then passes state, channel, statistics and notice
 * through Put. The panel remembers nothing of the status between calls, so what is passed in
 * decides the whole picture.
 */
#include "sales/ordertrack/SharingStatusPanel.h"

#include "support/Tools.h"

namespace korvane::main {
namespace {

const engine::Color kRed = Tools::PaletteRed;
const engine::Color kDark = Tools::PaletteDark;
const engine::Color kGreyDark = engine::Color::FromBytes(100, 100, 106);
const engine::Color kGreen = engine::Color::FromBytes(20, 128, 60);
const engine::Color kAmber = engine::Color::FromBytes(165, 78, 0);

engine::Color ChannelColour(SharingStatus::Channel channel) {
    switch (channel) {
        case SharingStatus::Channel::Open:
            return kGreen;
        case SharingStatus::Channel::Connecting:
        case SharingStatus::Channel::Reconnecting:
            return kAmber;
        case SharingStatus::Channel::Off:
            break;
    }
    return kGreyDark;
}

}  // namespace

void SharingStatusPanel::Awake() {
    CustomBehaviour::Awake();
    if (!stateText) stateText = FindObject<engine::ui::Text>(kStatePath);
    if (!channelText) channelText = FindObject<engine::ui::Text>(kChannelPath);
    if (!statsText) statsText = FindObject<engine::ui::Text>(kStatsPath);
    if (!noticeText) noticeText = FindObject<engine::ui::Text>(kNoticePath);
}

// The object is switched only when its active flag equals value.empty(), that is, when it is shown
// without text or hidden with text; in the other cases it is already right.
void SharingStatusPanel::Put(engine::ui::Text* text, const std::string& value, engine::Color color) {
    // A card that lacks one of the texts still shows the others.
    if (!text) return;
    text->SetText(value);
    text->color = color;
    // An empty line takes no room in the card.
    if (text->gameObject().activeSelf() == value.empty()) text->gameObject().SetActive(!value.empty());
}

void SharingStatusPanel::Show(const SharingStatus& status, SharingStatus::Channel channel, double now) {
    Put(stateText.Get(), status.SharingText(), status.sharing() ? kRed : kDark);
    Put(channelText.Get(), SharingStatus::ChannelText(channel), ChannelColour(channel));
    Put(statsText.Get(), status.StatsText(now), kDark);
    std::string notice = status.NoticeText(now);
    // The warning is tested first because a missing position can coincide with a Kept or Delivered
    // upload. NoticeText puts the position first too, so text and colour stay in step.
    engine::Color noticeColour = status.NoticeIsWarning(now)                           ? kRed
                                 : status.upload() == SharingStatus::Upload::Kept      ? kAmber
                                 : status.upload() == SharingStatus::Upload::Delivered ? kGreen
                                                                                       : kDark;
    Put(noticeText.Get(), notice, noticeColour);
}

}  // namespace korvane::main
