#pragma once
// A multipart/form-data body: its text parts become form fields (held to the same rules as a form-encoded
// body) and its file parts are kept as bytes with their file names.

#include <string_view>

#include "FormBody.h"
#include "engine/Result.h"

namespace backend {

class MultipartBody {
public:
    // `contentType` is the whole header value, which carries the boundary.
    static engine::Result<FormBody> Parse(std::string_view contentType, std::string_view body);
    static bool IsMultipart(std::string_view contentType);
};

}  // namespace backend
