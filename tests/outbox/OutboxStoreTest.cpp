// The outbox database: what goes in comes back whole and in order across a reopen, delivered ids are
// remembered, a damaged file does not stop the app, and a full disk is an error, not a lost entry.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Log.h"
#include "fixtures/StorageFaults.h"
#include "fixtures/StoreFixture.h"
#include "outbox/OutboxStore.h"

namespace outbox_test {
namespace {

using namespace korvane::main;
namespace fs = std::filesystem;

// Works on the store directly, with no Outbox running, so an entry's state, times and request id
// are stored just as the test sets them.
class OutboxStoreTest : public account_test::StoreFixture {
protected:
    std::string Path() const { return dataDir + "/outbox.db"; }
    // Gives null after recording the failure, because a fatal assertion cannot be used in a
    // function that returns a value. Callers assert on the pointer before using it.
    std::unique_ptr<OutboxStore> Open() {
        auto store = OutboxStore::Open(Path());
        EXPECT_TRUE(store) << (store ? "" : store.error());
        return store ? std::move(store.value()) : nullptr;
    }

    static OutboxEntry Outlet(const std::string& user, const std::string& name) {
        OutboxEntry entry;
        entry.kind = OutboxKind::Outlet;
        entry.clientRequestId = "6f1c9a52-3b7e-4d21-9c8e-0a4b5c6d7e8f";
        entry.username = user;
        entry.operation = "outlet/add";
        // The length is given because the bytes contain zeros: built from the literal alone, the
        // string would end after four bytes. With the filler the photo is 70,011 bytes, so
        // truncation at a zero or at a 16-bit length would show.
        std::string photo("\xff\xd8\xff\xe0\0\0JFIF\0", 11);
        photo += std::string(70000, '\x7f');
        // The empty text field and the empty file differ only in the file name, and both must
        // survive: dropping fields without a value would change the form that is sent again.
        entry.fields = {{"nama_outlet", name},
                        {"no_telp", "0812"},
                        {"empty", ""},
                        {"foto_outlet", photo, "IMG_1.jpg", "image/jpeg"},
                        {"empty_file", "", "none.bin", ""}};
        entry.summary = name;
        entry.state = OutboxState::Uncertain;
        entry.attempts = 2;
        entry.lastError = "Koneksi terputus";
        entry.createdAt = 1767225600;
        entry.firstSentAt = 1767225601;
        return entry;
    }
    // The id is left out, as the store assigns it on Add and the entry passed in does not have it.
    static void ExpectSame(const OutboxEntry& a, const OutboxEntry& b) {
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.clientRequestId, b.clientRequestId);
        EXPECT_EQ(a.username, b.username);
        EXPECT_EQ(a.operation, b.operation);
        EXPECT_EQ(a.summary, b.summary);
        EXPECT_EQ(a.state, b.state);
        EXPECT_EQ(a.attempts, b.attempts);
        EXPECT_EQ(a.lastError, b.lastError);
        EXPECT_EQ(a.createdAt, b.createdAt);
        EXPECT_EQ(a.firstSentAt, b.firstSentAt);
        ASSERT_EQ(a.fields.size(), b.fields.size());
        for (size_t i = 0; i < a.fields.size(); ++i) {
            EXPECT_EQ(a.fields[i].name, b.fields[i].name) << i;
            // Compared inside EXPECT_TRUE so that a mismatch prints the field's name and not 70 KB
            // of binary.
            EXPECT_TRUE(a.fields[i].value == b.fields[i].value) << "field " << a.fields[i].name;
            EXPECT_EQ(a.fields[i].fileName, b.fields[i].fileName) << i;
            EXPECT_EQ(a.fields[i].contentType, b.fields[i].contentType) << i;
        }
    }
};

TEST_F(OutboxStoreTest, EveryFieldAndFilePartComesBackInOrderAfterAReopen) {
    OutboxEntry first = Outlet("sales1", "Toko Maju");
    OutboxEntry second = Outlet("sales1", "Warung Sari");
    second.kind = OutboxKind::Track;
    OutboxEntry other = Outlet("sales2", "Toko Lain");
    {
        // The block closes the store before the restart, so what is read afterwards comes from the
        // file. The other user's entry is added between the two, to show that ids rise across
        // users while List picks out one user's.
        auto store = Open();
        ASSERT_TRUE(store);
        auto a = store->Add(first);
        auto o = store->Add(other);
        auto b = store->Add(second);
        ASSERT_TRUE(a && o && b);
        EXPECT_LT(a.value(), o.value());
        EXPECT_LT(o.value(), b.value());
    }
    Restart();
    auto store = Open();
    ASSERT_TRUE(store);
    auto listed = store->List("sales1");
    ASSERT_EQ(listed.size(), 2u) << "only the user's own";
    EXPECT_LT(listed[0].id, listed[1].id);
    ExpectSame(listed[0], first);
    ExpectSame(listed[1], second);
    EXPECT_EQ(store->Count("sales1"), 2u);
    EXPECT_EQ(store->Count("sales2"), 1u);
    auto one = store->Get(listed[1].id);
    ASSERT_TRUE(one);
    ExpectSame(*one, second);
    EXPECT_EQ(one->Field("no_telp"), "0812");
    EXPECT_EQ(one->Field("absent"), "");

    // Starts from a listed entry because Update needs the id the store assigned.
    OutboxEntry changed = listed[0];
    changed.state = OutboxState::Refused;
    changed.attempts = 3;
    changed.lastError = "Nomor telpon sudah terdaftar";
    changed.firstSentAt = 1767229999;
    ASSERT_TRUE(store->Update(changed));
    // Closed explicitly first: in a plain assignment the new store would be opened while the old
    // one still held the file.
    store.reset();
    store = Open();
    ExpectSame(*store->Get(changed.id), changed);
}

TEST_F(OutboxStoreTest, ADeliveredIdIsRememberedPerKindAndIdsAreNeverReused) {
    auto store = Open();
    ASSERT_TRUE(store);
    // A failed Add becomes 0, and the checks that follow on the entry then fail instead of reading
    // a missing value.
    int64_t order = store->Add(Outlet("sales1", "A")).value_or(0);
    int64_t discarded = store->Add(Outlet("sales1", "B")).value_or(0);
    // Removing with a remote id means delivered and records that id under the entry's kind.
    // Removing without one, as on the next line, is a discard and records nothing.
    ASSERT_TRUE(store->Remove(order, "OUT-31"));
    ASSERT_TRUE(store->Remove(discarded));
    EXPECT_FALSE(store->Get(order));
    EXPECT_EQ(store->Count("sales1"), 0u);
    store.reset();
    store = Open();
    EXPECT_TRUE(store->WasDelivered(OutboxKind::Outlet, "OUT-31"));
    EXPECT_FALSE(store->WasDelivered(OutboxKind::Order, "OUT-31")) << "ids are per kind";
    EXPECT_FALSE(store->WasDelivered(OutboxKind::Outlet, "OUT-32"));
    // No entry is left at this point, so an id worked out from the stored rows would start over.
    // The order of sending follows the ids, hence they must keep rising even after a removal and a
    // reopen.
    int64_t next = store->Add(Outlet("sales1", "C")).value_or(0);
    EXPECT_GT(next, discarded) << "a new entry never takes the place of an older one in the order";

    OutboxEntry refused = Outlet("sales1", "D");
    refused.state = OutboxState::Refused;
    int64_t older = store->Add(refused).value_or(0);
    int64_t newer = store->Add(Outlet("sales1", "E")).value_or(0);
    // With `next` gone, the refused entry has the lowest id. FirstWaiting must still pass over it
    // and give the newer one, or a single refusal would block what was queued behind it.
    ASSERT_TRUE(store->Remove(next));
    EXPECT_EQ(store->FirstWaiting("sales1"), newer) << "a refused entry waits for the user, not in line";
    EXPECT_GT(newer, older);
    EXPECT_EQ(store->FirstWaiting("sales2"), std::nullopt);
}

TEST_F(OutboxStoreTest, ADamagedFileIsSetAsideAndANewOneStarted) {
    const std::string garbage =
        "this is not a database, just bytes left by something else" + std::string(5000, 'x');
    WriteRaw(Path(), garbage);
    // Emptied first, so that the message found below comes from this opening.
    engine::Log::ClearRecent();
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Count("sales1"), 0u);
    EXPECT_TRUE(store->Add(Outlet("sales1", "Toko Maju")));
    EXPECT_TRUE(engine::Log::Contains("damaged"));
    std::vector<std::string> aside;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the name after the dash is left open.
    for (auto& file : fs::directory_iterator(dataDir))
        if (file.path().filename().string().rfind("outbox.db.damaged-", 0) == 0) aside.push_back(file.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadRaw(aside[0]), garbage) << "kept as it was, for a later look";
}

