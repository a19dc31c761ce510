#pragma once
// The schema and the demo data: users of every role (password "demo1234"), two depots with stock, market
// categories, outlets and a few orders. Seeding happens once, when the database has no schema yet, so data
// changed by a demo survives restarts. The schema itself is Migrations'.

#include <string>

#include "Database.h"

namespace backend {

class DemoData {
public:
    static constexpr const char* kPassword = "demo1234";
    // Takes the schema steps the database has not taken yet and seeds it when it had no schema.
    static void EnsureSeeded(const Database::Session& session);
    // Makes up orders of `sales` at its own outlets, an hour apart and older than the rest, until it has
    // `count`; the depots' stock is left alone. Returns how many were added.
    static int TopUpOrders(const Database::Session& session, const std::string& sales, int count);

private:
    static void Seed(const Database::Session& session);
};

}  // namespace backend
