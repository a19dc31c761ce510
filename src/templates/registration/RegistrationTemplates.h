#pragma once
// The outlet registration panel and the photo templates:
//   "Prefabs/SubMenu/PopupSubMenuContentOutletCreate"  the registration form (a sheet panel)
//   "Prefabs/DontDestroy/CameraDeviceManager"          the camera bridge
//   "Prefabs/DontDestroy/CanvasImagePicker"            the camera-or-gallery panel
//   "Prefabs/DontDestroy/CanvasShowImage"              the full-screen photo viewer

namespace templates {

void RegisterRegistrationTemplates();

}  // namespace templates
