/*
 * Checks that stored preferences come back from disk with their values and types, and that bad
 * text, damaged files and failed writes lose as little as possible. Each test works on one file in
 * a temporary directory of its own. Reading back is done through a second Preferences object on
 * the same path, so the values must have passed through the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

using namespace engine;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time in separate
        // directories.
        dir = std::filesystem::temp_directory_path() /
              ("prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same name may have left, so the test starts
        // without a file.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = (dir / "prefs.json").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::string path;
};

TEST_F(PreferencesTest, ValuesSurviveARestartAndKeepTheirType) {
    {
        Preferences prefs(path);
        prefs.SetFloat("Quil.OnLoadProgress.Epoch", 12.5f);
        prefs.SetString("AppVersion", "1.2.3");
        prefs.Save();
    }
    Preferences again(path);
    EXPECT_EQ(again.GetFloat("Quil.OnLoadProgress.Epoch"), 12.5f);
    EXPECT_EQ(again.GetString("AppVersion"), "1.2.3");
    EXPECT_EQ(again.GetFloat("AppVersion", -1), -1) << "a text is not a float";
    EXPECT_EQ(again.GetString("Missing", "x"), "x");
    // The file must not be readable by other users of the machine.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
}

TEST_F(PreferencesTest, TextThatIsNotUtf8IsSavedWithTheBadBytesReplaced) {
    {
        Preferences prefs(path);
        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // A of "Ani" is one.
        prefs.SetString("LastOutlet",
                        "Toko \xff"
                        "Ani");
        prefs.SetFloat("Zoom", 2.0f);
    }  // saved on destruction
    Preferences again(path);
    // The single bad byte comes back as the three bytes of U+FFFD, with the text around it intact.
    EXPECT_EQ(again.GetString("LastOutlet"),
              "Toko \xEF\xBF\xBD"
              "Ani");
    EXPECT_EQ(again.GetFloat("Zoom"), 2.0f);
}

TEST_F(PreferencesTest, DamagedFileReadsAsEmptyWithAWarning) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Preferences opens the file.
    std::ofstream(path) << "{not json";
    Preferences prefs(path);
    EXPECT_FALSE(prefs.HasKey("anything"));
    EXPECT_TRUE(Log::Contains("Preferences file is damaged"));
}

TEST_F(PreferencesTest, NumbersAFloatCannotHoldAreDroppedAndTheRestKept) {
    // A float reaches about 3.4028e38, so 1e39 and -1e300 do not fit while -3.4e38 does. 16777217
    // is 2^24 + 1, which a float cannot hold exactly; it is kept, rounded to 16777216.
    std::ofstream(path) << R"({"big":1e39,"huge":-1e300,"edge":-3.4e38,"whole":16777217,"text":"t"})";
    Preferences prefs(path);
    EXPECT_FALSE(prefs.HasKey("big"));
    EXPECT_FALSE(prefs.HasKey("huge"));
    EXPECT_EQ(prefs.GetFloat("edge"), -3.4e38f);
    EXPECT_EQ(prefs.GetFloat("whole"), 16777216.0f);
    EXPECT_EQ(prefs.GetString("text"), "t");
}

TEST_F(PreferencesTest, FailedAtomicWriteKeepsTheOldFile) {
    ASSERT_TRUE(WriteFileAtomically(path, "old").ok());
    auto missingDir = WriteFileAtomically((dir / "no-such-dir" / "f").string(), "new");
    EXPECT_FALSE(missingDir.ok());
    EXPECT_NE(missingDir.error().find("no-such-dir"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(path).value(), "old");
    // Without write permission on the directory no new file can be created in it, which makes the
    // write fail although the old file exists.
    std::filesystem::permissions(dir,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::geteuid() != 0) {  // root writes anyway
        EXPECT_FALSE(WriteFileAtomically(path, "new").ok());
        EXPECT_EQ(ReadWholeFile(path).value(), "old");
    }
    // Gives the permission back, since TearDown could not delete the directory's contents
    // otherwise.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    for (auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << "no temporary file left";
}

}  // namespace
