#pragma once
// The screens before home:
//   scene "SplashScreen":
//     Canvas (Canvas, Image, SplashScreen, Authentication)
//       Art (CanvasGroup, AnimManager)   Logo (Text: product name), Tagline (Text)
//     Services (UWRHandler, Server): the request runner and the catalogue, kept across scene loads (made
//       on the first load only)
//   scene "SignIn":
//     Canvas (Canvas, Image, SignIn, Authentication)
//       Logo (Text), Tagline (Text)
//       Form (VerticalLayoutGroup)
//         UsernameIF (Image, InputField)   Text, Placeholder "Nama pengguna"
//         PasswordIF (Image, InputField)   Text, Placeholder "Kata sandi"
//         SignInBtn (Image, Button)        Text "Masuk"
//       Version (Text)

namespace templates {

void RegisterStartupTemplates();

}  // namespace templates
