/*
 * Turns a urlencoded body into named fields and keeps uploaded file parts beside them. Parse
 * splits the text into pairs, decodes each and passes it to AddField, which enforces the rules on
 * names, duplicates and UTF-8; AddFile applies the same rules to file parts. Handlers then read
 * values through Get, Require and File.
 */
#include "FormBody.h"

namespace backend {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // An escape cut off by the end of the text counts as a bad digit, so a trailing "%4"
            // is refused. "%41" gives 4 * 16 + 1 = 65, the letter A.
            int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Stored texts go back out in JSON, which must be UTF-8, so a bad sequence is refused at the door.
bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that can't start one,
        // such as a stray continuation byte.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // Strips the length marker from the lead byte. For C3 A9 that leaves 3, and the loop adds
        // six bits: 3 * 64 + 0x29 = 0xE9.
        unsigned codePoint = length == 1 ? c : c & (0x7f >> length);
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2) return false;
            codePoint = (codePoint << 6) | (next & 0x3f);
        }
        static constexpr unsigned kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, surrogates and values beyond Unicode. C0 AF, for example,
        // decodes to 0x2F, which is below the two-byte minimum of 0x80.
        if (codePoint < kSmallest[length] || codePoint > 0x10ffff ||
            (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;
        i += length;
    }
    return true;
}

}  // namespace

engine::Result<FormBody> FormBody::Parse(std::string_view body) {
    FormBody form;
    while (!body.empty()) {
        size_t amp = body.find('&');
        std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
        if (pair.empty()) continue;  // "a=1&&b=2" and a trailing "&" are harmless
        // Splitting comes before decoding, so an escaped "&" or "=" stays part of the text. Only
        // the first "=" separates: "a=b=c" gives a the value "b=c", and a pair without one gets an
        // empty value.
        size_t eq = pair.find('=');
        auto name = Decode(pair.substr(0, eq));
        auto value = Decode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
        if (!name || !value) return engine::Error{"bad percent escape in the form body"};
        if (auto added = form.AddField(std::move(*name), std::move(*value)); !added)
            return engine::Error{added.error()};
    }
    return form;
}

engine::Result<void> FormBody::AddField(std::string name, std::string value) {
    if (!IsUtf8(name) || !IsUtf8(value)) return engine::Error{"a form field is not valid UTF-8"};
    if (name.empty()) return engine::Error{"a form field has no name"};
    // Fields and files share one set of names. The name is copied into the map, not moved, because
    // the message below still needs it.
    if (files_.count(name) || !fields_.emplace(name, std::move(value)).second)
        return engine::Error{"the form field '" + name + "' is sent twice"};
    return {};
}

engine::Result<void> FormBody::AddFile(std::string name, FilePart file) {
    if (!IsUtf8(name) || !IsUtf8(file.fileName)) return engine::Error{"a file part name is not valid UTF-8"};
    if (name.empty()) return engine::Error{"a file part has no name"};
    if (fields_.count(name) || !files_.emplace(name, std::move(file)).second)
        return engine::Error{"the form field '" + name + "' is sent twice"};
    return {};
}

// The pointer refers into this form, so it must not outlive it.
const FilePart* FormBody::File(std::string_view name) const {
    auto it = files_.find(name);
    return it == files_.end() ? nullptr : &it->second;
}

std::optional<std::string> FormBody::Get(std::string_view name) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) return std::nullopt;
    return it->second;
}

// Checks for missing, then empty, then too long, and counts length in bytes. Callers hand the
// error text straight to the user.
engine::Result<std::string> FormBody::Require(std::string_view name, size_t maxLength) const {
    auto value = Get(name);
    std::string quoted = "'" + std::string(name) + "'";
    if (!value) return engine::Error{"The field " + quoted + " is missing"};
    if (value->empty()) return engine::Error{"The field " + quoted + " is empty"};
    if (value->size() > maxLength)
        return engine::Error{"The field " + quoted + " is longer than " + std::to_string(maxLength) +
                             " characters"};
    return *value;
}

}  // namespace backend
