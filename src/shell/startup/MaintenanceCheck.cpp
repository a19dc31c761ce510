/*
 * Turns one HTTP answer into an outcome and a notice text: a readable envelope gives Clear or
 * Maintenance, and anything else is sorted by its kind of failure.
 */
#include "shell/startup/MaintenanceCheck.h"

#include "engine/Log.h"
#include "net/KeptAnswers.h"
#include "net/json/Envelopes.h"
#include "net/json/JsonReader.h"

namespace korvane::main {

MaintenanceCheck MaintenanceCheck::Read(const HttpAnswer& answer) {
    using platform::HttpFailure;
    HttpFailure failure = answer.failure;
    if (answer.success) {
        auto read = net::json::Read<Response2Data<Response>>(answer.text);
        if (read) {
            const auto& envelope = read.value();
            // Maintenance needs both a set envelope status and a data status of "1"; a set status
            // with "0" is Clear.
            if (!envelope.status || envelope.data.status != "1") return {Outcome::Clear, ""};
            return {Outcome::Maintenance, envelope.message};
        }
        engine::Log::Debug("Maintenance check: the answer is not an envelope (" + read.error() + ")");
        // The request itself succeeded, so the failure is set here for the sorting below.
        failure = HttpFailure::Unreadable;
    } else {
        engine::Log::Debug("Maintenance check failed: " + answer.text);
    }
    if (!KeptAnswers::IsTransportFailure(failure)) return {Outcome::Refused, kUnreachable};
    return {Outcome::NoAnswer, failure == HttpFailure::NoConnection ? kNoConnection : kUnreachable};
}

}  // namespace korvane::main