TEST_F(OutboxStoreTest, AFullDiskIsAnErrorAndWhatWasStoredStays) {
    auto store = Open();
    ASSERT_TRUE(store);
    int64_t kept = store->Add(Outlet("sales1", "Toko Maju")).value_or(0);
    ASSERT_GT(kept, 0);
    {
        // The limit holds only inside this block. One entry's photo alone is 70,011 bytes, far
        // above 4096, so the Add cannot fit. Reading still works, as the Get below shows, but even
        // a small Update fails.
        robustness_test::ScopedFileSizeLimit full(4096);
        if (!full.ok()) GTEST_SKIP() << "the file size limit cannot be set here";
        auto added = store->Add(Outlet("sales1", "Warung Sari"));
        EXPECT_FALSE(added);
        OutboxEntry changed = *store->Get(kept);
        changed.attempts = 9;
        EXPECT_FALSE(store->Update(changed));
    }
    ASSERT_EQ(store->Count("sales1"), 1u) << "no half-stored entry";
    // Still the 2 the entry was built with and not the 9 of the failed Update, so a failed write
    // leaves the old row whole.
    EXPECT_EQ(store->Get(kept)->attempts, 2);
    EXPECT_TRUE(store->Add(Outlet("sales1", "Warung Sari"))) << "works again once there is room";
    store.reset();
    // Counts again through a new connection: the kept entry and the one added after the limit was
    // lifted, with nothing from the failed Add.
    store = Open();
    EXPECT_EQ(store->Count("sales1"), 2u);
}

}  // namespace
}  // namespace outbox_test
