#include "outbox/OutboxVerdict.h"

#include <boost/describe/class.hpp>

#include "net/FailureText.h"
#include "net/json/Envelopes.h"
#include "net/json/JsonReader.h"

namespace korvane::main {
namespace {

// The ids the write answers carry; every field text, so that a number arrives as its digits.
struct DeliveredIds {
    std::string id_order;
    std::string id_outlet;
    std::string id;
};
BOOST_DESCRIBE_STRUCT(DeliveredIds, (), (id_order, id_outlet, id))

std::string RemoteId(OutboxKind kind, const DeliveredIds& ids) {
    switch (kind) {
        case OutboxKind::Order:
            return ids.id_order;
        case OutboxKind::Outlet:
            return ids.id_outlet;
        case OutboxKind::Track:
            return ids.id;
    }
    return "";
}

}  // namespace

platform::HttpFailure OutboxVerdict::FailureOf(const HttpAnswer& answer) {
    if (answer.failure != platform::HttpFailure::None) return answer.failure;
    if (answer.text.rfind("Internet connection", 0) == 0) return platform::HttpFailure::TooSlow;
    return platform::HttpFailure::Other;
}

OutboxVerdict OutboxVerdict::Of(OutboxKind kind, const HttpAnswer& answer) {
    OutboxVerdict verdict;
    if (!answer.success) {
        verdict.failure = FailureOf(answer);
        // Not signed in yet (a send at start-up), or asked to come back later: nothing was done with the
        // write, which is sound and goes again.
        const long status = answer.status;
        if (status == 401 || status == 403 || status == 408 || status == 429) {
            verdict.failure = platform::HttpFailure::Other;
            verdict.message = "Server belum menerima kiriman ini (HTTP " + std::to_string(status) + ")";
            return verdict;
        }
        if (verdict.failure == platform::HttpFailure::Rejected) verdict.kind = Kind::Refused;
        verdict.message = FailureText(verdict.failure, status);
        return verdict;
    }
    engine::Result<ResponseData<DeliveredIds>> read =
        net::json::Read<ResponseData<DeliveredIds>>(answer.text);
    // A 2xx answer that is no envelope (a proxy's page, bytes cut short) says nothing of what the back-end
    // did.
    if (!read || read.value().status.empty()) {
        verdict.failure = platform::HttpFailure::Unreadable;
        verdict.message = FailureText(verdict.failure);
        return verdict;
    }
    const ResponseData<DeliveredIds>& envelope = read.value();
    verdict.message = envelope.message;
    // The back-end no longer knows the session: like a 401, nothing was done with the write, which goes
    // again once the user has signed in again.
    if (!envelope.IsSuccess() && envelope.message == UWRHandler::kRefusedSession) {
        verdict.failure = platform::HttpFailure::Other;
        verdict.message =
            std::string("Server belum menerima kiriman ini (") + UWRHandler::kRefusedSession + ")";
        return verdict;
    }
    // A boolean status, as other operations answer, reads as its text.
    if (!envelope.IsSuccess() && envelope.status != "true") {
        verdict.kind = Kind::Refused;
        if (verdict.message.empty()) verdict.message = FailureText(platform::HttpFailure::Rejected);
        return verdict;
    }
    verdict.kind = Kind::Delivered;
    verdict.remoteId = RemoteId(kind, envelope.data);
    return verdict;
}

}  // namespace korvane::main
