// The schema of a database file written by an older server is brought up to date at start-up, without
// seeding it again or touching its data, also from before steps were recorded in a table; a file from a
// newer server is left as it is.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "Database.h"
#include "DemoData.h"
#include "Migrations.h"

namespace backend {
namespace {

namespace fs = std::filesystem;

class SchemaUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "schema-upgrade-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Opens the file, lets the start-up step run, then hands the database to `check`.
    template <class Check>
    void Start(Check check) {
        auto database = Database::Open(dir_ + "/server.db");
        ASSERT_TRUE(database) << database.error();
        DemoData::EnsureSeeded(database.value()->Lock());
        check(database.value()->Lock());
    }

    static int64_t Number(const Database::Session& session, const std::string& sql) {
        auto row = session.Prepare(sql);
        return row.Step() ? row.Integer(0) : -1;
    }
    static bool HasRequestTable(const Database::Session& session) {
        return Number(session, "SELECT count(*) FROM sqlite_master WHERE name = 'client_request'") == 1;
    }

    std::string dir_;
};

TEST_F(SchemaUpgradeTest, OlderFileGetsTheNewTableAndKeepsItsData) {
    constexpr const char* kLastStep = "SELECT max(step) FROM schema_migration";
    Start([&](const Database::Session& session) {
        EXPECT_TRUE(HasRequestTable(session));
        EXPECT_EQ(Number(session, kLastStep), Migrations::Latest());
        // What a server before the request table left behind, which counted its steps in user_version, with
        // data changed by a demo.
        session.Execute(
            "DROP TABLE client_request; DROP TABLE schema_migration; PRAGMA user_version = 0; "
            "UPDATE depot_product SET stock = 7 WHERE depot_id = 1 AND kode_product = 'PRD-004'");
    });
    Start([&](const Database::Session& session) {
        EXPECT_TRUE(HasRequestTable(session));
        EXPECT_EQ(Number(session, kLastStep), Migrations::Latest());
        EXPECT_EQ(Number(session, "SELECT count(*) FROM schema_migration"), Migrations::Latest());
        EXPECT_EQ(Number(session,
                         "SELECT stock FROM depot_product WHERE depot_id = 1 AND kode_product = 'PRD-004'"),
                  7);
        EXPECT_EQ(Number(session, "SELECT count(*) FROM sales_order"), 3);  // not seeded a second time
        EXPECT_EQ(Number(session, "SELECT count(*) FROM app_user"), 5);
        session.Execute(
            "INSERT INTO client_request (request_id, operation, owner, answer, created_at) "
            "VALUES ('kept', 'Track/send', 'sales1', '{}', '2026-12-01 09:00:00')");
    });
    Start([&](const Database::Session& session) {
        // Up to date: the next start takes no step, so nothing stored is dropped.
        EXPECT_EQ(Number(session, "SELECT count(*) FROM client_request"), 1);
        session.Execute("INSERT INTO schema_migration (step) VALUES (99)");
    });
    Start([&](const Database::Session& session) {
        EXPECT_EQ(Number(session, kLastStep), 99);
        EXPECT_EQ(Number(session, "SELECT count(*) FROM client_request"), 1);
    });
}

}  // namespace
}  // namespace backend
