// The debug log file: readable by the user only whatever the umask or an older file's mode, never written
// through a link planted in its place, and, at the warning level a release run uses, free of the personal
// data that debug lines carry (checked on the real binary after a sign-in against the reference back-end).

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "robustness/AppRunFixture.h"

namespace robustness_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// sales1's phone number and street, which the sign-in answer carries.
constexpr const char* kPhone = "081234567801";
constexpr const char* kStreet = "Kebon Sirih";

// Every test gets a fresh directory of its own, while the log's open file and level belong to the
// whole process, so TearDown has to undo both.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "log-test-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, hence the writable string; dir is
        // assigned only once the directory exists.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // Closed before the directory goes, and the level is put back to Debug because one test
        // lowers the file's output to warnings and a later test in this process would inherit
        // that.
        engine::Log::CloseFile();
        engine::Log::SetFileLevel(engine::LogLevel::Debug);
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(LogFileTest, TheFileIsTheUsersAloneAndALinkInItsPlaceIsRefused) {
    // With no umask bits set, the mode found afterwards is the one the log itself asked for. The
    // umask is process-wide, so it is restored before the ASSERT, which would leave the test early
    // on failure.
    mode_t saved = ::umask(0);
    bool opened = engine::Log::OpenFile((dir / "new.log").string());
    ::umask(saved);
    ASSERT_TRUE(opened);
    EXPECT_EQ(ModeOf(dir / "new.log"), 0600u) << "even with an open umask";

    std::ofstream(dir / "old.log") << "earlier\n";
    // Set explicitly, since the mode the stream created the file with depends on the umask of the
    // run.
    fs::permissions(dir / "old.log", fs::perms(0644));
    ASSERT_TRUE(engine::Log::OpenFile((dir / "old.log").string()));
    EXPECT_EQ(ModeOf(dir / "old.log"), 0600u) << "an older, readable file is closed up";
    engine::Log::Warning("appended");
    // The earlier line must survive, so opening appends rather than truncates. The file is read
    // while still open for logging, so a line has to be there once Warning returns.
    EXPECT_EQ(Contents(dir / "old.log"), "earlier\nWarning: appended\n");

    std::ofstream(dir / "elsewhere") << "";
    fs::create_symlink(dir / "elsewhere", dir / "linked.log");
    EXPECT_FALSE(engine::Log::OpenFile((dir / "linked.log").string()));
    engine::Log::Warning("not through the link");
    EXPECT_EQ(Contents(dir / "elsewhere"), "");
}

TEST_F(LogFileTest, LinesBelowTheFileLevelStayInTheRingOnly) {
    ASSERT_TRUE(engine::Log::OpenFile((dir / "debug.log").string()));
    engine::Log::SetFileLevel(engine::LogLevel::Warning);
    engine::Log::ClearRecent();
    engine::Log::Debug(std::string("answer with ") + kPhone);
    engine::Log::Warning("a warning");
    engine::Log::Error("an error");
    EXPECT_EQ(Contents(dir / "debug.log"), "Warning: a warning\nError: an error\n");
    EXPECT_TRUE(engine::Log::Contains(kPhone)) << "the ring still has it for the automation";
}

using ReleaseLogTest = AppRunFixture;

TEST_F(ReleaseLogTest, AtTheWarningLevelTheSignInAnswerNeverReachesTheFile) {
    StartAutomation({"--config", server.clientConfigFile(), "--log-level", "warning"});
    ASSERT_TRUE(SignIn("sales1", "demo1234"));
    Json lines = Command({{"cmd", "log"}, {"count", 1000}});
    // Guards the searches below against passing for nothing: the number was logged, so its absence
    // from the file is the level's doing. The ring lives in the child's memory and has to be asked
    // for before quit.
    EXPECT_NE(lines.dump().find(kPhone), std::string::npos) << "the answer was logged at debug level";
    Command({{"cmd", "quit"}});
    EXPECT_EQ(child->WaitForExit(10s), 0);

    fs::path log = dir / "data" / "debug.log";
    ASSERT_TRUE(fs::exists(log));
    EXPECT_EQ(ModeOf(log), 0600u);
    EXPECT_EQ(ModeOf(dir / "data"), 0700u);
    std::string text = Contents(log);
    EXPECT_EQ(text.find(kPhone), std::string::npos) << text;
    EXPECT_EQ(text.find(kStreet), std::string::npos) << text;
    EXPECT_EQ(text.find("sales1"), std::string::npos) << text;
}

TEST_F(ReleaseLogTest, AnUnknownLevelIsABadSetting) {
    Start({"--headless", "--data-dir", (dir / "data").string(), "--log-level", "verbose"});
    // Exit code 2 marks the refused setting, and stderr must name both the setting and the
    // rejected value.
    EXPECT_EQ(child->WaitForExit(10s), 2);
    EXPECT_NE(Contents(dir / "stderr.txt").find("log_level 'verbose'"), std::string::npos)
        << Contents(dir / "stderr.txt");
}

}  // namespace
}  // namespace robustness_test
