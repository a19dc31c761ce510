#pragma once
// A request body of named fields in the order they were added. A form that holds a file part goes out as
// multipart form data, any other form form-encoded.

#include <string>
#include <utility>
#include <vector>

#include "platform/http/Http.h"

namespace korvane::main {

class HttpForm {
public:
    void AddField(std::string name, std::string value) {
        fields_.push_back({std::move(name), std::move(value), {}, {}});
    }
    void AddBinaryData(std::string name, std::string bytes, std::string fileName,
                       std::string mimeType = "application/octet-stream") {
        fields_.push_back({std::move(name), std::move(bytes), std::move(fileName), std::move(mimeType)});
    }
    const std::vector<platform::HttpFormField>& fields() const { return fields_; }

private:
    std::vector<platform::HttpFormField> fields_;
};

}  // namespace korvane::main
