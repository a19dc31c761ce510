// A full walk with simdjson on-demand: on-demand checks only what it is asked for, so every key, string,
// number and literal is visited and decoded. The UTF-8 of the whole text is checked before the walk.

#include "net/json/JsonCheck.h"

#include <simdjson.h>

#include <string>

namespace net::json {
namespace {

namespace od = simdjson::ondemand;
using simdjson::error_code;
using simdjson::SUCCESS;

// Texts up to this size keep their parser for the next check; a larger one gets a parser of its own, so that
// a long list does not hold a second set of parser buffers beside the reader's for the rest of the run.
constexpr size_t kKeptParserBytes = 1u << 20;

error_code Walk(od::value value);

error_code WalkArray(od::array array) {
    for (auto element : array) {
        od::value value;
        if (error_code error = element.get(value)) return error;
        if (error_code error = Walk(value)) return error;
    }
    return SUCCESS;
}

error_code WalkObject(od::object object) {
    for (auto field : object) {
        if (error_code error = field.error()) return error;
        std::string_view key;
        if (error_code error = field.unescaped_key().get(key)) return error;
        if (error_code error = Walk(field.value())) return error;
    }
    return SUCCESS;
}

error_code Walk(od::value value) {
    od::json_type type;
    if (error_code error = value.type().get(type)) return error;
    switch (type) {
        case od::json_type::object: {
            od::object object;
            if (error_code error = value.get_object().get(object)) return error;
            return WalkObject(object);
        }
        case od::json_type::array: {
            od::array array;
            if (error_code error = value.get_array().get(array)) return error;
            return WalkArray(array);
        }
        case od::json_type::string:
            return value.get_string().error();
        case od::json_type::number:
            // A number too long for 64 bits is still a number; as a double it is checked all the same.
            return value.get_double().error();
        case od::json_type::boolean:
            return value.get_bool().error();
        case od::json_type::null: {
            bool isNull = false;
            if (error_code error = value.is_null().get(isNull)) return error;
            return isNull ? SUCCESS : simdjson::N_ATOM_ERROR;
        }
    }
    return simdjson::TAPE_ERROR;
}

error_code WalkDocument(od::parser& parser, const simdjson::padded_string& padded, bool& container) {
    od::document document;
    if (error_code error = parser.iterate(padded).get(document)) return error;
    od::json_type type;
    if (error_code error = document.type().get(type)) return error;
    container = type == od::json_type::object || type == od::json_type::array;
    if (!container) return SUCCESS;
    error_code error = SUCCESS;
    if (type == od::json_type::object) {
        od::object object;
        error = document.get_object().get(object);
        if (!error) error = WalkObject(object);
    } else {
        od::array array;
        error = document.get_array().get(array);
        if (!error) error = WalkArray(array);
    }
    if (error) return error;
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS) return simdjson::TRAILING_CONTENT;
    return SUCCESS;
}

}  // namespace

engine::Result<void> CheckDocument(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return engine::Error{"the answer is empty"};
    simdjson::padded_string padded(text);
    thread_local od::parser kept;
    od::parser large;
    bool container = false;
    error_code error = WalkDocument(text.size() <= kKeptParserBytes ? kept : large, padded, container);
    if (error == simdjson::TRAILING_CONTENT)
        return engine::Error{"the answer has text after its JSON document"};
    if (error) return engine::Error{std::string("the answer is not JSON: ") + simdjson::error_message(error)};
    if (!container) return engine::Error{"the top level of the answer is not an object or an array"};
    return {};
}

}  // namespace net::json
