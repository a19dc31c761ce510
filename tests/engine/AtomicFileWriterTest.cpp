// A file written in pieces shows up whole on Commit or not at all.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/AtomicFile.h"
#include "engine/AtomicFileWriter.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicFileWriter;

// Each test works in a directory of its own, named after the process id and the test, and starts
// with a target that already holds "old". That known text tells an untouched target from a
// replaced one.
class AtomicFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("atomic-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "file.r").string();
        ASSERT_TRUE(engine::WriteFileAtomically(path, "old").ok());
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Contents() const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts every entry of the directory, so a temporary file next to the target shows up as a
    // second one. The empty braces are the end iterator.
    size_t Files() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }

    fs::path dir;
    std::string path;
};

TEST_F(AtomicFileWriterTest, PiecesShowUpWholeOnCommitOnly) {
    auto writer = AtomicFileWriter::Open(path);
    ASSERT_TRUE(writer.ok()) << writer.error();
    // Past one hand-over to the disk, so that it happens in the middle of the file.
    const std::string piece(AtomicFileWriter::kWritebackStep / 3 + 1, 'x');
    // A piece is one byte more than a third of the step, rounded down, so the third append passes
    // the step and the fourth still follows it.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(writer.value().Append(piece).ok());
    EXPECT_EQ(Contents(), "old") << "nothing shows before Commit";
    ASSERT_TRUE(writer.value().Commit().ok());
    EXPECT_EQ(Contents().size(), 4 * piece.size());
    // The mask drops the set-id and sticky bits. What remains must be owner read and write alone.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Files(), 1u);
    EXPECT_FALSE(writer.value().Append("more").ok()) << "a committed writer takes nothing more";
    EXPECT_FALSE(writer.value().Commit().ok());
}

TEST_F(AtomicFileWriterTest, AWriterDroppedOrMovedFromLeavesTheOldFile) {
    {
        auto writer = AtomicFileWriter::Open(path);
        ASSERT_TRUE(writer.ok());
        ASSERT_TRUE(writer.value().Append("new").ok());
        // At the end of the scope `moved` is destroyed first and the emptied `writer` after it.
        // Neither was committed, so the target must keep its text.
        AtomicFileWriter moved(std::move(writer.value()));
        EXPECT_EQ(Files(), 2u) << "the temporary file is there while writing";
    }
    EXPECT_EQ(Contents(), "old");
    EXPECT_EQ(Files(), 1u) << "the temporary file went with the writer";

    // Open does not create missing folders; it fails at once instead of at the first Append.
    auto missing = AtomicFileWriter::Open((dir / "no such folder" / "file.r").string());
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("Cannot create a temporary file for"), std::string::npos);
}

}  // namespace
