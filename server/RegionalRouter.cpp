/*
 * Answers region lookups over HTTP. A request is matched to an endpoint by path, then checked for
 * method, query syntax, key and parent code in that order, and the first failure decides the
 * status. What remains is a lookup in the loaded data, wrapped in the common envelope.
 */
#include "RegionalRouter.h"

#include <array>

#include "Envelope.h"
#include "FormBody.h"

namespace backend {

namespace {

struct Endpoint {
    std::string_view path;
    RegionLevel level;
    std::string_view parentKey;  // empty for provinces
};

constexpr std::array<Endpoint, 4> kEndpoints{{
    {"/v1/regional/provinsi", RegionLevel::Province, ""},
    {"/v1/regional/kota", RegionLevel::Regency, "provinsi_id"},
    {"/v1/regional/kecamatan", RegionLevel::District, "kota_id"},
    {"/v1/regional/kelurahan", RegionLevel::Village, "kecamatan_id"},
}};

HttpResponse Answer(int status, const Json& body) {
    return HttpResponse{status, "application/json", body.dump(), {}};
}

HttpResponse Refusal(int status, const std::string& message) {
    return Answer(status, Envelope::Failed(message));
}

}  // namespace

HttpResponse RegionalRouter::Handle(const HttpRequest& request) const {
    std::string_view target = request.target;
    size_t question = target.find('?');
    std::string_view path = target.substr(0, question);
    std::string_view query = question == std::string_view::npos ? "" : target.substr(question + 1);
    const Endpoint* endpoint = nullptr;
    // Paths must match exactly, so a trailing slash gives 404.
    for (const Endpoint& candidate : kEndpoints)
        if (candidate.path == path) endpoint = &candidate;
    if (!endpoint) return Refusal(404, "Not found");
    if (request.method != "GET") {
        auto answer = Refusal(405, "Only GET is accepted here");
        // HTTP requires a 405 answer to name the allowed methods.
        answer.headers.emplace_back("Allow", "GET");
        return answer;
    }
    auto form = FormBody::Parse(query);
    if (!form) return Refusal(400, "Malformed query: " + form.error());
    // Comes before the parent check, so a caller without the key gets 401 whether or not the
    // parent is given.
    if (!key_.Accepts(form.value().Get("api_key").value_or("")))
        return Refusal(401, "Unauthorized: a valid api_key is required");

    std::string parent;
    // Provinces have no parent key, so `parent` stays empty for them.
    if (!endpoint->parentKey.empty()) {
        auto given = form.value().Require(endpoint->parentKey, 64);
        if (!given) return Refusal(400, given.error());
        parent = given.value();
    }
    Json list = Json::array();
    for (const RegionalEntry& entry : data_.Children(endpoint->level, parent))
        list.push_back(Json{{"id", entry.id}, {"name", entry.name}});
    // Built before the list is moved away; gives "1 entry" but "0 entries".
    std::string message = std::to_string(list.size()) + (list.size() == 1 ? " entry" : " entries");
    return Answer(200, Envelope::Success(message, std::move(list)));
}

}  // namespace backend
