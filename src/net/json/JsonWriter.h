#pragma once
// Compact JSON text of described records: every field in declaration order, a base record's fields first,
// no white space. Texts are escaped (control characters as \u00XX or their short forms) and valid UTF-8
// passes through; bytes that are not valid UTF-8 become U+FFFD by the engine's UTF-8 rule (one for a
// sequence cut short, one per byte otherwise), so the output is always valid JSON.
// A vector writes as an array: "[a,b]", "[]".

#include <array>
#include <boost/mp11/algorithm.hpp>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "net/json/JsonSchema.h"

namespace net::json {

namespace detail {
void AppendText(std::string& out, std::string_view text);
void AppendDouble(std::string& out, double value);

// A member's key with what goes before and after it, built once: `{"name":` for the first member of a
// record, `,"name":` for the others, so that a field costs one append before its value.
template <class D>
struct KeyText {
    static constexpr std::string_view kName = D::name;
    static constexpr std::array<char, kName.size() + 4> Make(char lead) {
        std::array<char, kName.size() + 4> text{};
        text[0] = lead;
        text[1] = '"';
        for (std::size_t i = 0; i < kName.size(); ++i) text[i + 2] = kName[i];
        text[kName.size() + 2] = '"';
        text[kName.size() + 3] = ':';
        return text;
    }
    static constexpr std::array<char, kName.size() + 4> kOpening = Make('{');
    static constexpr std::array<char, kName.size() + 4> kNext = Make(',');
};

template <class I>
void AppendInteger(std::string& out, I value) {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}
}  // namespace detail

template <class T>
void Append(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        detail::AppendText(out, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        detail::AppendInteger(out, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        detail::AppendDouble(out, static_cast<double>(value));
    } else if constexpr (detail::IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            Append(out, element);
        }
        out += ']';
    } else {
        static_assert(detail::kIsRecord<T>, "this type has no JSON mapping");
        using Members = boost::describe::describe_members<T, detail::kFieldMods>;
        if constexpr (boost::mp11::mp_empty<Members>::value) {
            out.append("{}", 2);
        } else {
            bool first = true;
            boost::mp11::mp_for_each<Members>([&](auto member) {
                using Key = detail::KeyText<decltype(member)>;
                out.append(first ? Key::kOpening.data() : Key::kNext.data(), Key::kNext.size());
                first = false;
                Append(out, value.*member.pointer);
            });
            out += '}';
        }
    }
}

template <class T>
std::string Write(const T& value) {
    std::string out;
    Append(out, value);
    return out;
}

}  // namespace net::json
