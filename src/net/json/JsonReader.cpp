// The one parser behind every record read: simdjson on-demand driven by the records' field tables.

#include "net/json/JsonReader.h"

#include <simdjson.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Utf8.h"
#include "net/json/NumberText.h"

namespace net::json::detail {
namespace {

namespace od = simdjson::ondemand;
using simdjson::error_code;
using simdjson::SUCCESS;

static_assert(kPadding == simdjson::SIMDJSON_PADDING);

#define JSON_TRY(expression)                                                    \
    do {                                                                        \
        if (error_code tried_ = (expression); tried_ != SUCCESS) return tried_; \
    } while (0)

error_code ReadObject(const Schema& schema, void* record, od::object object);
// `schema` and `field` say where the value sits, for the warning about a value that a number field cannot
// take; for an array's element, `field` is the array.
error_code ReadValue(const ValueType& type, void* target, od::value& value, const Schema& schema,
                     const Field& field);

// Why a number field kept its default.
enum class Refusal : uint8_t { Text, Boolean, Object, Array, Fraction, OutOfRange };

const char* Describe(Refusal refusal) {
    switch (refusal) {
        case Refusal::Text:
            return "a text that is no number";
        case Refusal::Boolean:
            return "true or false, not a number";
        case Refusal::Object:
            return "an object, not a number";
        case Refusal::Array:
            return "an array, not a number";
        case Refusal::Fraction:
            return "a fraction, not an integer";
        case Refusal::OutOfRange:
            return "a number beyond the field's range";
    }
    return "no number";
}

// The refusals of one read, told once it succeeds: one warning per field and reason however many records
// of a list share it. Never the value itself, which may be personal data.
struct Refused {
    const Schema* schema;
    const Field* field;
    Refusal refusal;
    size_t count;
};

thread_local std::vector<Refused> refused;

[[gnu::cold, gnu::noinline]] void Refuse(const Schema& schema, const Field& field, Refusal refusal) {
    for (Refused& entry : refused) {
        if (entry.field == &field && entry.refusal == refusal) {
            ++entry.count;
            return;
        }
    }
    refused.push_back({&schema, &field, refusal, 1});
}

void TellRefused(const Schema& root) {
    for (const Refused& entry : refused) {
        std::string line = "JSON read of " + root.name + ": " + entry.schema->name + "." +
                           std::string(entry.field->key) + " holds " + Describe(entry.refusal);
        if (entry.count > 1)
            line += " in " + std::to_string(entry.count) + " values; those fields keep their default";
        else
            line += "; the field keeps its default";
        engine::Log::Warning(line);
    }
    refused.clear();
}

Refusal RefusalOf(NumberProblem problem) {
    switch (problem) {
        case NumberProblem::Fraction:
            return Refusal::Fraction;
        case NumberProblem::OutOfRange:
            return Refusal::OutOfRange;
        default:
            return Refusal::Text;
    }
}

// Stores a number the field can hold; false when it lies beyond the field's range.
[[gnu::always_inline]] inline bool StoreInteger(Kind kind, void* target, int64_t number) {
    if (kind == Kind::Int64) {
        *static_cast<int64_t*>(target) = number;
    } else if (kind == Kind::Int32) {
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            return false;
        *static_cast<int32_t*>(target) = static_cast<int32_t>(number);
    } else {
        if (number < 0 || number > std::numeric_limits<uint8_t>::max()) return false;
        *static_cast<uint8_t*>(target) = static_cast<uint8_t>(number);
    }
    return true;
}

[[gnu::always_inline]] inline bool StoreFloating(Kind kind, void* target, double number) {
    if (kind == Kind::Double) {
        *static_cast<double*>(target) = number;
        return true;
    }
    if (std::fabs(number) > std::numeric_limits<float>::max()) return false;
    *static_cast<float*>(target) = static_cast<float>(number);
    return true;
}

// Back-end objects nearly always list their keys in declaration order, so the field after the last match is
// tried first and the usual cost is one comparison per key. The key is compared as written, the way the
// parser compares raw keys: the text is padded, and a field name never runs past the padding.
bool Matches(const Field& field, const char* key) {
    std::uint64_t words[2];
    std::memcpy(words, key, sizeof words);
    if ((words[0] & field.mask[0]) != field.head[0] || (words[1] & field.mask[1]) != field.head[1])
        return false;
    size_t size = field.key.size();
    if (size < sizeof words) return true;
    return std::memcmp(key + sizeof words, field.key.data() + sizeof words, size - sizeof words) == 0 &&
           key[size] == '"';
}

const Field* Lookup(const Schema& schema, const char* key, const Field*& next) {
    const Field* begin = schema.fields.data();
    const Field* end = begin + schema.fields.size();
    if (next != end && Matches(*next, key)) return next++;
    for (const Field* field = begin; field != end; ++field) {
        if (field != next && Matches(*field, key)) {
            next = field + 1;
            return field;
        }
    }
    return nullptr;
}

// The rare key written with escapes, after it matched nothing as written.
const Field* LookupUnescaped(const Schema& schema, std::string_view key) {
    for (const Field& field : schema.fields)
        if (field.key == key) return &field;
    return nullptr;
}

bool HasEscape(const char* key) {
    for (; *key != '"'; ++key)
        if (*key == '\\') return true;
    return false;
}

// A number or boolean is kept as its exact JSON text; after checking that it is well-formed JSON, since the
// parser does not validate a token it is only asked to copy.
error_code ReadText(std::string& target, od::value& value, od::json_type type) {
    if (type == od::json_type::string) {
        std::string_view text;
        JSON_TRY(value.get_string().get(text));
        target.assign(text);
        return SUCCESS;
    }
    if (type != od::json_type::number && type != od::json_type::boolean) return SUCCESS;
    std::string_view token = value.raw_json_token();
    while (!token.empty() &&
           (token.back() == ' ' || token.back() == '\n' || token.back() == '\r' || token.back() == '\t'))
        token.remove_suffix(1);
    if (type == od::json_type::number) {
        double ignored;
        JSON_TRY(value.get_double().get(ignored));
    } else {
        bool ignored;
        JSON_TRY(value.get_bool().get(ignored));
    }
    target.assign(token);
    return SUCCESS;
}

Refusal RefusalOf(od::json_type json) {
    switch (json) {
        case od::json_type::boolean:
            return Refusal::Boolean;
        case od::json_type::object:
            return Refusal::Object;
        case od::json_type::array:
            return Refusal::Array;
        default:
            return Refusal::Text;
    }
}

// A JSON number that get_int64 refused is spelled as a decimal or with an exponent (7000.0, 1e3), lies
// beyond 64 bits, or is malformed; the last is broken JSON. A text is read as the number it spells.
error_code ReadInteger(Kind kind, void* target, od::value& value, od::json_type json, const Schema& schema,
                       const Field& field) {
    int64_t number = 0;
    NumberProblem problem = NumberProblem::None;
    if (json == od::json_type::number) {
        error_code error = value.get_int64().get(number);
        if (error == simdjson::INCORRECT_TYPE || error == simdjson::NUMBER_OUT_OF_RANGE) {
            // The token stays unconsumed: the iterator skips it as it skips the values of unknown keys.
            problem = ReadIntegerText(TrimBlanks(value.raw_json_token()), Spelling::Token, number);
            if (problem == NumberProblem::NotANumber) return simdjson::NUMBER_ERROR;
        } else {
            JSON_TRY(error);
        }
    } else if (json == od::json_type::string) {
        std::string_view text;
        JSON_TRY(value.get_string().get(text));
        problem = ReadIntegerText(text, Spelling::Text, number);
    } else {
        Refuse(schema, field, RefusalOf(json));
        return SUCCESS;
    }
    if (problem == NumberProblem::None && !StoreInteger(kind, target, number))
        problem = NumberProblem::OutOfRange;
    if (problem != NumberProblem::None) Refuse(schema, field, RefusalOf(problem));
    return SUCCESS;
}

// A JSON number that get_double refused is malformed or beyond a double: broken JSON, as in a text field.
error_code ReadFloating(Kind kind, void* target, od::value& value, od::json_type json, const Schema& schema,
                        const Field& field) {
    double number = 0;
    NumberProblem problem = NumberProblem::None;
    if (json == od::json_type::number) {
        JSON_TRY(value.get_double().get(number));
    } else if (json == od::json_type::string) {
        std::string_view text;
        JSON_TRY(value.get_string().get(text));
        problem = ReadDoubleText(text, number);
    } else {
        Refuse(schema, field, RefusalOf(json));
        return SUCCESS;
    }
    if (problem == NumberProblem::None && !StoreFloating(kind, target, number))
        problem = NumberProblem::OutOfRange;
    if (problem != NumberProblem::None) Refuse(schema, field, RefusalOf(problem));
    return SUCCESS;
}

// The value as the field expects it, read straight away; a value of any other type (null, a wrong type, a
// malformed token) is left untouched by the failed attempt and takes the general path. Inlined into the two
// loops: a call per value costs more than most values take to read.
[[gnu::always_inline]] inline error_code ReadMember(const ValueType& type, void* target, od::value& value,
                                                    const Schema& schema, const Field& field) {
    switch (type.kind) {
        case Kind::Text: {
            std::string_view text;
            error_code error = value.get_string().get(text);
            if (error == SUCCESS) {
                // A fresh field is too small for most texts: a text built whole allocates once and exactly,
                // where assigning grows the field through the general replace.
                auto& field = *static_cast<std::string*>(target);
                if (text.size() > field.capacity())
                    field = std::string(text);
                else
                    field.assign(text);
                return SUCCESS;
            }
            if (error != simdjson::INCORRECT_TYPE) return error;
            break;
        }
        case Kind::Int32:
        case Kind::Int64:
        case Kind::UInt8: {
            int64_t number;
            if (value.get_int64().get(number) != SUCCESS) break;
            if (!StoreInteger(type.kind, target, number)) Refuse(schema, field, Refusal::OutOfRange);
            return SUCCESS;
        }
        case Kind::Double:
            if (value.get_double().get(*static_cast<double*>(target)) == SUCCESS) return SUCCESS;
            break;
        case Kind::Float: {
            double number;
            if (value.get_double().get(number) != SUCCESS) break;
            if (!StoreFloating(Kind::Float, target, number)) Refuse(schema, field, Refusal::OutOfRange);
            return SUCCESS;
        }
        case Kind::Bool:
            if (value.get_bool().get(*static_cast<bool*>(target)) == SUCCESS) return SUCCESS;
            break;
        case Kind::Object: {
            od::object object;
            error_code error = value.get_object().get(object);
            if (error == SUCCESS) return ReadObject(*type.schema, target, object);
            if (error != simdjson::INCORRECT_TYPE) return error;
            break;
        }
        case Kind::Array:
            break;
    }
    return ReadValue(type, target, value, schema, field);
}

error_code ReadArray(const ValueType& type, void* target, od::value& value, const Schema& schema,
                     const Field& field) {
    od::array array;
    JSON_TRY(value.get_array().get(array));
    const ValueType element{type.element, Kind::Text, type.schema, nullptr};
    for (auto entry : array) {
        JSON_TRY(entry.error());
        JSON_TRY(ReadMember(element, type.append(target), entry.value_unsafe(), schema, field));
    }
    return SUCCESS;
}

error_code ReadValue(const ValueType& type, void* target, od::value& value, const Schema& schema,
                     const Field& field) {
    od::json_type json;
    JSON_TRY(value.type().get(json));
    if (json == od::json_type::null) return SUCCESS;
    switch (type.kind) {
        case Kind::Text:
            return ReadText(*static_cast<std::string*>(target), value, json);
        case Kind::Int32:
        case Kind::Int64:
        case Kind::UInt8:
            return ReadInteger(type.kind, target, value, json, schema, field);
        case Kind::Double:
        case Kind::Float:
            return ReadFloating(type.kind, target, value, json, schema, field);
        case Kind::Bool:
            if (json == od::json_type::boolean) JSON_TRY(value.get_bool().get(*static_cast<bool*>(target)));
            return SUCCESS;
        case Kind::Object: {
            if (json != od::json_type::object) return SUCCESS;
            od::object object;
            JSON_TRY(value.get_object().get(object));
            return ReadObject(*type.schema, target, object);
        }
        case Kind::Array:
            if (json != od::json_type::array) return SUCCESS;
            return ReadArray(type, target, value, schema, field);
    }
    return SUCCESS;
}

// Values under keys the record lacks are never touched; the iterator skips them by their structure.
error_code ReadObject(const Schema& schema, void* record, od::object object) {
    const Field* next = schema.fields.data();
    for (auto entry : object) {
        // Used in place: copying the field out of the result reloads in one piece what was just stored in
        // halves, a store-forwarding stall on every key.
        JSON_TRY(entry.error());
        od::field& field = entry.value_unsafe();
        const char* raw = field.key().raw();
        const Field* found = Lookup(schema, raw, next);
        if (!found && HasEscape(raw)) {
            std::string_view key;
            JSON_TRY(field.unescaped_key().get(key));
            found = LookupUnescaped(schema, key);
        }
        if (!found) continue;
        JSON_TRY(ReadMember(found->type, static_cast<char*>(record) + found->offset, field.value(), schema,
                            *found));
    }
    return SUCCESS;
}

// The start of a text that is not JSON, for the error message: at most 40 bytes, control characters dropped,
// never ending inside a UTF-8 sequence.
std::string Beginning(std::string_view text) {
    std::string shown;
    for (size_t at = 0; at < text.size() && shown.size() < 40;) {
        const size_t next = engine::utf8::Next(text, at);
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c != 0x7F) shown.append(text.substr(at, next - at));
        at = next;
    }
    return shown;
}

bool StartsLikeJson(std::string_view text) {
    char c = text.front();
    return c == '{' || c == '[' || c == '"' || c == '-' || (c >= '0' && c <= '9') ||
           text.starts_with("true") || text.starts_with("false") || text.starts_with("null");
}

// Kept per thread so that repeated reads reuse the parser's buffers and the padded copy. NOTE: they keep the
// size of the largest text read so far (a few times its length), which the 27 MB outlet list makes
// noticeable.
struct Buffers {
    od::parser parser;
    std::unique_ptr<char[]> copy;
    size_t capacity = 0;

