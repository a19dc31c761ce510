// The recording journal on disk: what is written reads back exactly, and what a crash or a damaged disk
// leaves is read as far as it is sound.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "fixtures/CrashPoint.h"
#include "fixtures/StoreFixture.h"
#include "tracking/pathlog/RecordingJournal.h"

namespace korvane::main {
namespace {

// Writes journals through RecordingJournal, or puts bytes in place of one, and checks what Read
// makes of them. The rule throughout is that a line counts only if it is complete and valid: a bad
// line is skipped and counted, an unfinished last line is dropped and reported as torn, and a bad
// header makes the whole read fail.
class RecordingJournalTest : public account_test::StoreFixture {
protected:
    // The order holds a tab, which is also the separator between header fields, so it comes back
    // unchanged only if the writer and the reader treat it alike.
    const JournalHeader header{"ORD-9\tx", "sales1", "2027-01-03 06:00:00", "0123abcd-ffff", "sales"};
    // Gets the header's bytes from a real journal, so the tests do not have to repeat the format
    // by hand. The file is deleted again and leaves nothing in the journal directory.
    static std::string HeaderLine(const JournalHeader& header) {
        auto journal = RecordingJournal::Open(header);
        EXPECT_TRUE(journal) << (journal ? "" : journal.error());
        if (!journal) return "";
        std::string path = journal.value()->path();
        // Destroys the journal object, and so ends its hold on the file, before the text is read
        // and the file removed.
        journal.value().reset();
        std::string text = ReadRaw(path);
        std::filesystem::remove(path);
        return text;
    }
};

TEST_F(RecordingJournalTest, PointsReadBackAsTheSameDoublesInTheShortestText) {
    // Chosen for what could go wrong in text: a widened float with many digits, the outermost
    // valid position -180, 90, the sum 0.1 + 0.2 that needs 17 digits, and the smallest double
    // above zero.
    const std::vector<JournalPoint> points = {
        {1767420000000, 106.8, -6.2},
        // A float the location service reports, widened: every digit of the double is kept.
        {1767420001000, static_cast<double>(106.827103f), static_cast<double>(-6.17511f)},
        {1767420002000, -180, 90},
        {1767420003000, 0.1 + 0.2, std::numeric_limits<double>::denorm_min()},
    };
    auto opened = RecordingJournal::Open(header);
    ASSERT_TRUE(opened) << opened.error();
    std::string path = opened.value()->path();
    for (const JournalPoint& point : points) ASSERT_TRUE(opened.value()->Append(point).ok());
    opened.value().reset();

    auto read = RecordingJournal::Read(path);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().header, header);
    EXPECT_EQ(read.value().points, points);
    EXPECT_EQ(read.value().skipped, 0u);
    EXPECT_FALSE(read.value().torn);
    // The shortest text that reads back as the same double: "106.8" without trailing zeros or
    // further digits.
    EXPECT_EQ(RecordingJournal::Line(points[0]), "1767420000000 106.8 -6.2");
    EXPECT_EQ(RecordingJournal::List(), std::vector<std::string>{path});
}

TEST_F(RecordingJournalTest, WhatACrashOrADamagedDiskLeavesIsReadAsFarAsItIsSound) {
    const std::string head = HeaderLine(header);
    ASSERT_FALSE(head.empty());
    struct Case {
        const char* name;
        std::string text;  // after the header
        std::vector<JournalPoint> points;
        size_t skipped;
        bool torn;
    };
    const Case cases[] = {
        {"whole", "1 106.8 -6.2\n2 106.9 -6.3\n", {{1, 106.8, -6.2}, {2, 106.9, -6.3}}, 0, false},
        // Cut mid-number: "-6." would read as -6, a wrong position.
        {"torn last line", "1 106.8 -6.2\n2 106.9 -6.", {{1, 106.8, -6.2}}, 0, true},
        {"torn after the number", "1 106.8 -6.2\n2 106.9 -6.3", {{1, 106.8, -6.2}}, 0, true},
        {"no point", "", {}, 0, false},
        {"garbage between points",
         "1 106.8 -6.2\n\x01\x02zz\n\n3 200 1\n4 1 2 3\n5 1  2\n6 nan 1\n7 1 2x\n8 106 -6\n",
         {{1, 106.8, -6.2}, {8, 106, -6}},
         7,
         false},
        {"zeroed blocks after a power cut",
         std::string("1 106.8 -6.2\n") + std::string(16, '\0') + "\n",
         {{1, 106.8, -6.2}},
         1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = RecordingJournal::Directory() + "case.journal";
        WriteRaw(path, head + c.text);
        auto read = RecordingJournal::Read(path);
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read.value().header, header);
        EXPECT_EQ(read.value().points, c.points);
        EXPECT_EQ(read.value().skipped, c.skipped);
        EXPECT_EQ(read.value().torn, c.torn);
    }
    // Each of these lacks a usable header: an empty file, a header line without its end, a foreign
    // first line, and one that names an order but no user. Sound points after a bad header do not
    // save the file.
    for (const std::string& bad : {std::string(""), std::string("fieldsales-journal 1\tuser=sales1"),
                                   std::string("something else\n1 106.8 -6.2\n"),
                                   std::string("fieldsales-journal 1\torder=ORD-1\n1 106.8 -6.2\n")}) {
        std::string path = RecordingJournal::Directory() + "bad.journal";
        WriteRaw(path, bad);
        EXPECT_FALSE(RecordingJournal::Read(path)) << bad;
    }
}

TEST_F(RecordingJournalTest, APowerCutAnywhereInTheLastLineDropsThatLineOnly) {
    auto opened = RecordingJournal::Open(header);
    ASSERT_TRUE(opened) << opened.error();
    std::string path = opened.value()->path();
    const std::vector<JournalPoint> points = {
        {1, 106.8, -6.2}, {2, 106.81, -6.21}, {3, 106.8123456789, -6.2}};
    for (const JournalPoint& point : points) ASSERT_TRUE(opened.value()->Append(point).ok());
    opened.value().reset();
    const std::string whole = ReadRaw(path);
    // The added 1 is the line end. "3 106.8123456789 -6.2" has 21 characters, so the loop makes 22
    // cuts. Cut 1 removes only the line end, and the point is dropped although its digits are all
    // there, because the reader cannot tell that none are missing. Cut 22 removes the whole line,
    // so nothing is torn.
    const size_t lastLine = RecordingJournal::Line(points.back()).size() + 1;
    for (size_t cut = 1; cut <= lastLine; ++cut) {
        SCOPED_TRACE(cut);
        WriteRaw(path, whole.substr(0, whole.size() - cut));
        auto read = RecordingJournal::Read(path);
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read.value().points, std::vector<JournalPoint>(points.begin(), points.end() - 1));
        // The whole last line gone leaves a journal that is simply shorter.
        EXPECT_EQ(read.value().torn, cut < lastLine);
        EXPECT_EQ(read.value().skipped, 0u);
    }
}

