#pragma once
// How a form travels when it holds no file: "name=value" pairs, each side percent-escaped, joined by "&" in
// the order given.

#include <string>
#include <vector>

#include "platform/http/Http.h"

namespace platform {

std::string EncodeForm(const std::vector<HttpFormField>& form);

// A form with a file part goes as multipart form data instead.
bool NeedsMultipart(const std::vector<HttpFormField>& form);

}  // namespace platform
