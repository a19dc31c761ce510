#pragma once
// The user agreement's parts for screen templates:
//   Text resource: "user_agreement", the agreement shown until a downloaded copy is cached
//   AgreementButton(parent): a full-width button "AgreementBtn" ("Perjanjian Pengguna") carrying the
//   agreement manager; a tap opens the agreement unless the user accepted it already

#include "engine/ui/Build.h"

namespace templates {

void RegisterAgreementTemplates();
engine::ui::Node AgreementButton(engine::ui::Node parent);

}  // namespace templates
