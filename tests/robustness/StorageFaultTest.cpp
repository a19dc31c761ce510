// Saves that meet a full disk or a read-only data directory: the local store, the preferences and a
// recorded track. Each save fails with a log line, leaves no temporary file behind, and the value stored
// before reads back whole; once the fault is gone the same save goes through.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/LocalStorage.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "fixtures/StorageFaults.h"
#include "fixtures/StoreFixture.h"
#include "tracking/pathlog/MapsLogsPath.h"
#include "tracking/pathlog/TrackFile.h"

namespace robustness_test {
namespace {

namespace fs = std::filesystem;
using korvane::main::MapsLogsPath;
using korvane::main::TrackFile;
using quil::LocalStorage;

// Larger than any file the fault lets grow, smaller than anything interesting the saves write.
constexpr rlim_t kFullDiskBytes = 64;

enum class Fault { FullDisk, ReadOnly };

// One kind of save: where its file lies, how to write the earlier and the new value, how to read it back.
struct Save {
    std::string name;
    // Called only after writeOld has run, and its result is the directory made read-only for the
    // ReadOnly fault.
    std::function<std::string()> directory;
    std::function<void()> writeOld;
    std::function<bool()> writeNew;  // false when the save reported failure
    std::function<std::string()> read;
    // What read returns after writeOld, not always the text that was written: for the track it is
    // the count "1 waypoints".
    std::string oldValue;
    std::string newValue;
    std::string logged;  // what the failure's log line says
};

class StorageFaultTest : public account_test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        MapsLogsPath::Configure({"support@lumbra.example", "https://lumbra.example/domity"});
        logger = &engine::GameObject::Create("Screen").AddComponent<MapsLogsPath>();
        // The preferences file lies directly in dataDir, so making that directory read-only is
        // what hits its save.
        preferences = std::make_unique<engine::Preferences>(dataDir + "/preferences.json");
    }
    void TearDown() override {
        // Let go while the base fixture it was built on is still set up.
        preferences.reset();
        StoreFixture::TearDown();
    }

    // A track of `points` waypoints saved under "trip"; the file's text decoded, or the failure.
    bool SaveTrack(int points) {
        // Starts the track afresh on each call: a save of 40 points after one of 1 point has to
        // read back as 40 waypoints, not 41.
        logger->Init("Domity", true);
        for (int i = 0; i < points; ++i)
            EXPECT_TRUE(logger
                            ->AddLocation("Record " + std::to_string(i + 1),
                                          {106.8f + 0.001f * static_cast<float>(i), -6.2f}, "sales")
                            .ok());
        return logger->Save("trip").ok();
    }
    static std::string TrackText() {
        // A failed load comes back as its error in angle brackets, so it shows up in the failed
        // comparison instead of passing for a track.
        auto text = TrackFile::Load("trip");
        return text ? text.value() : "<" + text.error() + ">";
    }
    static int Waypoints(const std::string& xml) {
        int count = 0;
        // Each search starts one character past the last match, so every opening tag counts once
        // and text without any gives 0.
        for (size_t at = xml.find("<wpt "); at != std::string::npos; at = xml.find("<wpt ", at + 1)) ++count;
        return count;
    }
    std::string PreferencesText() { return ReadRaw(dataDir + "/preferences.json"); }

    // The saves capture `this`, so they are usable only while the fixture lives; `big` is captured
    // by copy because the local is gone once the list is returned. Its 4096 characters are far
    // beyond the 64 bytes a file may grow to on the full disk.
    std::vector<Save> Saves() {
        const std::string big(4096, 'v');
        return {
            {"local store value", [this] { return Root(); },
             [] { ASSERT_TRUE(LocalStorage::Save("token", std::string_view("old"))); },
             [big] { return LocalStorage::Save("token", std::string_view(big)); },
             [] { return LocalStorage::Load("token", std::string_view("<none>")); }, "old", big,
             "Local storage"},
            {"local store value in a folder", [this] { return Root() + "outlets"; },
             [] { ASSERT_TRUE(LocalStorage::Save("outlets", "draft", std::string_view("old"))); },
             [big] { return LocalStorage::Save("outlets", "draft", std::string_view(big)); },
             [] { return LocalStorage::Load("outlets", "draft", std::string_view("<none>")); }, "old", big,
             "Local storage"},
            {"preferences", [this] { return dataDir; },
             [this] {
                 preferences->SetString("theme", "old");
                 preferences->Save();
             },
             [this, big] {
                 preferences->SetString("theme", big);
                 preferences->Save();
                 // Save's outcome is judged by a second Preferences read from the file, since the
                 // one in memory holds the new value even when nothing reached the disk.
                 return engine::Preferences(dataDir + "/preferences.json").GetString("theme") == big;
             },
             [this] { return engine::Preferences(dataDir + "/preferences.json").GetString("theme"); }, "old",
             big, "Preferences not saved"},
            {"track", [] { return fs::path(TrackFile::PathOf("trip")).parent_path().string(); },
             [this] { ASSERT_TRUE(SaveTrack(1)); }, [this] { return SaveTrack(40); },
             [] { return std::to_string(Waypoints(TrackText())) + " waypoints"; }, "1 waypoints",
             "40 waypoints", "MapsLogsPath"},
        };
    }

