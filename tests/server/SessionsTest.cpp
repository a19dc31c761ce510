// The session store's lifetime rules, with the clock given: valid for 30 days, revoked by sign-out,
// expired ones cleared.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "Migrations.h"
#include "Sessions.h"

namespace backend {
namespace {

namespace fs = std::filesystem;

// Gives each test a migrated database in a temporary directory of its own, so row counts start
// from zero.
class SessionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sessions-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern then holds
        // the real path.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        auto opened = Database::Open(dir_ + "/server.db");
        ASSERT_TRUE(opened) << opened.error();
        database_ = std::move(opened.value());
        Migrations::Apply(database_->Lock());
    }
    void TearDown() override {
        // The database is released before its directory is removed.
        database_.reset();
        fs::remove_all(dir_);
    }

    // Returns -1 when there is no row, so a failed query cannot pass for an empty table.
    int64_t Stored() {
        auto row = database_->Lock().Prepare("SELECT count(*) FROM user_session");
        return row.Step() ? row.Integer(0) : -1;
    }

    std::string dir_;
    std::unique_ptr<Database> database_;
};

TEST_F(SessionsTest, ATokenIsValidForThirtyDaysUntilRevoked) {
    constexpr int64_t kStart = 1'700'000'000;
    std::string token = Sessions::Issue(database_->Lock(), "sales1", kStart);
    struct Case {
        std::string token;
        int64_t at;
        std::optional<std::string> user;
    };
    std::string altered = token;
    // Swaps one character for another hexadecimal digit, so the altered token keeps a valid form
    // and differs in a single place.
    altered[10] = altered[10] == 'a' ? 'b' : 'a';
    // The end is exclusive. With 30 days, or 2,592,000 seconds, the token still works at
    // 1,702,591,999 and no longer at 1,702,592,000.
    const Case cases[] = {
        {token, kStart, "sales1"},
        {token, kStart + Sessions::kLifetimeSeconds - 1, "sales1"},
        {token, kStart + Sessions::kLifetimeSeconds, std::nullopt},
        {altered, kStart, std::nullopt},
        {token.substr(0, 63), kStart, std::nullopt},
        {"", kStart, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Sessions::UserOf(database_->Lock(), c.token, c.at), c.user) << c.at;

    EXPECT_TRUE(Sessions::Revoke(database_->Lock(), token));
    EXPECT_EQ(Sessions::UserOf(database_->Lock(), token, kStart), std::nullopt);
    EXPECT_FALSE(Sessions::Revoke(database_->Lock(), token));
}

TEST_F(SessionsTest, ExpiredSessionsAreClearedByTheNextSignIn) {
    Sessions::Issue(database_->Lock(), "sales1", 1000);
    Sessions::Issue(database_->Lock(), "sales2", 2000);
    ASSERT_EQ(Stored(), 2);
    // At this moment the session issued at 1000 reaches its end, while the one from 2000 has 1000
    // seconds left. The count stays 2: one row removed, one added.
    std::string fresh = Sessions::Issue(database_->Lock(), "sales1", 1000 + Sessions::kLifetimeSeconds);
    EXPECT_EQ(Stored(), 2);  // the first went, the second is still valid
    EXPECT_EQ(Sessions::UserOf(database_->Lock(), fresh, 1000 + Sessions::kLifetimeSeconds), "sales1");
}

}  // namespace
}  // namespace backend
