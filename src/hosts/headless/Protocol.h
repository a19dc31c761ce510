#pragma once
// The automation protocol's wire format: one JSON object per line in each direction.
//   request {"id":N,"cmd":NAME, ...arguments}
//   answer  {"id":N,"ok":true,"result":...}  or  {"id":N,"ok":false,"error":TEXT}
// The id is echoed as given (a number or a text); it is null in the answer when the request had none or
// could not be read.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace hosts {

using Json = nlohmann::ordered_json;  // keeps members in the documented order

// The only throw the exception check sees here is an unreachable branch in the JSON library.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct Request {
    Json id;  // null when absent
    std::string cmd;
    Json arguments;  // the request's other members, always an object
};

// `id` receives the request's id as soon as it is known, so that an error answer can carry it.
engine::Result<Request> ParseRequest(std::string_view line, Json& id);

// Compact single-line JSON; text that is not valid UTF-8 is replaced rather than failing the answer.
std::string OkAnswer(const Json& id, const Json& result);
std::string ErrorAnswer(const Json& id, std::string_view error);

}  // namespace hosts
