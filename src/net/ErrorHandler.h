#pragma once
// Writes one diagnostic line for a failed request or navigation. It only logs; nothing is stored or sent.

#include <string>

namespace quil {

class ErrorHandler {
public:
    static void Record(const std::string& url, const std::string& errorCode, const std::string& errorMessage,
                       const std::string& sceneName, const std::string& callerObject);
    // The URL without its query (and fragment): keys travel in queries and must not reach the log.
    static std::string StripQuery(const std::string& url);
};

}  // namespace quil
