#pragma once
// Sales orders: the list per sales user, and order creation, which checks the outlet, every product code
// against the depot that serves the outlet, the quantities and the stock, then lowers the stock and stores
// the order in one transaction, so that two orders can never sell the same pieces. An order sent again with
// the same client_request_id gets its first answer and sells nothing (ClientRequest).

#include "Database.h"
#include "Envelope.h"
#include "FormBody.h"

namespace backend {

class OrderOperations {
public:
    explicit OrderOperations(Database& database) : database_(database) {}

    Json List(const FormBody& form) const;
    Json Create(const FormBody& form) const;
    // The id_order of the order with `id`: "ORD-0042".
    static std::string OrderNumber(int64_t id);

private:
    Database& database_;
};

}  // namespace backend