    // Looks through subfolders too and takes a leading dot as the mark of a temporary file. A
    // directory that can't be opened gives an empty list.
    static std::vector<std::string> TemporaryFiles(const std::string& directory) {
        std::vector<std::string> found;
        std::error_code ec;
        for (auto& entry : fs::recursive_directory_iterator(directory, ec))
            if (entry.path().filename().string().starts_with(".")) found.push_back(entry.path().string());
        return found;
    }

    MapsLogsPath* logger = nullptr;
    std::unique_ptr<engine::Preferences> preferences;
};

TEST_F(StorageFaultTest, AFailedSaveKeepsTheEarlierValueWholeAndIsLogged) {
    // FullDisk comes first, so its cases have all run if the ReadOnly ones have to be skipped.
    for (Fault fault : {Fault::FullDisk, Fault::ReadOnly}) {
        for (const Save& save : Saves()) {
            SCOPED_TRACE(save.name +
                         (fault == Fault::FullDisk ? " on a full disk" : " in a read-only directory"));
            // An ASSERT inside this lambda leaves only the lambda; the read on the next line is
            // what stops the test when the earlier value isn't in place. In the second round it
            // also replaces the new value left by the first.
            save.writeOld();
            ASSERT_EQ(save.read(), save.oldValue);
            // Cleared after the earlier value is written, so a matching line must come from the
            // save under the fault or from what follows it.
            engine::Log::ClearRecent();
            // Starts as true so that only a failure reported by writeNew can satisfy the check
            // below.
            bool saved = true;
            {
                // Only one of the two is set. Both end with this block, so the fault is lifted
                // before the reads and the repeated save below.
                std::unique_ptr<ScopedFileSizeLimit> full;
                std::unique_ptr<ScopedReadOnlyDirectory> readOnly;
                if (fault == Fault::FullDisk) {
                    full = std::make_unique<ScopedFileSizeLimit>(kFullDiskBytes);
                    ASSERT_TRUE(full->ok());
                } else {
                    readOnly = std::make_unique<ScopedReadOnlyDirectory>(save.directory());
                    // Skipping returns from the whole test, not just from this save.
                    if (!readOnly->ok()) GTEST_SKIP() << readOnly->why();
                }
                saved = save.writeNew();
            }
            EXPECT_FALSE(saved) << "the failure is reported";
            EXPECT_TRUE(engine::Log::Contains(save.logged)) << "and logged";
            EXPECT_EQ(save.read(), save.oldValue) << "the earlier value is intact";
            EXPECT_EQ(TemporaryFiles(dataDir), std::vector<std::string>{}) << "no half-written file is left";

            EXPECT_TRUE(save.writeNew()) << "the same save succeeds once the fault is gone";
            EXPECT_EQ(save.read(), save.newValue);
        }
    }
}

TEST_F(StorageFaultTest, PreferencesThatCouldNotBeSavedAreKeptAndWrittenByTheNextFlush) {
    preferences->SetString("theme", "dark");
    {
        // A limit of 0 rather than kFullDiskBytes, because a file with this one short value could
        // fit into 64 bytes.
        ScopedFileSizeLimit full(0);
        ASSERT_TRUE(full.ok());
        preferences->FlushIfDue(1.0);
    }
    EXPECT_FALSE(fs::exists(dataDir + "/preferences.json"));
    EXPECT_EQ(preferences->GetString("theme"), "dark") << "the value stays in memory";
    // Nothing is set between the two flushes, so this one writes only if the failed flush left the
    // change pending.
    preferences->FlushIfDue(2.0);
    // Read through a new Preferences, so the value must come from the file and not from memory.
    EXPECT_EQ(engine::Preferences(dataDir + "/preferences.json").GetString("theme"), "dark");
}

}  // namespace
}  // namespace robustness_test
