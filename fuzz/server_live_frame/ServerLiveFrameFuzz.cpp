// One text frame on the live channel, and the upgrade target that opened the connection. The input is the
// target's query value of `id`, then after a NUL byte the frame. Properties: a dropped frame has a reason
// that does not quote it; a kept or relayed frame came from the connection's user; a relayed frame is a
// JSON object of category "maps.sales" from that user with a position on the globe and a text `nama` at
// its top level. An id taken from a target is 1 to 64 bytes with no space or control character.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "LiveEnvelope.h"

namespace {

bool OnGlobe(const nlohmann::json& value, double limit) {
    return value.is_number() && std::isfinite(value.get<double>()) && std::fabs(value.get<double>()) <= limit;
}

}  // namespace

FUZZ_INPUT(input) {
    auto [query, frame] = fuzz::SplitAtNul(input);

    std::string error;
    std::string id = backend::LiveEnvelope::IdFromTarget("/?id=" + std::string(query), error);
    FUZZ_CHECK(id.empty() != error.empty());
    FUZZ_CHECK(id.size() <= backend::LiveEnvelope::kMaxIdLength);
    for (unsigned char c : id) FUZZ_CHECK(c > 0x20 && c != 0x7f);
    if (id.empty()) id = std::string(query);

    backend::LiveDecision decision = backend::LiveEnvelope::Inspect(frame, id);
    if (decision.action == backend::LiveAction::Drop) {
        FUZZ_CHECK(!decision.reason.empty());
        FUZZ_CHECK(frame.size() < 8 || decision.reason.find(frame) == std::string::npos);
        return;
    }
    nlohmann::json envelope = nlohmann::json::parse(frame, nullptr, false);
    FUZZ_CHECK(envelope.is_object() && envelope["id_sender"] == id && !id.empty());
    FUZZ_CHECK(envelope["category"] == decision.category && !decision.category.empty());
    if (decision.action == backend::LiveAction::Keep) {
        FUZZ_CHECK(decision.category != "maps.sales" && decision.relayed.empty());
        return;
    }
    nlohmann::json relayed = nlohmann::json::parse(decision.relayed, nullptr, false);
    FUZZ_CHECK(relayed.is_object() && relayed["category"] == "maps.sales" && relayed["id_sender"] == id);
    FUZZ_CHECK(OnGlobe(relayed["longitude"], 180) && OnGlobe(relayed["latitude"], 90));
    FUZZ_CHECK(relayed["nama"].is_string());
}
