#pragma once
// Reading JSON text into described records (plain structs with a Boost.Describe field list).
//
// Rules: the top level must be an object; keys the record lacks are skipped; missing keys and null leave the
// field's default; a number or true/false where text is expected is kept as its JSON text ("106.8"); a value
// of the wrong type for a number, boolean, record or array field leaves the default; "long" and "try" also
// fill the fields long_ and try_. Nested records, arrays of records and arrays of scalars recurse.
//
// NOTE: no header includes simdjson (only JsonReader.cpp and JsonCheck.cpp do). The templates here
// merely pick the record's field table (JsonSchema.h) and hand it to one non-template parser, so a screen
// that reads records costs no simdjson compile time and no per-record parser code, and any described type
// works without registration.

#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/Result.h"
#include "net/json/JsonSchema.h"

namespace net::json {

// Bytes the parser may read past the end of the text.
inline constexpr std::size_t kPadding = 64;

namespace detail {
// `capacity` is how many bytes from text.data() may be read; below text.size() + kPadding the text is copied.
engine::Result<void> ReadInto(const Schema& schema, void* record, std::string_view text,
                              std::size_t capacity);
}  // namespace detail

// The error text says why: not JSON (with the start of the text), top level not an object, or the parser's
// message for broken JSON.
template <class T>
engine::Result<T> Read(std::string_view text, std::size_t capacity = 0) {
    static_assert(detail::kIsRecord<T>, "Read needs a record with a described field list");
    T record{};
    engine::Result<void> read = detail::ReadInto(detail::SchemaOf<T>::Get(), &record, text, capacity);
    if (!read) return engine::Error{read.error()};
    return record;
}

}  // namespace net::json
