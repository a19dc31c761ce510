#pragma once
// Whether a text is one whole, well-formed JSON document with an object or an array at its top: the shape of
// every answer of the back-end's API. A sign-in page of a network, an HTML error page or a cut answer fails
// here before any screen reads it as an empty list.

#include <string_view>

#include "engine/Result.h"

namespace net::json {

// The error text says why, without quoting the text itself: empty, not an object or an array at the top,
// the parser's message for broken JSON (invalid UTF-8 too), or text after the document.
engine::Result<void> CheckDocument(std::string_view text);

}  // namespace net::json
