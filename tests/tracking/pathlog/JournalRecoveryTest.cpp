// Closing recordings left open: a recording killed mid-way reaches the outbox whole at the next start and
// only once, however often the app starts again or wherever between queueing and removing a kill came; an
// empty, foreign or damaged journal is handled without an upload; the user is told on the first screen.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <pugixml.hpp>

#include "account/DataSecure.h"
#include "fixtures/OutboxFixture.h"
#include "fixtures/PopupDriver.h"
#include "tracking/pathlog/JournalRecovery.h"
#include "tracking/pathlog/MapsLogsPath.h"
#include "tracking/pathlog/RecordingJournal.h"

namespace korvane::main {
namespace {

using Outcome = JournalRecovery::Outcome;

constexpr const char* kStart = "2027-01-03 06:00:00";

// Records through a real MapsLogsPath, leaves its journal behind in one of several ways, then runs
// JournalRecovery and looks at the entries of the outbox. The journal file is the only link
// between the two halves, so what recovery uploads must come from that file.
class JournalRecoveryTest : public outbox_test::OutboxFixture {
protected:
    void SetUp() override {
        OutboxFixture::SetUp();
        logger = &engine::GameObject::Create("Logger").AddComponent<MapsLogsPath>();
    }

    // Starts a recording of order ORD-7 the way sharing does, and records `count` positions.
    void Record(int count) {
        // Init with true arms the recording, and the journal is opened before the first point so
        // that it holds all of them. With a count of 0 the journal exists but has no point.
        logger->Init("Domity", true);
        logger->OpenJournal("ORD-7", kUser, kStart);
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(logger->AddGeoLocation("Record " + std::to_string(i + 1), Position(i), "sales").ok());
    }
    // Steps of a third and a seventh of 1e-5 give coordinates whose decimals do not end, such as
    // 106.80000333... for i = 1, so rounding in the track file shows up in the comparison.
    static platform::GeoPoint Position(int i) { return {106.8 + i * 1e-5 / 3, -6.2 - i * 1e-5 / 7}; }

    // Filters by kind, so entries of other kinds in the outbox do not disturb the counts the tests
    // check.
    std::vector<OutboxEntry> Tracks() {
        std::vector<OutboxEntry> tracks;
        for (OutboxEntry& entry : outbox->Entries())
            if (entry.kind == OutboxKind::Track) tracks.push_back(std::move(entry));
        return tracks;
    }
    // The waypoints of the GPX an entry uploads.
    static std::vector<platform::GeoPoint> Uploaded(const OutboxEntry& entry) {
        // The log field is Base64 of the GPX text. If it cannot be decoded or parsed, the
        // expectation or the empty result makes the caller's size check fail.
        auto xml = quil::data::DataSecure::Decode(entry.Field("log"));
        EXPECT_TRUE(xml.ok());
        std::vector<platform::GeoPoint> points;
        pugi::xml_document document;
        if (!xml || !document.load_string(xml.value().c_str())) return points;
        int number = 0;
        for (pugi::xml_node wpt : document.child("gpx").children("wpt")) {
            // The number goes up before it is compared, so the first waypoint must be Record 1. A
            // lost, repeated or swapped point breaks the sequence.
            EXPECT_EQ(std::string(wpt.child_value("desc")), "Record " + std::to_string(++number));
            points.push_back({wpt.attribute("lon").as_double(), wpt.attribute("lat").as_double()});
        }
        return points;
    }

