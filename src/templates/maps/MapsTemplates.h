#pragma once
// The maps screen ("MenuMaps") and the map location picker panel.

namespace templates {

void RegisterMapsTemplates();

}  // namespace templates
