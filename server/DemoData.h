#pragma once
// The schema and the demo data: users of every role (password "demo1234"), two depots with stock, market
// categories, outlets and a few orders. Seeding happens once, when the database has no schema yet, so data
// changed by a demo survives restarts. Tables added since then reach an existing database through numbered
// upgrade steps (PRAGMA user_version), which a fresh database takes too.

#include <string>

#include "Database.h"

namespace backend {

class DemoData {
public:
    static constexpr const char* kPassword = "demo1234";
    // Creates the tables and seeds them unless the database already has them, then takes the upgrade steps
    // the database has not taken yet.
    static void EnsureSeeded(const Database::Session& session);
    // Makes up orders of `sales` at its own outlets, an hour apart and older than the rest, until it has
    // `count`; the depots' stock is left alone. Returns how many were added.
    static int TopUpOrders(const Database::Session& session, const std::string& sales, int count);

private:
    static void Seed(const Database::Session& session);
    static void Upgrade(const Database::Session& session);
};

}  // namespace backend
