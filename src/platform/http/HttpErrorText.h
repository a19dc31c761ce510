#pragma once
// The error texts a transfer carries. They reach popups and log lines, so they never hold a URL's query
// (an API key can travel there) nor raw bytes from the peer.

#include <string>
#include <string_view>

namespace platform {

// "HTTP/1.1 <code> <reason>": the reason of a common code from our own table, else the one from the
// server's status line (printable ASCII only), else none.
std::string StatusErrorText(long status, std::string_view serverReason);

// The reason phrase of a status line ("HTTP/1.1 404 Not Found\r\n" gives "Not Found"); empty when the line
// is not a status line or has none.
std::string_view ReasonOfStatusLine(std::string_view line);

// `text` without the query of `url` and without the query of any URL written in it.
std::string WithoutQueries(std::string_view text, std::string_view url);

}  // namespace platform
