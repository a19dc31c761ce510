/*
 * Lower-cases UTF-8 text through one ICU case map, opened on first use and shared by later calls.
 * If the map cannot be opened or the conversion fails, the caller gets its text back unchanged.
 */
#include "ui/LowerCase.h"

#include <unicode/ucasemap.h>

#include <memory>

namespace quil::ui {
namespace {

struct CaseMapCloser {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

UCaseMap* RootCaseMap() {
    // A function-local static is initialised once; a failed open stays null and is not tried
    // again.
    static std::unique_ptr<UCaseMap, CaseMapCloser> map = [] {
        UErrorCode error = U_ZERO_ERROR;
        UCaseMap* opened = ucasemap_open("", 0, &error);
        return std::unique_ptr<UCaseMap, CaseMapCloser>(U_SUCCESS(error) ? opened : nullptr);
    }();
    return map.get();
}

}  // namespace

std::string LowerCase(std::string_view text) {
    UCaseMap* map = RootCaseMap();
    if (!map || text.empty()) return std::string(text);
    const auto length = static_cast<int32_t>(text.size());
    // Lower-casing rarely grows a text; the exact size comes back when it does.
    std::string result(text.size() + 8, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode error = U_ZERO_ERROR;
        int32_t written = ucasemap_utf8ToLower(map, result.data(), static_cast<int32_t>(result.size()),
                                               text.data(), length, &error);
        if (error == U_BUFFER_OVERFLOW_ERROR) {
            result.assign(static_cast<size_t>(written), '\0');
            continue;
        }
        // A result that fills the buffer exactly only raises ICU's not-terminated warning, which
        // U_FAILURE does not count as a failure.
        if (U_FAILURE(error)) return std::string(text);
        // Cuts off the spare bytes.
        result.resize(static_cast<size_t>(written));
        return result;
    }
    return std::string(text);
}

}  // namespace quil::ui
