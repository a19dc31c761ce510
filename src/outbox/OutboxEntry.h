#pragma once
// One write the user confirmed (an order, an outlet with its photo, a track with its GPX) as the outbox keeps
// it until the back-end has it. The form is kept whole, file parts included, so a restart can send it as the
// user composed it; the client request id travels with every attempt so that the back-end can tell a repeat.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/http/Http.h"

namespace korvane::main {

enum class OutboxKind { Order = 0, Outlet = 1, Track = 2 };

enum class OutboxState {
    Pending = 0,    // waiting for its turn; nothing suggests the back-end has it
    Uncertain = 1,  // the last attempt may have been processed: look it up before sending again
    Refused =
        2,  // the back-end refused it (its message in lastError); kept for the user to resend or discard
};

struct OutboxEntry {
    int64_t id = 0;  // local sequence number: entries are sent in this order
    OutboxKind kind = OutboxKind::Order;
    std::string clientRequestId;  // a random UUID, sent as the form field "client_request_id"
    std::string username;         // whose write it is
    std::string operation;        // the API path: "order/send_pesanan", "outlet/add", "Track/send"
    std::vector<platform::HttpFormField> fields;  // the form as composed, without client_request_id
    std::string summary;                          // one line for lists: "Toko Maju - 2 produk"
    OutboxState state = OutboxState::Pending;
    int attempts = 0;
    std::string lastError;    // the last failure in the user's words; "" before the first failure
    int64_t createdAt = 0;    // unix seconds on the device's clock when the user confirmed it
    int64_t firstSentAt = 0;  // unix seconds when it first went out; 0 while never sent

    // The value of the form field `name`; "" when there is none.
    const std::string& Field(const std::string& name) const;
};

}  // namespace korvane::main
