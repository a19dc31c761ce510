#pragma once
// The greeting line on the home screen: "Halo, " and the signed-in user's name, cut to 24 characters and
// "..". Nobody is greeted when nobody is signed in: the line's object is switched off.

#include <string>

#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace korvane::main {

class GreetingUser : public engine::Component {
    ENGINE_COMPONENT(GreetingUser)
public:
    static constexpr size_t kMaxLength = 24;

    engine::Ref<engine::ui::Text> greetingTxt;  // its own text, else the first one among its children

    // "Halo, " + name, longer than kMaxLength characters: its first kMaxLength characters and "..".
    static std::string Greeting(const std::string& name);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace korvane::main
