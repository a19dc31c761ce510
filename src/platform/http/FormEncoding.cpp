#include "platform/http/FormEncoding.h"

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <new>

namespace platform {
namespace {

void AppendEscaped(std::string& out, const std::string& text) {
    if (text.empty()) return;
    // curl takes an int length; a form value beyond that is far over any answer or upload cap anyway.
    int length = text.size() > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(text.size());
    char* escaped = curl_easy_escape(nullptr, text.data(), length);
    // Only an allocation failure makes curl answer nothing; treat it as std::string would.
    if (escaped == nullptr) throw std::bad_alloc();
    out += escaped;
    curl_free(escaped);
}

}  // namespace

std::string EncodeForm(const std::vector<HttpFormField>& form) {
    std::string out;
    for (size_t i = 0; i < form.size(); ++i) {
        if (i > 0) out += '&';
        AppendEscaped(out, form[i].name);
        out += '=';
        AppendEscaped(out, form[i].value);
    }
    return out;
}

bool NeedsMultipart(const std::vector<HttpFormField>& form) {
    return std::any_of(form.begin(), form.end(), [](const HttpFormField& f) { return !f.fileName.empty(); });
}

}  // namespace platform
