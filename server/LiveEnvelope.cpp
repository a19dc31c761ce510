/*
 * Decides what happens to one frame and extracts the user id from an upgrade target. Inspect()
 * narrows step by step: it parses, checks the envelope fields, then the category, and only for
 * "maps.sales" the position, so each later step relies on types proved earlier. The functions
 * share no state, and bad input comes back as a Drop decision or an error text.
 */
#include "LiveEnvelope.h"

#include <cmath>

#include "Envelope.h"
#include "FormBody.h"

namespace backend {

namespace {

LiveDecision Drop(std::string reason) { return LiveDecision{LiveAction::Drop, std::move(reason), {}, {}}; }

bool NonEmptyText(const Json& envelope, const char* key) {
    auto found = envelope.find(key);
    return found != envelope.end() && found->is_string() && !found->get_ref<const std::string&>().empty();
}

// The limit itself passes: with 180, a longitude of -180 is accepted and 180.5 is refused.
bool InRange(const Json& value, double limit) {
    if (!value.is_number()) return false;
    double number = value.get<double>();
    return std::isfinite(number) && std::fabs(number) <= limit;
}

}  // namespace

LiveDecision LiveEnvelope::Inspect(std::string_view frame, std::string_view connectionId) {
    Json envelope = Json::parse(frame, nullptr, false);
    if (envelope.is_discarded()) return Drop("not JSON");
    if (!envelope.is_object()) return Drop("not a JSON object");
    if (!NonEmptyText(envelope, "category")) return Drop("category is missing, empty or not a text");
    if (!NonEmptyText(envelope, "id_sender")) return Drop("id_sender is missing, empty or not a text");
    // get_ref throws on a non-string, so this comparison has to follow the NonEmptyText check.
    if (envelope["id_sender"].get_ref<const std::string&>() != connectionId)
        return Drop("id_sender is not the user of the connection");
    for (const char* key : {"token", "target"})
        if (envelope.contains(key) && !envelope[key].is_string())
            return Drop(std::string(key) + " is not a text");

    std::string category = envelope["category"];
    if (category != "maps.sales") return LiveDecision{LiveAction::Keep, {}, category, {}};

    Json position = envelope.contains("data") ? envelope["data"] : Json();
    // Parsing without exceptions gives a discarded value for bad text, which then fails the object
    // test just as missing data does.
    if (position.is_string()) position = Json::parse(position.get_ref<const std::string&>(), nullptr, false);
    if (!position.is_object()) return Drop("the position in data is not a JSON object");
    if (!InRange(position["longitude"], 180) || !InRange(position["latitude"], 90))
        return Drop("the position has no valid longitude and latitude");
    if (position.contains("nama") && !position["nama"].is_string()) return Drop("nama is not a text");
    // Overwrites any top-level values the client sent, so receivers read the checked ones; a
    // missing nama becomes an empty text.
    envelope["longitude"] = position["longitude"];
    envelope["latitude"] = position["latitude"];
    envelope["nama"] = position.value("nama", std::string());
    return LiveDecision{LiveAction::Relay, {}, category, envelope.dump()};
}

std::string LiveEnvelope::IdFromTarget(std::string_view target, std::string& error) {
    size_t question = target.find('?');
    std::string_view path = target.substr(0, question);
    if (path != "/" && !path.empty()) {
        error = "the path must be /";
        return {};
    }
    auto query = FormBody::Parse(question == std::string_view::npos ? "" : target.substr(question + 1));
    if (!query) {
        error = "malformed query: " + query.error();
        return {};
    }
    auto id = query.value().Require("id", kMaxIdLength);
    if (!id) {
        error = id.error();
        return {};
    }
    // Unsigned, so bytes from 0x80 up do not turn negative and count as control characters.
    for (unsigned char c : id.value())
        if (c <= 0x20 || c == 0x7f) {
            error = "the id holds a space or a control character";
            return {};
        }
    return id.value();
}

}  // namespace backend
