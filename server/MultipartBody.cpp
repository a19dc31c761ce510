/*
 * Splits a multipart/form-data body into the fields and files of a FormBody. Parse() takes the
 * boundary from the content type, then walks the body from delimiter to delimiter, reading each
 * part's headers and adding its content to the form. Parameter() serves both the content type and
 * the disposition of a part. The first malformed or refused part ends the parse with an error, so
 * a caller does not get a partly filled form.
 */
#include "MultipartBody.h"

#include <cctype>
#include <optional>

namespace backend {

namespace {

// Exactly 64 parts pass, because the closing delimiter is tested before this limit; a 65th part is
// refused.
constexpr size_t kMaxParts = 64;

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The result is a view into the argument's text, so it must not outlive that text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The value of `key` among the "; key=value" parameters of a header, unquoted; nullopt when absent.
std::optional<std::string> Parameter(std::string_view header, std::string_view key) {
    // `at` stands on the semicolon before the next parameter. For `form-data; name="a;b";
    // filename=x` the search resumes at the closing quote, so the semicolon inside the quotes does
    // not split the value and `name` gives a;b.
    size_t at = header.find(';');
    while (at != std::string_view::npos && at < header.size()) {
        ++at;
        size_t eq = header.find('=', at);
        if (eq == std::string_view::npos) return std::nullopt;
        std::string name = Lower(Trim(header.substr(at, eq - at)));
        size_t valueStart = eq + 1;
        while (valueStart < header.size() && header[valueStart] == ' ') ++valueStart;
        std::string value;
        if (valueStart < header.size() && header[valueStart] == '"') {
            size_t close = header.find('"', valueStart + 1);
            if (close == std::string_view::npos) return std::nullopt;
            value = std::string(header.substr(valueStart + 1, close - valueStart - 1));
            at = header.find(';', close);
        } else {
            at = header.find(';', valueStart);
            value = std::string(
                Trim(header.substr(valueStart, at == std::string_view::npos ? at : at - valueStart)));
        }
        // Names match regardless of case, and the first of several equal names wins.
        if (name == Lower(key)) return value;
    }
    return std::nullopt;
}

}  // namespace

bool MultipartBody::IsMultipart(std::string_view contentType) {
    // Without a semicolon find() gives npos and substr takes the whole value, so a bare type is
    // recognised too.
    return Lower(Trim(contentType.substr(0, contentType.find(';')))) == "multipart/form-data";
}

engine::Result<FormBody> MultipartBody::Parse(std::string_view contentType, std::string_view body) {
    auto boundary = Parameter(contentType, "boundary");
    if (!boundary || boundary->empty() || boundary->size() > 70)
        return engine::Error{"the multipart body has no valid boundary"};
    const std::string delimiter = "--" + *boundary;
    FormBody form;
    if (!body.starts_with(delimiter))
        return engine::Error{"the multipart body does not start with its boundary"};
    // At the top of each round `at` is just past a delimiter found in the body. It is therefore at
    // most body.size(), which substr needs in order not to throw.
    size_t at = delimiter.size();
    for (size_t parts = 0;; ++parts) {
        // Whatever follows the closing delimiter is ignored.
        if (body.substr(at, 2) == "--") return form;  // the closing delimiter
        if (body.substr(at, 2) != "\r\n")
            return engine::Error{"a multipart boundary is not followed by a line break"};
        if (parts >= kMaxParts) return engine::Error{"the multipart body has too many parts"};
        at += 2;
        size_t headersEnd = body.find("\r\n\r\n", at);
        if (headersEnd == std::string_view::npos)
            return engine::Error{"a multipart part has no end of headers"};
        std::string_view headers = body.substr(at, headersEnd - at);
        size_t contentStart = headersEnd + 4;
        // The line break before a delimiter belongs to the delimiter, not to the content. With
        // boundary B and the content "hi" starting at offset 10, contentEnd is 12 and `at` becomes
        // 12 + 2 + 3 = 17.
        size_t contentEnd = body.find("\r\n" + delimiter, contentStart);
        if (contentEnd == std::string_view::npos) return engine::Error{"a multipart part is not closed"};
        std::string_view content = body.substr(contentStart, contentEnd - contentStart);
        at = contentEnd + 2 + delimiter.size();

        std::optional<std::string> disposition, partType;
        // The last header line has no line break of its own, as the header block ends before it,
        // so npos marks the end. Lines without a colon are skipped, and a repeated header replaces
        // the earlier one.
        for (size_t line = 0; line <= headers.size();) {
            size_t end = headers.find("\r\n", line);
            std::string_view header = headers.substr(line, end == std::string_view::npos ? end : end - line);
            size_t colon = header.find(':');
            if (colon != std::string_view::npos) {
                std::string name = Lower(Trim(header.substr(0, colon)));
                std::string value(Trim(header.substr(colon + 1)));
                if (name == "content-disposition") disposition = value;
                if (name == "content-type") partType = value;
            }
            if (end == std::string_view::npos) break;
            line = end + 2;
        }
        if (!disposition || Lower(Trim(disposition->substr(0, disposition->find(';')))) != "form-data")
            return engine::Error{"a multipart part is not form data"};
        auto name = Parameter(*disposition, "name");
        if (!name) return engine::Error{"a multipart part has no name"};
        // The presence of `filename` makes a part a file, even when its value is empty.
        auto fileName = Parameter(*disposition, "filename");
        engine::Result<void> added =
            fileName ? form.AddFile(*name, FilePart{*fileName, partType.value_or("application/octet-stream"),
                                                    std::string(content)})
                     : form.AddField(*name, std::string(content));
        // Passes on a refusal by the form itself, such as a broken field rule.
        if (!added) return engine::Error{added.error()};
    }
}

}  // namespace backend
