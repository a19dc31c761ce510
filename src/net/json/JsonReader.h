#pragma once
// Reading JSON text into described records (plain structs with a Boost.Describe field list).
//
// Rules: the top level must be an object; keys the record lacks are skipped; missing keys and null leave the
// field's default; a number or true/false where text is expected is kept as its JSON text ("106.8"); a value
// of the wrong type for a boolean, record or array field leaves the default; "long" and "try" also fill the
// fields long_ and try_. Nested records, arrays of records and arrays of scalars recurse.
//
// Number fields take numbers as other back-ends send them: a JSON text that spells a number, blanks around it
// and leading zeros allowed (" 7000 ", "-6.5", "1e3"), and in an integer field any integral number (7000.0,
// "7e3"), read exactly. Anything else in a number field (a text that spells no number or is empty, true or
// false, an object, an array, a fraction for an integer field, a number beyond the field's range) leaves the
// default and logs a warning that names the record type and the key, never the value (values may be
// personal data): one line per field and reason for the whole read. Such a value does not fail the read. The
// callers take a failed read for an answer that is no envelope at all: one price spelled oddly would empty a
// whole list of outlets, count a delivered order as unanswered and look it up again, or drop a live message.
// A field at its default beside a warning costs less than the record around it. Broken JSON (a malformed
// number token too) still fails the read.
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
