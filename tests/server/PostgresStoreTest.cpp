// Statements are written with "?" for both stores; PostgreSQL numbers its parameters, and a "?" that is
// part of a literal or a name must stay as it is.

#include <gtest/gtest.h>

#include "PostgresStore.h"

namespace backend {
namespace {

TEST(PostgresStoreTest, NumbersOnlyTheParameters) {
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT 1", "SELECT 1"},
        {"SELECT a FROM t WHERE b = ? AND c = ?", "SELECT a FROM t WHERE b = $1 AND c = $2"},
        {"SELECT '?', \"what?\" FROM t WHERE b = ?", "SELECT '?', \"what?\" FROM t WHERE b = $1"},
        {"SELECT 'it''s ?' WHERE x = ?", "SELECT 'it''s ?' WHERE x = $1"},
    };
    for (const auto& [sql, numbered] : cases)
        EXPECT_EQ(PostgresStore::NumberedParameters(sql), numbered) << sql;
}

}  // namespace
}  // namespace backend
