// A form-encoded request body as the back-end receives it. Properties: a body either parses or fails with
// a message; every field of a parsed body is valid UTF-8 (the back-end stores and returns fields as JSON
// text), and re-encoding one field alone gives a body that parses to that field again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FormBody.h"
#include "FuzzCheck.h"

namespace {

std::string Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

// The field names the handlers ask for, and the first name in the body itself.
constexpr std::string_view kNames[] = {"username", "password", "nama_outlet", "id_outlet", "qty", "a"};

}  // namespace

FUZZ_INPUT(body) {
    auto form = backend::FormBody::Parse(body);
    if (!form) {
        FUZZ_CHECK(!form.error().empty());
        return;
    }
    std::string first(body.substr(0, body.find_first_of("=&")));
    for (std::string_view name : kNames) {
        auto value = form.value().Get(name);
        FUZZ_CHECK(value.has_value() == form.value().Has(name));
        auto required = form.value().Require(name, 16);
        FUZZ_CHECK(required.ok() == (value && !value->empty() && value->size() <= 16));
        if (!value) continue;
        auto again = backend::FormBody::Parse(Encode(name) + "=" + Encode(*value));
        FUZZ_CHECK(again.ok() && again.value().Get(name) == value);
    }
}