    simdjson::padded_string_view Padded(std::string_view text) {
        size_t needed = text.size() + simdjson::SIMDJSON_PADDING;
        if (needed > capacity) {
            capacity = std::max(needed, capacity * 2);
            copy = std::make_unique_for_overwrite<char[]>(capacity);
        }
        std::memcpy(copy.get(), text.data(), text.size());
        std::memset(copy.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
        return simdjson::padded_string_view(copy.get(), text.size(), capacity);
    }
};

thread_local Buffers buffers;

std::string BrokenJson(error_code error) {
    return std::string("the answer is broken JSON: ") + simdjson::error_message(error);
}

}  // namespace

Field MakeKeyed(std::string_view key, ValueType type, size_t offset) {
    Field field{key, type, offset};
    unsigned char head[16] = {};
    unsigned char mask[16] = {};
    for (size_t i = 0; i <= key.size() && i < sizeof head; ++i) {
        head[i] = i < key.size() ? static_cast<unsigned char>(key[i]) : '"';
        mask[i] = 0xFF;
    }
    std::memcpy(field.head, head, sizeof head);
    std::memcpy(field.mask, mask, sizeof mask);
    return field;
}

engine::Result<void> ReadInto(const Schema& schema, void* record, std::string_view text, size_t capacity) {
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return engine::Error{"the answer is empty, not JSON"};
    std::string_view body = text.substr(start);
    if (body.front() != '{') {
        if (StartsLikeJson(body)) return engine::Error{"the top level of the answer is not an object"};
        return engine::Error{"the answer is not JSON (it begins with \"" + Beginning(body) + "\")"};
    }
    simdjson::padded_string_view padded =
        capacity >= text.size() + simdjson::SIMDJSON_PADDING
            ? simdjson::padded_string_view(text.data(), text.size(), capacity)
            : buffers.Padded(text);
    refused.clear();
    od::document document;
    if (error_code error = buffers.parser.iterate(padded).get(document))
        return engine::Error{BrokenJson(error)};
    od::object object;
    if (error_code error = document.get_object().get(object)) return engine::Error{BrokenJson(error)};
    if (error_code error = ReadObject(schema, record, object)) return engine::Error{BrokenJson(error)};
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
        return engine::Error{"the answer has text after its JSON object"};
    TellRefused(schema);
    return {};
}

}  // namespace net::json::detail
