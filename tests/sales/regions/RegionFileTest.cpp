/*
 * Runs RegionFile against a real file in a temporary folder: merging received lines into it,
 * reading it back, and building and splitting single lines. A test starts with a path where
 * nothing exists yet, so earlier content has to be put there first, as raw text or by a first
 * merge. Merge results are compared with the bytes on disk instead of going through
 * RegionFile::Read, so line order, line ends and repeats all count.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "sales/regions/RegionFile.h"

using korvane::main::RegionFile;

namespace regions_test {
namespace {

class RegionFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // Tests within one process reuse the name, so TearDown has to empty it between them.
        dir = std::filesystem::temp_directory_path() / ("region-file-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "kota.csv").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Binary mode lets the carriage returns of the merge cases reach the disk unchanged. The
    // temporary stream closes at the end of the statement, so the text is complete before the next
    // call reads it.
    void WriteText(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string Text() const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // Tells a file left alone from one replaced by an equal copy, which comparing text cannot do.
    ino_t Inode() const {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_ino;
    }

    std::filesystem::path dir;
    std::string path;
};

TEST_F(RegionFileTest, MergeKeepsOneSortedCopyOfEveryLine) {
    struct Case {
        const char* name;
        std::optional<std::string> before;  // nullopt: no file
        RegionFile::Lines received;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"new file",
         std::nullopt,
         {"32.73,Kota Bandung,32", "32.01,Kabupaten Bogor,32"},
         "32.01,Kabupaten Bogor,32\n32.73,Kota Bandung,32\n"},
        {"beside another parent",
         "31.71,Jakarta Pusat,31\n",
         {"32.73,Kota Bandung,32"},
         "31.71,Jakarta Pusat,31\n32.73,Kota Bandung,32\n"},
        {"repeats in the answer and the file",
         "32.73,Kota Bandung,32\n",
         {"32.73,Kota Bandung,32", "32.01,Kabupaten Bogor,32", "32.01,Kabupaten Bogor,32"},
         "32.01,Kabupaten Bogor,32\n32.73,Kota Bandung,32\n"},
        {"an unsorted file with repeats is put in order", "b\na\nb\r\n\n", {"c"}, "a\nb\nc\n"},
        {"every carriage return before a line end is dropped", "a\r\r\nb\n", {"c"}, "a\nb\nc\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so the previous result must go or a "no file" case would start
        // with lines in it.
        std::filesystem::remove(path);
        if (c.before) WriteText(*c.before);
        ASSERT_TRUE(RegionFile::Merge(path, c.received).ok());
        EXPECT_EQ(Text(), c.after);
    }
}

TEST_F(RegionFileTest, AnAnswerAlreadyInTheFileLeavesItUntouched) {
    ASSERT_TRUE(RegionFile::Merge(path, {"32.73,Kota Bandung,32", "32.01,Kabupaten Bogor,32"}).ok());
    std::string text = Text();
    ino_t before = Inode();
    // The same two lines in the opposite order: since the file is kept sorted, the order of the
    // answer alone must not cause a write.
    ASSERT_TRUE(RegionFile::Merge(path, {"32.01,Kabupaten Bogor,32", "32.73,Kota Bandung,32"}).ok());
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(Inode(), before) << "the file was replaced although nothing changed";
}

TEST_F(RegionFileTest, LinesSplitAtTheirCommas) {
    EXPECT_EQ(RegionFile::LineOf("32.73", "Kota Bandung", "32"), "32.73,Kota Bandung,32");
    EXPECT_EQ(RegionFile::LineOf("32", "Jawa Barat", ""), "32,Jawa Barat");
    EXPECT_EQ(RegionFile::LineOf("", "Jawa Barat", ""), "");
    EXPECT_EQ(RegionFile::LineOf("32", "", ""), "");
    // A line break from the regional service would split the entry into two lines of the file.
    for (auto [id, name, parent] : {std::tuple{"32.73", "Kota\nBandung", "32"},
                                    {"32.73", "Kota Bandung\r", ""},
                                    {"32\n", "Jawa Barat", ""},
                                    {"32.73", "Kota Bandung", "3\r\n2"}})
        EXPECT_EQ(RegionFile::LineOf(id, name, parent), "") << name;

    // A name with a comma is cut there when read back, but its line still belongs to its parent.
    std::string line = RegionFile::LineOf("32.73", "Bandung, Kota", "32");
    // The line is "32.73,Bandung, Kota,32". The name ends at the second comma, while the parent is
    // what follows the last one.
    EXPECT_EQ(RegionFile::IdOf(line), "32.73");
    EXPECT_EQ(RegionFile::NameOf(line), "Bandung");
    EXPECT_TRUE(RegionFile::BelongsTo(line, "32"));
    // The parent is compared whole, so "3" does not match "32".
    EXPECT_FALSE(RegionFile::BelongsTo(line, "3"));
    // With a single comma there is no parent, and the name must not be taken for one.
    EXPECT_FALSE(RegionFile::BelongsTo("32,Jawa Barat", "Jawa Barat"));
}

TEST_F(RegionFileTest, ALineTheFileCannotGiveBackIsRefusedWithoutWriting) {
    WriteText("32,Jawa Barat\n");
    // In the first set a good line comes before the bad one, so the unchanged text also shows that
    // no part of a refused set is written.
    for (const RegionFile::Lines& received :
         {RegionFile::Lines{"33,Jawa Tengah", "32.73,Kota\nBandung,32"}, {"33,Jawa Tengah\r"}, {""}}) {
        EXPECT_FALSE(RegionFile::Merge(path, received).ok());
        EXPECT_EQ(Text(), "32,Jawa Barat\n");
    }
}

TEST_F(RegionFileTest, AMissingOrUnreadableFileReadsAsNoLines) {
    EXPECT_TRUE(RegionFile::Read(path).empty());
    std::filesystem::create_directories(path);  // a folder where the file should be
    EXPECT_TRUE(RegionFile::Read(path).empty());
    EXPECT_FALSE(RegionFile::Merge(path, {"32,Jawa Barat"}).ok());
}

}  // namespace
}  // namespace regions_test
