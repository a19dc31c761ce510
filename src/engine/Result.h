/*
 * Holds either an outcome or an error text, so callers test for success before reading one or the
 * other. The class attribute asks the compiler to warn when a returned result is dropped.
 */
#pragma once
// A small result type for operations that fail on outside input (files, parsing): a value or an error text.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct Error {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    // Both constructors are implicit, so a function can return a plain value or an Error directly.
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    // Throws std::bad_variant_access when an error is held, as error() does when a value is.
    T& value() { return std::get<T>(state_); }
    const T& value() const { return std::get<T>(state_); }
    const std::string& error() const { return std::get<Error>(state_).message; }
    T value_or(T fallback) const { return ok() ? value() : std::move(fallback); }

private:
    std::variant<T, Error> state_;
};

// A variant cannot hold void, so here an empty optional means success. Read error() only after a
// failure, because dereferencing an empty optional is undefined.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error.message)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return *error_; }

private:
    std::optional<std::string> error_;
};

}  // namespace engine
