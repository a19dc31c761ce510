/*
 * Reads a command's arguments out of a JSON object with type checks. The typed getters fetch their
 * value through Required, and the optional ones ask Has first and then use the same getters. A
 * failed check ends in Fail, which throws a CommandError, so callers get a usable value or an
 * exception. Only and OneOf check which keys were given, not their values.
 */
#include "hosts/headless/Arguments.h"

#include <cmath>

namespace hosts {
namespace {

std::string List(const std::vector<std::string>& keys) {
    std::string text;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Three keys read "a, b or c", two read "a or b".
        if (i > 0) text += i + 1 == keys.size() ? " or " : ", ";
        text += keys[i];
    }
    return text;
}

}  // namespace

// Must not return: Required would otherwise go on to dereference the end iterator.
void Arguments::Fail(const std::string& message) const { throw CommandError(cmd_ + ": " + message); }

const Json& Arguments::Required(const std::string& key) const {
    auto it = object_.find(key);
    if (it == object_.end()) Fail("missing argument " + key);
    return *it;
}

double Arguments::Number(const std::string& key) const {
    const Json& value = Required(key);
    if (!value.is_number()) Fail(key + " must be a number");
    double number = value.get<double>();
    if (!std::isfinite(number)) Fail(key + " must be a finite number");
    return number;
}

int64_t Arguments::Integer(const std::string& key) const {
    const Json& value = Required(key);
    if (value.is_number_integer()) return value.get<int64_t>();
    // A whole number written as a float is accepted, so 3.0 gives 3 and 3.5 fails. The limit lies
    // below 2^53, up to which a double holds every whole number exactly, and keeps the cast in
    // range.
    if (value.is_number_float()) {
        double number = value.get<double>();
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 9e15)
            return static_cast<int64_t>(number);
    }
    Fail(key + " must be a whole number");
}

std::string Arguments::Text(const std::string& key) const {
    const Json& value = Required(key);
    if (!value.is_string()) Fail(key + " must be a text");
    return value.get<std::string>();
}

bool Arguments::Bool(const std::string& key) const {
    const Json& value = Required(key);
    if (!value.is_boolean()) Fail(key + " must be true or false");
    return value.get<bool>();
}

const Json& Arguments::Object(const std::string& key) const {
    const Json& value = Required(key);
    if (!value.is_object()) Fail(key + " must be an object");
    return value;
}

// Only absence gives nullopt; a value of the wrong type still fails, as in the other optional
// getters.
std::optional<double> Arguments::OptionalNumber(const std::string& key) const {
    return Has(key) ? std::optional(Number(key)) : std::nullopt;
}

std::optional<int64_t> Arguments::OptionalInteger(const std::string& key) const {
    return Has(key) ? std::optional(Integer(key)) : std::nullopt;
}

std::optional<std::string> Arguments::OptionalText(const std::string& key) const {
    return Has(key) ? std::optional(Text(key)) : std::nullopt;
}

std::optional<bool> Arguments::OptionalBool(const std::string& key) const {
    return Has(key) ? std::optional(Bool(key)) : std::nullopt;
}

// Catches misspelt keys, which would otherwise be ignored. The first unknown one throws.
void Arguments::Only(const std::vector<std::string>& allowed) const {
    for (auto& [key, value] : object_.items()) {
        bool known = false;
        for (auto& a : allowed) known = known || a == key;
        if (!known)
            Fail("unknown argument " + key +
                 (allowed.empty() ? " (it takes none)" : " (it takes " + List(allowed) + ")"));
    }
}

// Returns the name of the key, not its value, so the caller can choose how to read it. None or
// several given is an error.
std::string Arguments::OneOf(const std::vector<std::string>& keys) const {
    std::vector<std::string> given;
    for (auto& key : keys)
        if (Has(key)) given.push_back(key);
    if (given.size() != 1) Fail((given.empty() ? "give one of " : "give only one of ") + List(keys));
    return given.front();
}

}  // namespace hosts
