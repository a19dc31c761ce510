// A multipart/form-data request as the back-end receives it: the input is the Content-Type header value,
// a line break, then the body. Properties: a body either parses or fails with a message; a file part's
// bytes are a piece of the body; rebuilding a body from the fields and files the handlers ask for, with a
// fresh boundary, parses to the same values.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "MultipartBody.h"

namespace {

constexpr std::string_view kNames[] = {"nama_outlet", "id_outlet", "foto_outlet", "empty", "a"};
constexpr std::string_view kBoundary = "b0undary";

bool Quotable(std::string_view text) { return text.find_first_of("\"\r\n") == std::string_view::npos; }

}  // namespace

FUZZ_INPUT(input) {
    size_t newline = input.find('\n');
    std::string_view contentType = input.substr(0, newline);
    std::string_view body =
        newline == std::string_view::npos ? std::string_view{} : input.substr(newline + 1);
    (void)backend::MultipartBody::IsMultipart(contentType);
    auto form = backend::MultipartBody::Parse(contentType, body);
    if (!form) {
        FUZZ_CHECK(!form.error().empty());
        return;
    }

    std::string rebuilt;
    std::vector<std::string_view> sent;
    for (std::string_view name : kNames) {
        std::string part;
        if (auto value = form.value().Get(name)) {
            part = "Content-Disposition: form-data; name=\"" + std::string(name) + "\"\r\n\r\n" + *value;
        } else if (const backend::FilePart* file = form.value().File(name)) {
            FUZZ_CHECK(body.find(file->bytes) != std::string_view::npos);
            if (!Quotable(file->fileName) || !Quotable(file->contentType)) continue;
            part = "Content-Disposition: form-data; name=\"" + std::string(name) + "\"; filename=\"" +
                   file->fileName + "\"\r\nContent-Type: " + file->contentType + "\r\n\r\n" + file->bytes;
        } else {
            continue;
        }
        // The rebuilt body must not hold its own delimiter inside a value.
        if (part.find(kBoundary) != std::string::npos) continue;
        rebuilt += "--" + std::string(kBoundary) + "\r\n" + part + "\r\n";
        sent.push_back(name);
    }
    rebuilt += "--" + std::string(kBoundary) + "--\r\n";
    auto again =
        backend::MultipartBody::Parse("multipart/form-data; boundary=" + std::string(kBoundary), rebuilt);
    if (!again) std::fprintf(stderr, "rebuilt body refused: %s\n", again.error().c_str());
    FUZZ_CHECK(again.ok());
    for (std::string_view name : sent) {
        FUZZ_CHECK(again.value().Get(name) == form.value().Get(name));
        const backend::FilePart* before = form.value().File(name);
        const backend::FilePart* after = again.value().File(name);
        FUZZ_CHECK((before == nullptr) == (after == nullptr));
        if (before) FUZZ_CHECK(before->bytes == after->bytes && before->fileName == after->fileName);
    }
}
