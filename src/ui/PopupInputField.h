#pragma once
// One input row of a form popup, and the kinds of input a row accepts.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quil::ui {

enum class InputFieldValidation { Password = 0, Standard = 1, Email = 2, NumberOnly = 3 };

struct PopupInputField {
    std::optional<std::string> placeholder;
    std::string defaultValue;
    InputFieldValidation characterValidation = InputFieldValidation::Password;
};

// Field key to description, in the order the rows are shown.
using PopupInputFields = std::vector<std::pair<std::string, PopupInputField>>;
// Receives the entered texts by field key.
using PopupFormCallback = std::function<void(const std::map<std::string, std::string>&)>;

}  // namespace quil::ui
