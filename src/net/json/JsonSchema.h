#pragma once
// The field table of a described record, built once from its Boost.Describe list: the record's name for log
// lines and, for each field, its JSON key, its value type and its offset inside a record. The reader walks
// these tables, so the parser itself is compiled once for every record instead of once per record type.

#include <algorithm>
#include <array>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "net/json/TypeName.h"

namespace net::json::detail {

enum class Kind : std::uint8_t { Text, Int32, Int64, UInt8, Double, Float, Bool, Object, Array };

struct Schema;

struct ValueType {
    Kind kind = Kind::Text;
    Kind element = Kind::Text;         // Array: the kind of its elements
    const Schema* schema = nullptr;    // Object, or an Array of objects
    void* (*append)(void*) = nullptr;  // Array: adds a default element and returns it
};

// A field has a second entry when a second key reads into it: "long" for long_, "try" for try_.
struct Field {
    std::string_view key;
    ValueType type;
    std::size_t offset = 0;  // of the member inside the record, base records included
    // The key's first bytes followed by its closing quote, and which bytes of the two words count: the
    // reader matches most keys with two word comparisons.
    std::uint64_t head[2] = {0, 0};
    std::uint64_t mask[2] = {0, 0};
};

Field MakeKeyed(std::string_view key, ValueType type, std::size_t offset);

struct Schema {
    std::string name;  // "DataPelkOutlet", for the warnings about values a field cannot take
    std::vector<Field> fields;
};

inline constexpr unsigned kFieldMods = boost::describe::mod_public | boost::describe::mod_inherited;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool kIsRecord = boost::describe::has_describe_members<T>::value;

template <class T>
struct SchemaOf;

template <class T>
constexpr Kind KindOf() {
    if constexpr (std::is_same_v<T, std::string>)
        return Kind::Text;
    else if constexpr (std::is_same_v<T, bool>)
        return Kind::Bool;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return Kind::Int32;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return Kind::Int64;
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return Kind::UInt8;
    else if constexpr (std::is_same_v<T, double>)
        return Kind::Double;
    else if constexpr (std::is_same_v<T, float>)
        return Kind::Float;
    else if constexpr (IsVector<T>::value)
        return Kind::Array;
    else if constexpr (kIsRecord<T>)
        return Kind::Object;
    else
        static_assert(sizeof(T) == 0, "this field type has no JSON mapping");
}

template <class T>
const Schema* SchemaFor() {
    if constexpr (kIsRecord<T>)
        return &SchemaOf<T>::Get();
    else
        return nullptr;
}

// The first element reserves room for a few more (about 512 bytes of them): nested lists, such as an order's
// lines, are mostly short, and growing one element at a time costs an allocation and a move of every
// element so far at each doubling.
template <class V>
void* AppendElement(void* array) {
    auto& elements = *static_cast<V*>(array);
    constexpr std::size_t kFirst = std::max<std::size_t>(1, 512 / sizeof(typename V::value_type));
    if (elements.capacity() == 0) elements.reserve(kFirst);
    return &elements.emplace_back();
}

template <class T>
ValueType TypeOf() {
    if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        static_assert(!IsVector<E>::value, "arrays of arrays have no JSON mapping");
        return {Kind::Array, KindOf<E>(), SchemaFor<E>(), &AppendElement<T>};
    } else {
        return {KindOf<T>(), Kind::Text, SchemaFor<T>(), nullptr};
    }
}

// Keys that are reserved words in C++ reach a field named with a trailing underscore.
constexpr std::string_view AliasOf(std::string_view name) {
    if (name == "long_" || name == "try_") return name.substr(0, name.size() - 1);
    return {};
}

// Measured on a sample record: a member pointer of a derived record cannot be turned into an offset at
// compile time, and an offset saves the reader an indirect call per value.
template <class T, class D>
void AddField(std::vector<Field>& fields, const T& sample) {
    // The reader compares keys in the padded text byte for byte, up to the name's length.
    static_assert(std::string_view(D::name).size() < 48, "field names must stay short");
    using M = std::remove_cvref_t<decltype(sample.*D::pointer)>;
    auto offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&(sample.*D::pointer)) -
                                           reinterpret_cast<const char*>(&sample));
    fields.push_back(MakeKeyed(D::name, TypeOf<M>(), offset));
    if (constexpr std::string_view alias = AliasOf(D::name); !alias.empty())
        fields.push_back(MakeKeyed(alias, TypeOf<M>(), offset));
}

template <class T, template <class...> class L, class... D>
Schema MakeSchema(L<D...>) {
    const T sample{};
    Schema schema;
    schema.name = TypeName<T>();
    (AddField<T, D>(schema.fields, sample), ...);
    return schema;
}

template <class T>
struct SchemaOf {
    static const Schema& Get() {
        static const Schema schema = MakeSchema<T>(boost::describe::describe_members<T, kFieldMods>{});
        return schema;
    }
};

}  // namespace net::json::detail