TEST_F(RecordingJournalTest, AppendingWritesEveryPointWithoutFlushingEachAndStopFlushes) {
    // Where the system does not let the test inject a crash it is skipped with the reason and does
    // not fail.
    if (auto why = account_test::WhyCrashesCannotBeInjected(); !why.empty()) GTEST_SKIP() << why;
    constexpr int kPoints = 200;
    auto opened = RecordingJournal::Open(header);
    ASSERT_TRUE(opened) << opened.error();
    std::string path = opened.value()->path();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The exit codes tell the parent what went wrong: 2 if the crash could not be armed, 3 if an
    // Append failed, 0 if even Flush reached no flush to the disk.
    if (child == 0) {
        // The first flush to the disk kills the child.
        if (!account_test::ArmCrash(account_test::CrashPoint::BeforeFlush)) ::_exit(2);
        for (int i = 0; i < kPoints; ++i)
            if (!opened.value()->Append({i, 106.8, -6.2})) ::_exit(3);
        (void)opened.value()->Flush();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    // The armed crash point kills with SIGSYS. Any other signal would mean that the child died of
    // something else.
    EXPECT_EQ(WTERMSIG(status), SIGSYS);
    auto read = RecordingJournal::Read(path);
    ASSERT_TRUE(read) << read.error();
    // All 200 points survive, so Append had handed each to the system and kept none in the memory
    // of the process. Had Append flushed to the disk itself, the child would have died before the
    // last of them.
    EXPECT_EQ(read.value().points.size(), static_cast<size_t>(kPoints));
}

}  // namespace
}  // namespace korvane::main
