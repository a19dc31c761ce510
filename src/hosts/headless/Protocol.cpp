/*
 * Converts between protocol lines and the Request and answer values. ParseRequest takes id and cmd
 * out of the parsed object, and whatever members remain become the arguments. Failures come back
 * as an Error, not as an exception.
 */
#include "hosts/headless/Protocol.h"

namespace hosts {
namespace {

// Indent -1 keeps the JSON on one line, and line breaks inside strings are escaped, so an answer
// cannot split in two.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

engine::Result<Request> ParseRequest(std::string_view line, Json& id) {
    // Cleared first, so a caller's variable never carries over an earlier request's id.
    id = nullptr;
    Json parsed;
    try {
        parsed = Json::parse(line);
    } catch (const Json::exception& e) {
        // Not only syntax errors: a number too large for a double ("1e400") is an out_of_range error.
        return engine::Error{std::string("not JSON: ") + e.what()};
    }
    if (!parsed.is_object())
        return engine::Error{"a request must be a JSON object, not " + std::string(parsed.type_name())};
    Request request;
    if (auto it = parsed.find("id"); it != parsed.end()) {
        if (!it->is_number() && !it->is_string() && !it->is_null())
            return engine::Error{"id must be a number or a text"};
        // Set before cmd is checked, so a request without a cmd still gets its id back.
        id = *it;
        request.id = *it;
        parsed.erase(it);
    }
    auto cmd = parsed.find("cmd");
    if (cmd == parsed.end()) return engine::Error{"the request has no cmd"};
    if (!cmd->is_string()) return engine::Error{"cmd must be a text"};
    request.cmd = cmd->get<std::string>();
    parsed.erase(cmd);
    request.arguments = std::move(parsed);
    return request;
}

std::string OkAnswer(const Json& id, const Json& result) {
    return Dump(Json{{"id", id}, {"ok", true}, {"result", result}});
}

std::string ErrorAnswer(const Json& id, std::string_view error) {
    return Dump(Json{{"id", id}, {"ok", false}, {"error", std::string(error)}});
}

}  // namespace hosts
