// Reading the area data set: quoted names, damaged rows skipped instead of served under the wrong parent,
// and files that cannot be used refused with a message.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "CsvTable.h"
#include "RegionalData.h"

namespace backend {
namespace {

namespace fs = std::filesystem;

// Gives each test a temporary directory of its own, which is removed afterwards, so tests can
// damage files without affecting one another.
class RegionalDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "regional-data-test-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, which is why it gets the string's
        // own writable buffer and the result is read from `pattern`.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Replaces any earlier content. The temporary stream is closed at the end of the statement, so
    // the text is on file before Load reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ + "/" + name) << text; }

    // Writes a data set that loads, with rows out of code order and four bad regencies among two
    // good ones.
    void WriteAll() {
        Write("provinces.csv", "code,name\n32,Jawa Barat\n31,DKI Jakarta\n");
        Write("regencies.csv",
              "code,province_code,name\n"
              "32.73,32,Kota Bandung\n"
              "32.04,32,Kabupaten Bandung\n"
              "33.01,33,Kabupaten Cilacap\n"   // its province is unknown
              "31.71,32,Kota Jakarta Pusat\n"  // code does not begin with the parent's
              "32.73,32,Kota Bandung Again\n"  // repeated code
              "32.05,32\n");                   // a field short
        Write("districts.csv", "code,regency_code,name\n32.73.02,32.73,Coblong\n");
        // Standard CSV quoting: the comma inside quotes belongs to the name, and a doubled quote
        // stands for one, so the second name reads Soka"an.
        Write("villages.csv",
              "code,district_code,name\n"
              "32.73.02.1001,32.73.02,\"Lebak Gede, Utara\"\n"
              "32.73.02.1002,32.73.02,\"Soka\"\"an\"\n");
    }

    std::string dir_;
};

TEST_F(RegionalDataTest, ListsChildrenInCodeOrderAndSkipsDamagedRows) {
    WriteAll();
    auto data = RegionalData::Load(dir_);
    ASSERT_TRUE(data) << data.error();
    const RegionalData& d = data.value();
    auto ids = [](const std::vector<RegionalEntry>& list) {
        std::vector<std::string> out;
        for (auto& e : list) out.push_back(e.id + " " + e.name);
        return out;
    };
    // Provinces have no parent, so the argument makes no difference at this level.
    EXPECT_EQ(ids(d.Children(RegionLevel::Province, "ignored")),
              (std::vector<std::string>{"31 DKI Jakarta", "32 Jawa Barat"}));
    // The first row of a repeated code wins: 32.73 keeps the name "Kota Bandung".
    EXPECT_EQ(ids(d.Children(RegionLevel::Regency, "32")),
              (std::vector<std::string>{"32.04 Kabupaten Bandung", "32.73 Kota Bandung"}));
    // 31.71 names 32 as its parent but begins with 31. It is listed under neither, since either
    // choice could be wrong.
    EXPECT_TRUE(d.Children(RegionLevel::Regency, "31").empty());
    EXPECT_TRUE(d.Children(RegionLevel::Regency, "33").empty());
    EXPECT_EQ(ids(d.Children(RegionLevel::Village, "32.73.02")),
              (std::vector<std::string>{"32.73.02.1001 Lebak Gede, Utara", "32.73.02.1002 Soka\"an"}));
    // One each for the unknown province, the code that does not match its parent, the repeated
    // code and the short row.
    EXPECT_EQ(d.skippedRows(), 4u);
    EXPECT_EQ(d.Summary(), "2 provinces, 2 regencies, 1 districts, 2 villages (4 damaged rows skipped)");
}

TEST_F(RegionalDataTest, RefusesADirectoryItCannotUse) {
    struct Case {
        std::string what;
        std::function<void()> damage;
        std::string message;
    };
    // Each case holds a function that damages one file, and the part of the message that must tell
    // what is wrong.
    const Case cases[] = {
        {"a missing file", [&] { fs::remove(dir_ + "/villages.csv"); }, "villages.csv"},
        {"a header without the parent", [&] { Write("districts.csv", "code,name\n32.73.02,Coblong\n"); },
         "regency_code"},
        {"an unterminated quote", [&] { Write("provinces.csv", "code,name\n32,\"Jawa Barat\n"); },
         "malformed"},
        {"no provinces", [&] { Write("provinces.csv", "code,name\n"); }, "no provinces"},
    };
    for (const Case& c : cases) {
        // Restores the full set first, so the damage of one case does not reach the next.
        WriteAll();
        c.damage();
        auto data = RegionalData::Load(dir_);
        ASSERT_FALSE(data) << c.what;
        EXPECT_NE(data.error().find(c.message), std::string::npos) << c.what << ": " << data.error();
    }
}

}  // namespace
}  // namespace backend
