#pragma once
// What a failed request means to the user, in the app's own words: one short Indonesian sentence per kind of
// failure, so that the connection popup, the screens and the outbox say the same thing for the same fault.
// The technical text (curl's message, the status line) is for the log only.

#include <string>

#include "platform/http/Http.h"

namespace korvane::main {

// The user's text for `failure`; an HTTP status above 0 is named for the failures that are HTTP answers.
// Empty for HttpFailure::None.
std::string FailureText(platform::HttpFailure failure, long status = 0);

}  // namespace korvane::main
