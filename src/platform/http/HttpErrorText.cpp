/*
 * Builds the short error texts for failed requests. StatusErrorText words an HTTP status, taking
 * its reason from the table or else from what ReasonOfStatusLine cut out of the server's status
 * line. WithoutQueries strips URL queries from other error texts.
 */
#include "platform/http/HttpErrorText.h"

#include <array>
#include <string>
#include <utility>

namespace platform {
namespace {

// The array size must match the rows: a spare one would be {0, nullptr}, and status 0 would then
// append a null pointer.
constexpr std::array<std::pair<long, const char*>, 25> kReasons = {{
    {300, "Multiple Choices"},
    {301, "Moved Permanently"},
    {302, "Found"},
    {303, "See Other"},
    {304, "Not Modified"},
    {307, "Temporary Redirect"},
    {308, "Permanent Redirect"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {413, "Payload Too Large"},
    {415, "Unsupported Media Type"},
    {422, "Unprocessable Entity"},
    {429, "Too Many Requests"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
}};

constexpr size_t kMaxServerReason = 64;

bool EndsUrl(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '\'' || c == '<' || c == '>' ||
           c == '(' || c == ')';
}

void EraseAll(std::string& text, std::string_view part) {
    if (part.empty()) return;
    // Searches again from the same place, as the text has closed up there. An empty part would
    // match without end, hence the guard above.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

}  // namespace

std::string StatusErrorText(long status, std::string_view serverReason) {
    std::string text = "HTTP/1.1 " + std::to_string(status);
    for (const auto& [code, reason] : kReasons)
        if (code == status) return text + " " + reason;
    std::string reason;
    for (char c : serverReason) {
        if (reason.size() == kMaxServerReason) break;
        // Only printable ASCII is kept, so a server cannot put line breaks or control codes into
        // the text; the length cap counts kept characters.
        if (c >= 0x20 && c <= 0x7E) reason += c;
    }
    while (!reason.empty() && reason.back() == ' ') reason.pop_back();
    size_t first = reason.find_first_not_of(' ');
    if (first == std::string::npos) return text;
    return text + " " + reason.substr(first);
}

// For "HTTP/1.1 404 Not Found\r\n" the spaces at 8 and 12 frame the code, and "Not Found" is
// returned. A line without a second space gives an empty view. The view points into the line, so
// it must be copied to outlast it.
std::string_view ReasonOfStatusLine(std::string_view line) {
    if (!line.starts_with("HTTP/")) return {};
    size_t codeStart = line.find(' ');
    if (codeStart == std::string_view::npos) return {};
    size_t reasonStart = line.find(' ', codeStart + 1);
    if (reasonStart == std::string_view::npos) return {};
    std::string_view reason = line.substr(reasonStart + 1);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.remove_suffix(1);
    return reason;
}

std::string WithoutQueries(std::string_view text, std::string_view url) {
    std::string out(text);
    size_t mark = url.find('?');
    if (mark != std::string_view::npos) {
        std::string_view query = url.substr(mark + 1);
        query = query.substr(0, query.find('#'));
        EraseAll(out, "?" + std::string(query));
        // Without its "?" only a query long enough to hold a key is worth hunting for; erasing one or two
        // letters everywhere would only garble the text.
        if (query.size() >= 3) EraseAll(out, query);
    }
    // Whatever URL curl (or a peer) wrote into the text loses everything from its "?" on.
    for (size_t scheme = out.find("://"); scheme != std::string::npos; scheme = out.find("://", scheme + 3)) {
        size_t end = scheme + 3;
        while (end < out.size() && !EndsUrl(out[end])) ++end;
        // In "://host/list?k=1 failed" the URL ends at the space, so "?k=1" goes and " failed"
        // stays. A "?" beyond the end belongs to other text and is left.
        size_t question = out.find('?', scheme + 3);
        if (question != std::string::npos && question < end) out.erase(question, end - question);
    }
    return out;
}

}  // namespace platform
