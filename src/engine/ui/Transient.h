#pragma once
// A field that belongs to one live instance and is not carried over when a component is copied by a clone
// (pressed, focused, dragging, an open list): the copy starts from the default.

#include <utility>

namespace engine::ui {

template <class T>
class Transient {
public:
    Transient() = default;
    Transient(T value) : value_(std::move(value)) {}
    Transient(const Transient&) {}
    Transient& operator=(const Transient&) { return *this; }
    Transient& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }

    T& get() { return value_; }
    const T& get() const { return value_; }
    operator const T&() const { return value_; }

private:
    T value_{};
};

}  // namespace engine::ui