    // Owned by its game object, not by the fixture: once a test destroys that object the pointer
    // must not be used again.
    MapsLogsPath* logger = nullptr;
};

TEST_F(JournalRecoveryTest, ARecordingKilledMidWayIsUploadedWholeOnceAtTheNextStart) {
    constexpr int kPoints = 250;
    // The child sends one byte through this pipe when all points are recorded. The parent waits
    // for it, so the kill cannot land in the middle of Record and change the expected count.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child holds its own copy of the test and must not run on into the parent's checks. It
    // waits in pause for the kill, and _exit ends it without the test program's normal exit steps.
    if (child == 0) {
        ::close(ready[0]);
        Record(kPoints);
        // Every point is flushed: the kill below is the app's death, not the disk's.
        engine->Tick(1.0 / 60);
        char done = 1;
        (void)!::write(ready[1], &done, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char done = 0;
    // The parent has closed its own write end, so if the child dies early this read returns 0 and
    // the test fails instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Confirms that the child was still waiting and died from the signal, not by leaving through
    // _exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(RecordingJournal::List().size(), 1u);

    // Returns how many recordings were queued. The parent's logger never recorded anything, so
    // order, user, start date and points can only have been read from the journal.
    EXPECT_EQ(JournalRecovery::RecoverAll(*outbox, kUser), 1u);
    std::vector<OutboxEntry> tracks = Tracks();
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0].operation, "Track/send");
    EXPECT_EQ(tracks[0].Field("id_order"), "ORD-7");
    EXPECT_EQ(tracks[0].Field("username"), kUser);
    EXPECT_EQ(tracks[0].Field("start_date"), kStart);
    std::vector<platform::GeoPoint> uploaded = Uploaded(tracks[0]);
    // Must stop the test on a mismatch, as the loop below indexes uploaded by the recorded count.
    ASSERT_EQ(uploaded.size(), static_cast<size_t>(kPoints));
    // The track file writes coordinates to 7 decimals (about a centimetre).
    for (int i = 0; i < kPoints; ++i) {
        // Half a unit of the seventh decimal is the largest error rounding can cause. For i = 1
        // the longitude 106.80000333... is written as 106.8000033, which is off by about 0.33e-7.
        EXPECT_NEAR(uploaded[i].lon, Position(i).lon, 0.5e-7) << i;
        EXPECT_NEAR(uploaded[i].lat, Position(i).lat, 0.5e-7) << i;
    }
    EXPECT_TRUE(RecordingJournal::List().empty());
    EXPECT_FALSE(engine::Log::Contains("106.8")) << "no position in the log";

    // A start after that has nothing more to send.
    EXPECT_EQ(JournalRecovery::RecoverAll(*outbox, kUser), 0u);
    EXPECT_EQ(Tracks().size(), 1u);
}

TEST_F(JournalRecoveryTest, AKillBetweenQueueingAndRemovingTheJournalDoesNotQueueItTwice) {
    Record(3);
    // Save writes the track but leaves a journal that has points in place; QueueUpload is what
    // removes it. A kill between the two therefore still leaves something to recover.
    ASSERT_TRUE(logger->Save(kStart).ok());
    std::vector<std::string> journals = RecordingJournal::List();
    ASSERT_EQ(journals.size(), 1u);
    // The journal's exact bytes are kept, because QueueUpload deletes the file and the test has to
    // put it back.
    std::string left = ReadRaw(journals[0]);
    ASSERT_TRUE(logger->QueueUpload(kUser, "ORD-7", kStart, "2027-01-03 06:30:00"));
    EXPECT_TRUE(RecordingJournal::List().empty());
    // As if the process had died just before the journal went.
    WriteRaw(journals[0], left);

    // The entry was queued by a stop with an end date of 06:30, which the journal does not hold,
    // and recovery must still know it as the same recording. It then removes the journal without
    // adding a second entry.
    EXPECT_EQ(JournalRecovery::Recover(journals[0], *outbox, kUser), Outcome::AlreadyQueued);
    EXPECT_EQ(Tracks().size(), 1u);
    EXPECT_EQ(Uploaded(Tracks()[0]).size(), 3u);
    EXPECT_TRUE(RecordingJournal::List().empty());
}

TEST_F(JournalRecoveryTest, EmptyForeignAndDamagedJournalsAreNotUploaded) {
    // Fields are separated by tabs. Order, user and start are enough for recovery to accept the
    // header; the longer header that OpenJournal writes is not required.
    const std::string head = "fieldsales-journal 1\torder=ORD-7\tuser=";
    struct Case {
        const char* name;
        std::string text;
        Outcome outcome;
        bool journalStays;
        const char* setAside;  // the file a damaged journal is moved to
    };
    // The torn point "1 106.8 -6" has no line end, so it is dropped rather than read as latitude
    // -6, and the journal counts as empty. Another user's journal has a sound point but is neither
    // sent nor deleted, while one without a header is moved aside under a new name with its text
    // unchanged.
    const Case cases[] = {
        {"no point", head + kUser + "\tstart=" + kStart + "\n", Outcome::Empty, false, nullptr},
        {"only a torn point", head + kUser + "\tstart=" + kStart + "\n1 106.8 -6", Outcome::Empty, false,
         nullptr},
        {"another user's", head + "sales2\tstart=" + kStart + "\n1 106.8 -6.2\n", Outcome::OtherUser, true,
         nullptr},
        {"no header", "1 106.8 -6.2\n", Outcome::Damaged, false, ".damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = RecordingJournal::Directory() + "left.journal";
        WriteRaw(path, c.text);
        EXPECT_EQ(JournalRecovery::Recover(path, *outbox, kUser), c.outcome);
        EXPECT_EQ(std::filesystem::exists(path), c.journalStays);
        if (c.setAside) {
            EXPECT_EQ(ReadRaw(path + c.setAside), c.text);
        }
        EXPECT_TRUE(Tracks().empty());
        // Clears the journal that the other user's case leaves in place. Where the file is already
        // gone, remove just returns false.
        std::filesystem::remove(path);
    }
}

TEST_F(JournalRecoveryTest, AStopRemovesItsJournalAndAnEmptyOneNeedsNoUpload) {
    // With no points there is nothing to queue, so Save itself must remove the journal. With the
    // two points recorded further down, removal waits for QueueUpload.
    Record(0);
    ASSERT_TRUE(logger->HasJournal());
    ASSERT_TRUE(logger->Save(kStart).ok());
    EXPECT_TRUE(RecordingJournal::List().empty());

    Record(2);
    ASSERT_TRUE(logger->Save(kStart).ok());
    ASSERT_TRUE(logger->QueueUpload(kUser, "ORD-7", kStart, "2027-01-03 06:30:00"));
    EXPECT_TRUE(RecordingJournal::List().empty());
    EXPECT_FALSE(logger->HasJournal());
    ASSERT_EQ(Tracks().size(), 1u);
    EXPECT_EQ(Tracks()[0].Field("end_date"), "2027-01-03 06:30:00");
}

TEST_F(JournalRecoveryTest, TheFirstSignedInScreenTellsTheUserOnce) {
    runner->gameObject().AddComponent<JournalRecovery>();
    Record(2);
    // Destroying the logger without a Save leaves the journal on disk, as a kill would, but within
    // one process. From here on logger must not be used.
    engine->Destroy(logger->gameObject());
    Frames();
    ASSERT_EQ(RecordingJournal::List().size(), 1u);

    ASSERT_TRUE(engine->scenes().LoadScene("MenuOrders"));
    Frames(30);
    quil::ui::PopupSnapshot shown = testing_support::ShownPopup();
    EXPECT_TRUE(shown.shown);
    EXPECT_EQ(shown.message, JournalRecovery::kNoticeText);
    EXPECT_EQ(shown.buttons, std::vector<std::string>{"Tutup"});
    EXPECT_EQ(Tracks().size(), 1u);
    ASSERT_TRUE(testing_support::PressPopupButton("Tutup"));
    Frames(30);

    // Loading the same scene again shows that the notice belongs to the recovered recording and
    // not to the screen: no popup and still one track.
    ASSERT_TRUE(engine->scenes().LoadScene("MenuOrders"));
    Frames(30);
    EXPECT_FALSE(testing_support::ShownPopup().shown);
    EXPECT_EQ(Tracks().size(), 1u);
}

// Rebuild must take each time from the journal's milliseconds since 1970 and not from the clock at
// recovery. The second point is 90000 ms after the first, which gives 07:21:30 after 07:20:00.
TEST(JournalRebuildTest, EachPointKeepsTheTimeItWasRecordedAt) {
    // 2024-03-05 07:20:00 and 07:21:30 UTC.
    std::vector<JournalPoint> points{{1709623200000, 106.8272, -6.1754}, {1709623290000, 106.829, -6.1755}};
    std::string xml = MapsLogsPath::Rebuild(points, "Track", "Domity")->Serialize();
    EXPECT_NE(xml.find("<time>2024-03-05T07:20:00Z</time>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<time>2024-03-05T07:21:30Z</time>"), std::string::npos) << xml;
}

}  // namespace
}  // namespace korvane::main
