#include "shell/home/GreetingUser.h"

#include "account/Account.h"
#include "engine/GameObject.h"
#include "engine/Utf8.h"

namespace korvane::main {

std::string GreetingUser::Greeting(const std::string& name) {
    std::string text = "Halo, " + name;
    // Characters, not bytes: a name may hold letters outside ASCII.
    if (engine::utf8::CodePointCount(text) > kMaxLength)
        text = text.substr(0, engine::utf8::OffsetOf(text, kMaxLength)) + "..";
    return text;
}

void GreetingUser::Awake() {
    // Depth first, so its own text wins over its children's.
    if (!greetingTxt) greetingTxt = gameObject().GetComponentInChildren<engine::ui::Text>(true);
}

void GreetingUser::Start() {
    bool signedIn = Account::Type() != AccountType::Guest;
    gameObject().SetActive(signedIn);
    std::string name = signedIn ? Account::NamaWarga() : std::string("Pengguna Baru");
    if (greetingTxt) greetingTxt->SetText(Greeting(name));
}

}  // namespace korvane::main
