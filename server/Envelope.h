#pragma once
// The answer envelopes. Sales operations carry a textual status ("success" or "failed"); the start-up
// operations (maintenance, latest version, agreement) carry a boolean one. Keys keep their insertion order,
// so records go out with their fields in declaration order.

#include <nlohmann/json.hpp>
#include <string>

namespace backend {

using Json = nlohmann::ordered_json;

enum class StatusKind { Text, Boolean };

class Envelope {
public:
    static Json Success(const std::string& message, Json data = nullptr) {
        return Make(StatusKind::Text, true, message, std::move(data));
    }
    static Json Failed(const std::string& message) { return Make(StatusKind::Text, false, message, nullptr); }

    static Json Make(StatusKind kind, bool ok, const std::string& message, Json data) {
        Json answer;
        if (kind == StatusKind::Text)
            answer["status"] = ok ? "success" : "failed";
        else
            answer["status"] = ok;
        answer["message"] = message;
        if (!data.is_null()) answer["data"] = std::move(data);
        return answer;
    }

    // The answer as it goes out, and as a repeated write gets it back. Texts come from UTF-8-checked forms
    // and from our own seed, but a replacement beats a failed answer.
    static std::string Text(const Json& answer) {
        return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
};

}  // namespace backend
