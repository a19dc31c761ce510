#pragma once
// Builders of the photo picker, the photo viewer and the camera bridge (see RegistrationTemplates.h).

namespace templates {

void RegisterPhotoTemplates();

}  // namespace templates
