#pragma once
// The order tracking screen "MenuOrdersTrack" and its two row templates (a detail row, a separator).

namespace templates {

void RegisterOrderTrackTemplates();

}  // namespace templates
