// Readers run beside the writer: a read neither waits for an open write transaction nor sees its rows
// before they are committed, and sees them right after.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <future>

#include "Database.h"

namespace backend {
namespace {

namespace fs = std::filesystem;

int64_t Count(const Database::Session& session) {
    auto row = session.Prepare("SELECT count(*) FROM item");
    return row.Step() ? row.Integer(0) : -1;
}

TEST(DatabaseTest, ReadersRunBesideAnOpenWriteAndSeeOnlyCommittedRows) {
    std::string pattern = (fs::temp_directory_path() / "database-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    auto database = Database::Open(pattern + "/server.db");
    ASSERT_TRUE(database) << database.error();
    Database& db = *database.value();
    db.Lock().Execute("CREATE TABLE item (name TEXT NOT NULL)");
    // Declared first so that a read stuck behind the writer is released before it is waited for.
    std::future<int64_t> read;
    bool readWhileWriting = false;
    {
        auto writer = db.Lock();
        Transaction transaction(writer);
        writer.Prepare("INSERT INTO item (name) VALUES (?)").Bind("pending").Run();
        // From another thread, as a request would: it must finish while the write is still open.
        read = std::async(std::launch::async, [&db] { return Count(db.Read()); });
        readWhileWriting = read.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        transaction.Commit();
    }
    ASSERT_TRUE(readWhileWriting);
    EXPECT_EQ(read.get(), 0);
    EXPECT_EQ(Count(db.Read()), 1);
    database.value().reset();
    fs::remove_all(pattern);
}

}  // namespace
}  // namespace backend
