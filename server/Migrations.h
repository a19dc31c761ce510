#pragma once
// The schema as numbered steps. A database records every step it has taken in schema_migration, and a fresh
// one takes them all, so every database reaches its tables the same way. Append steps, never edit one that
// has shipped.

#include "Database.h"

namespace backend {

class Migrations {
public:
    // Takes the steps the database has not taken yet; call it inside a write transaction. True when the
    // database had no schema at all, so that the caller can seed it in the same transaction. A database
    // that has taken steps this server does not know (a newer server's) is left as it is.
    static bool Apply(const Database::Session& session);
    static int Latest();
};

}  // namespace backend
