#pragma once
// An application/x-www-form-urlencoded body, decoded strictly: a bad percent escape, a field without a name
// or a field sent twice makes the whole body malformed rather than silently guessed at.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace backend {

struct FilePart {
    std::string fileName;  // as sent; callers must not trust it as a path
    std::string contentType;
    std::string bytes;
};

class FormBody {
public:
    static engine::Result<FormBody> Parse(std::string_view body);
    // Adds a decoded field or file, refusing a second one of the same name, an empty name and bad UTF-8.
    engine::Result<void> AddField(std::string name, std::string value);
    engine::Result<void> AddFile(std::string name, FilePart file);

    bool Has(std::string_view name) const { return fields_.find(name) != fields_.end(); }
    // The field's value, or nullopt when it was not sent.
    std::optional<std::string> Get(std::string_view name) const;
    // The field's value when it is sent, not empty and at most `maxLength` bytes; otherwise an error that
    // names the field, fit to show to the user.
    engine::Result<std::string> Require(std::string_view name, size_t maxLength = 200) const;

    // The file part of that name, or null.
    const FilePart* File(std::string_view name) const;

private:
    std::map<std::string, std::string, std::less<>> fields_;
    std::map<std::string, FilePart, std::less<>> files_;
};

}  // namespace backend
