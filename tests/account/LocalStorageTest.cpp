/*
 * Tests a Base64 codec and the key-value store built on it, which keeps each value as encoded text
 * in a file named by its encoded key. The store is approached from both sides, through Save and
 * Load and through raw files, so that the layout and the handling of damage are checked apart from
 * the round trip. Failures surface as a false result or the caller's default, mostly with a log
 * entry, so tests clear the log before the calls whose messages they check. The last test forks a
 * child that dies in the middle of a save and lets the parent judge what is left on disk.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "account/DataSecure.h"
#include "account/LocalStorage.h"
#include "fixtures/CrashPoint.h"
#include "fixtures/StoreFixture.h"

namespace account_test {
namespace {

namespace fs = std::filesystem;
using quil::LocalStorage;
using quil::data::DataSecure;

constexpr std::string_view kTracks = "maps/tracks";

// A missing directory gives an empty list, because the error code overload does not throw. Names
// are sorted since directory order is unspecified, and subdirectories are listed along with files.
std::vector<std::string> FilesIn(const std::string& directory) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(directory, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Sorted(std::vector<std::string> values) {
    std::sort(values.begin(), values.end());
    return values;
}

TEST(DataSecureTest, EncodesStandardBase64WithPadding) {
    // One, two and three bytes give the three padding forms: "f" ends in two signs, "fo" in one,
    // "foo" in none. The bytes fb ff yield both "+" and "/", and the last case passes its length,
    // as a plain literal would end at the zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {"Account.Username", "QWNjb3VudC5Vc2VybmFtZQ=="},
        {"Pengguna Baru", "UGVuZ2d1bmEgQmFydQ=="},
        {"\xc3\xb1"
         "and\xc3\xba \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e",
         "w7FhbmTDuiDml6XmnKzoqp4="},
        {"\xfb\xff", "+/8="},
        {std::string("a\0b", 3), "YQBi"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(DataSecure::Encode(plain), encoded);
        auto decoded = DataSecure::Decode(encoded);
        ASSERT_TRUE(decoded.ok()) << encoded << ": " << decoded.error();
        EXPECT_EQ(decoded.value(), plain);
    }
    std::string big(1 << 16, '\0');
    // Since 7 is odd, i * 7 runs through all 256 byte values in every 256 steps. The 65536 bytes
    // leave one over after groups of three, so the long text ends in padding too.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    EXPECT_EQ(DataSecure::Decode(DataSecure::Encode(big)).value(), big);
}

TEST(DataSecureTest, DecodeFailsOnAnythingButBase64) {
    // Missing or surplus padding, padding with data after it, characters outside the alphabet, and
    // the URL-safe "-" and "_", which this decoder does not accept.
    const char* damaged[] = {"Zg=",  "Zg",       "Z===",   "====",        "Zg==Zg==", "Zm9v!",
                             "Zm=v", "Zm9vYg=a", "Zm9v-_", "\xc3\xbcmlt", "%%%%"};
    for (const char* text : damaged) EXPECT_FALSE(DataSecure::Decode(text).ok()) << '"' << text << '"';
    // Line breaks and spaces are what editors and wrapping encoders add; they carry no data.
    EXPECT_EQ(DataSecure::Decode("Zm9v\nYmFy\r\n").value(), "foobar");
    EXPECT_EQ(DataSecure::Decode(" Zg== ").value(), "f");
    // Whitespace is skipped even between the two padding signs.
    EXPECT_EQ(DataSecure::Decode("QQ=\n=").value(), "A");
}

class LocalStorageTest : public StoreFixture {
protected:
    // Saves every value under one key, plain and inside a directory, and reads each back after a restart.
    template <class T, class Same>
    void ExpectRoundTrips(std::initializer_list<T> values, T fallback, Same same) {
        // The caller passes the comparison because == is not enough for floats. The fallback
        // should be none of the values, or a failed load could pass for a good one.
        for (const T& value : values) {
            ASSERT_TRUE(LocalStorage::Save("key", value));
            ASSERT_TRUE(LocalStorage::Save(kTracks, "key", value));
            // Loads come after the restart, so that they must be served from disk.
            Restart();
            EXPECT_TRUE(same(LocalStorage::Load("key", fallback), value)) << ::testing::PrintToString(value);
            EXPECT_TRUE(same(LocalStorage::Load(kTracks, "key", fallback), value))
                << ::testing::PrintToString(value);
        }
        // A good round trip logs nothing. front() is evaluated only when the check fails, and then
        // the list is not empty.
        EXPECT_TRUE(engine::Log::Recent().empty()) << engine::Log::Recent().front().text;
    }
};

TEST_F(LocalStorageTest, FilesFollowTheLayout) {
    EXPECT_EQ(LocalStorage::GetLocalPath("Account.Username"), Root() + "QWNjb3VudC5Vc2VybmFtZQ==.r");
    // An empty key names the directory itself, with its closing slash.
    EXPECT_EQ(LocalStorage::GetLocalPath(""), Root());
    // Slashes around the directory name are trimmed, so "/maps/tracks/" and "maps/tracks" are the
    // same place.
    EXPECT_EQ(LocalStorage::GetLocalPath("/maps/tracks/", ""), Root() + "maps/tracks/");
    EXPECT_TRUE(fs::is_directory(Root() + "maps/tracks")) << "asking for a directory's path creates it";
    EXPECT_EQ(LocalStorage::GetLocalPath(kTracks, "2024-05-01 08:00:00"),
              Root() + "maps/tracks/" + DataSecure::Encode("2024-05-01 08:00:00") + ".r");

    ASSERT_TRUE(LocalStorage::Save("Account.Username", "budi"));
    EXPECT_EQ(ReadRaw(Root() + "QWNjb3VudC5Vc2VybmFtZQ==.r"), "YnVkaQ==");
    // Numbers are stored as decimal text and then encoded like any other text: 2 becomes "2", and
    // the file holds "Mg==".
    ASSERT_TRUE(LocalStorage::Save("Account.AccountType", int32_t{2}));
    EXPECT_EQ(ReadRaw(LocalStorage::GetLocalPath("Account.AccountType")), DataSecure::Encode("2"));
    ASSERT_TRUE(LocalStorage::Save("Quil.Quality.DisplaySetting.scale", 0.5f));
    EXPECT_EQ(ReadRaw(LocalStorage::GetLocalPath("Quil.Quality.DisplaySetting.scale")),
              DataSecure::Encode("0.5"));
    ASSERT_TRUE(LocalStorage::Save(kTracks, "t1", int64_t{-7}));
    EXPECT_EQ(ReadRaw(LocalStorage::GetLocalPath(kTracks, "t1")), DataSecure::Encode("-7"));
    EXPECT_EQ(
        fs::status(LocalStorage::GetLocalPath("Account.Username")).permissions() & fs::perms::others_read,
        fs::perms::none);
}

TEST_F(LocalStorageTest, EveryKindRoundTrips) {
    auto equal = [](const auto& a, const auto& b) { return a == b; };
    // Naming the type makes the braced literals and the fallback convert to std::string. The last
    // value is given its length, 6, to keep the zero byte inside it.
    ExpectRoundTrips<std::string>(
        {"", "budi", "Pengguna Baru",
         "\xc3\xb1"
         "and\xc3\xba \xf0\x9f\x98\x80",
         "line\nbreak\ttab \"quoted\"", std::string(20000, 'x'), std::string("nul\0in", 6)},
        "default", [](const std::string& a, const std::string& b) { return a == b; });
    // The fallback 99 is not in the list, and the limits show that no value is reserved as a
    // marker for "missing".
    ExpectRoundTrips<int32_t>(
        {0, 2, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}, 99, equal);
    ExpectRoundTrips<int64_t>(
        {0, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), 638512345678901234}, 99,
        equal);
    // NaN is unequal even to itself, and -0.0 equals 0.0, so == alone would reject a correct NaN
    // and miss a lost sign.
    auto sameFloat = [](float a, float b) {
        return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
    };
    ExpectRoundTrips<float>({0.0f, -0.0f, 0.1f, -3.25f, 123456.789f, 1e-7f, std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()},
                            99.0f, sameFloat);
}

TEST_F(LocalStorageTest, MissingKeysReadTheDefaultButAnEmptyTextIsAValue) {
    // The type of the default picks the overload, hence the typed braces below.
    EXPECT_EQ(LocalStorage::Load("missing", "fallback"), "fallback");
    EXPECT_EQ(LocalStorage::Load("missing", int32_t{-5}), -5);
    EXPECT_EQ(LocalStorage::Load("missing", int64_t{-6}), -6);
    EXPECT_EQ(LocalStorage::Load("missing", 1.5f), 1.5f);
    EXPECT_EQ(LocalStorage::Load(kTracks, "missing", "fallback"), "fallback");
    EXPECT_FALSE(fs::exists(Root())) << "reading creates nothing";

    ASSERT_TRUE(LocalStorage::Save("empty", ""));
    EXPECT_TRUE(fs::exists(LocalStorage::GetLocalPath("empty")));
    // Empty text encodes to an empty file, so only the file's existence separates a saved empty
    // value from a missing one.
    EXPECT_EQ(ReadRaw(LocalStorage::GetLocalPath("empty")), "");
    EXPECT_EQ(LocalStorage::Load("empty", "fallback"), "");
    EXPECT_TRUE(engine::Log::Recent().empty());
}

TEST_F(LocalStorageTest, FileThatIsNotBase64ReadsTheDefaultWithAWarning) {
    // The last entry is a valid encoding of "12" followed by a control byte: even a number load
    // must not accept the good part and ignore the rest.
    const std::string damaged[] = {"not base64!", "Zg=", "QQ", "Zm9v====", "\xff\xfe", "MTI=\x01"};
    for (const std::string& contents : damaged) {
        WriteRaw(LocalStorage::GetLocalPath("k"), contents);
        WriteRaw(LocalStorage::GetLocalPath(kTracks, "k"), contents);
        // Without clearing, the warning of an earlier pass would satisfy the check below.
        engine::Log::ClearRecent();
        EXPECT_EQ(LocalStorage::Load("k", "fallback"), "fallback") << contents;
        EXPECT_EQ(LocalStorage::Load(kTracks, "k", "fallback"), "fallback") << contents;
        EXPECT_EQ(LocalStorage::Load("k", int32_t{-5}), -5) << contents;
        EXPECT_EQ(LocalStorage::Load("k", int64_t{-6}), -6) << contents;
        EXPECT_EQ(LocalStorage::Load("k", 1.5f), 1.5f) << contents;
        EXPECT_TRUE(engine::Log::Contains(LocalStorage::GetLocalPath("k") + " is damaged")) << contents;
        EXPECT_EQ(engine::Log::Recent().back().level, engine::LogLevel::Warning);
    }
}

TEST_F(LocalStorageTest, TextThatIsNotANumberOfTheKindReadsTheDefaultWithAWarning) {
    // These are valid Base64, so decoding succeeds and only the number parser can refuse. It must
    // take the whole text: "12abc" is not 12, and neither spaces, hex nor a decimal comma are
    // allowed.
    for (const char* text : {"", "abc", "12abc", " 7", "7 ", "0x10", "+-1", "1,5"}) {
        WriteRaw(LocalStorage::GetLocalPath("n"), DataSecure::Encode(text));
        engine::Log::ClearRecent();
        EXPECT_EQ(LocalStorage::Load("n", int32_t{-5}), -5) << '"' << text << '"';
        EXPECT_EQ(LocalStorage::Load("n", int64_t{-6}), -6) << '"' << text << '"';
        EXPECT_EQ(LocalStorage::Load("n", 1.5f), 1.5f) << '"' << text << '"';
        // One message for each of the three loads, no more and no less.
        EXPECT_EQ(engine::Log::Recent().size(), 3u) << '"' << text << '"';
    }
    // Numbers of the wrong kind: too big for 32 bits, or not whole.
    WriteRaw(LocalStorage::GetLocalPath("n"), DataSecure::Encode("3000000000"));
    EXPECT_EQ(LocalStorage::Load("n", int32_t{-5}), -5);
    EXPECT_EQ(LocalStorage::Load("n", int64_t{-6}), 3000000000);
    WriteRaw(LocalStorage::GetLocalPath("n"), DataSecure::Encode("1.25"));
    EXPECT_EQ(LocalStorage::Load("n", int32_t{-5}), -5);
    // 1.25 is exact in binary, so comparing with == is sound, and it differs from the default
    // given here.
    EXPECT_EQ(LocalStorage::Load("n", 0.0f), 1.25f);
    // A double beyond the float range narrows to infinity instead of being undefined.
    WriteRaw(LocalStorage::GetLocalPath("n"), DataSecure::Encode("-1e300"));
    EXPECT_EQ(LocalStorage::Load("n", 0.0f), -std::numeric_limits<float>::infinity());
}

TEST_F(LocalStorageTest, SavingReplacesTheValueAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(LocalStorage::Save("k", "first"));
    ASSERT_TRUE(LocalStorage::Save("k", "second value"));
    EXPECT_EQ(LocalStorage::Load("k", ""), "second value");
    // The directory must hold exactly this one file, which also rules out a second file for the
    // same key.
    EXPECT_EQ(FilesIn(Root()), std::vector<std::string>{DataSecure::Encode("k") + ".r"});
}

TEST_F(LocalStorageTest, FailedSaveKeepsTheOldValue) {
    ASSERT_TRUE(LocalStorage::Save("k", "old"));
    // A file size limit makes the write itself fail, even for root, which ignores permissions.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which kills the process by default. Ignored, it lets
    // the write fail with an error that Save can handle.
    auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. An unprivileged process could not raise a lowered hard limit
    // again.
    rlimit small{16, saved.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The 100 characters encode to 136, far over the 16 bytes allowed. The result is kept and
    // checked only after the limit and the handler are restored, so that test output written to a
    // file is not cut off.
    bool saved_ok = LocalStorage::Save("k", std::string(100, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_TRUE(engine::Log::Contains("Cannot write " + LocalStorage::GetLocalPath("k")));
    EXPECT_EQ(LocalStorage::Load("k", ""), "old");
    EXPECT_EQ(FilesIn(Root()).size(), 1u) << "the temporary file is gone";
}

TEST_F(LocalStorageTest, KeyWhoseNameWouldHoldASlashIsRefused) {
    // The premise of the test: this key's encoding contains "/", which would turn the file name
    // into a directory and a file.
    ASSERT_EQ(DataSecure::Encode("?>?"), "Pz4/");
    EXPECT_FALSE(LocalStorage::Save("?>?", "v"));
    EXPECT_TRUE(engine::Log::Contains("cannot name a file"));
    EXPECT_EQ(LocalStorage::Load("?>?", "fallback"), "fallback");
    EXPECT_FALSE(fs::exists(Root() + "Pz4"));
}

TEST_F(LocalStorageTest, WithoutADataPathNothingIsWrittenAnywhere) {
    // With no data path there is no root, so each call must give up by itself and not fall back to
    // a relative path such as the working directory.
    engine->application().info.persistentDataPath.clear();
    EXPECT_FALSE(LocalStorage::Save("k", "v"));
    EXPECT_TRUE(engine::Log::Contains("the persistent data path is not set"));
    EXPECT_EQ(LocalStorage::Load("k", "fallback"), "fallback");
    EXPECT_EQ(LocalStorage::GetLocalPath("k"), "");
    // Nothing is returned to check; with no root to remove, the call just has to come back.
    LocalStorage::Clear("");
    EXPECT_TRUE(LocalStorage::LoadAll(kTracks, true).empty());
}

TEST_F(LocalStorageTest, LoadAllListsValuesOrPathsOfOneDirectory) {
    EXPECT_TRUE(LocalStorage::LoadAll(kTracks, true).empty());
    EXPECT_TRUE(LocalStorage::LoadAll(kTracks, false).empty());
    EXPECT_FALSE(fs::exists(Root() + "maps")) << "listing creates nothing";

    for (const char* key : {"2024-05-01 08:00:00", "2024-05-02 09:30:00", "2024-05-03 10:15:00"})
        ASSERT_TRUE(LocalStorage::Save(kTracks, key, std::string("<gpx>") + key + "</gpx>"));
    ASSERT_TRUE(LocalStorage::Save("outside", "not listed"));
    WriteRaw(LocalStorage::GetLocalPath(kTracks, "broken"), "#not base64#");
    // Named like the leftover of an interrupted save, with a leading dot and a ".r.tmp-" part.
    // Neither this file nor the subdirectory below may appear in a listing.
    WriteRaw(LocalStorage::GetLocalPath(kTracks, "") + ".x.r.tmp-abc123", "half");
    fs::create_directories(LocalStorage::GetLocalPath(kTracks, "") + "sub");

    EXPECT_EQ(Sorted(LocalStorage::LoadAll("/maps/tracks/", true)),
              (std::vector<std::string>{"<gpx>2024-05-01 08:00:00</gpx>", "<gpx>2024-05-02 09:30:00</gpx>",
                                        "<gpx>2024-05-03 10:15:00</gpx>"}));
    // The damaged file is left out of the values and reported, without spoiling the rest of the
    // list.
    EXPECT_TRUE(engine::Log::Contains(LocalStorage::GetLocalPath(kTracks, "broken") + " is damaged"));
    // Paths are listed without decoding the contents, so the damaged file is included here: four
    // entries against three values.
    EXPECT_EQ(Sorted(LocalStorage::LoadAll(kTracks, false)),
              Sorted({LocalStorage::GetLocalPath(kTracks, "2024-05-01 08:00:00"),
                      LocalStorage::GetLocalPath(kTracks, "2024-05-02 09:30:00"),
                      LocalStorage::GetLocalPath(kTracks, "2024-05-03 10:15:00"),
                      LocalStorage::GetLocalPath(kTracks, "broken")}));
}

TEST_F(LocalStorageTest, ClearRemovesOneKeyOrTheWholeStore) {
    ASSERT_TRUE(LocalStorage::Save("Account.AccountType", int32_t{2}));
    ASSERT_TRUE(LocalStorage::Save("Account.Username", "budi"));
    ASSERT_TRUE(LocalStorage::Save(kTracks, "t", "<gpx/>"));
    EXPECT_EQ(LocalStorage::Load("Account.AccountType", int32_t{0}), 2);

    LocalStorage::Clear("Account.Username");
    EXPECT_EQ(LocalStorage::Load("Account.Username", "gone"), "gone");
    // The neighbouring key must survive the removal of one.
    EXPECT_EQ(LocalStorage::Load("Account.AccountType", int32_t{0}), 2);

    // Clearing an unknown key only logs a message. It must not be mistaken for the empty key,
    // which removes everything, as below.
    LocalStorage::Clear("Missing.Key");
    EXPECT_TRUE(
        engine::Log::Contains("File " + Root() + DataSecure::Encode("Missing.Key") + ".r doesn't exist"));
    EXPECT_EQ(LocalStorage::Load("Account.AccountType", int32_t{0}), 2);

    LocalStorage::Clear("");
    EXPECT_FALSE(fs::exists(Root()));
    EXPECT_EQ(LocalStorage::Load("Account.AccountType", int32_t{0}), 0);
    EXPECT_TRUE(LocalStorage::LoadAll(kTracks, true).empty());

    LocalStorage::Clear("");
    EXPECT_TRUE(engine::Log::Contains("Directory " + dataDir + "/cookies/ doesn't exist"));
}

TEST_F(LocalStorageTest, WriteAndReadWholeFilesAtAFullPath) {
    // Asking for the path also creates maps/tracks, which Write relies on: it does not create
    // directories, as the failing call further down shows.
    std::string path = LocalStorage::GetLocalPath(kTracks, "a_b_user");
    EXPECT_EQ(LocalStorage::Read(path), std::nullopt);
    // Write and Read pass the text through as it is, with no encoding. "PGdweC8+" is already the
    // Base64 form of "<gpx/>".
    ASSERT_TRUE(LocalStorage::Write(path, "PGdweC8+"));
    EXPECT_EQ(LocalStorage::Read(path), "PGdweC8+");
    ASSERT_TRUE(LocalStorage::Write(path, "bmV3"));
    EXPECT_EQ(LocalStorage::Read(path), "bmV3");
    // Load decodes what Write stored: "bmV3" reads as "new".
    EXPECT_EQ(LocalStorage::Load(kTracks, "a_b_user", ""), "new");

    EXPECT_FALSE(LocalStorage::Write(dataDir + "/no-such-dir/file", "x"));
    EXPECT_TRUE(engine::Log::Contains("no-such-dir"));
    EXPECT_EQ(LocalStorage::Read(dataDir), std::nullopt) << "a directory is not a file";
    EXPECT_EQ(engine::Log::Recent().back().level, engine::LogLevel::Warning);
}

TEST_F(LocalStorageTest, StartUpCleanupRemovesOnlyTemporaryFiles) {
    ASSERT_TRUE(LocalStorage::Save("k", "kept"));
    ASSERT_TRUE(LocalStorage::Save(kTracks, "t", "kept too"));
    WriteRaw(Root() + "." + DataSecure::Encode("k") + ".r.tmp-AbC123", "a4");
    WriteRaw(LocalStorage::GetLocalPath(kTracks, "") + ".dA==.r.tmp-x1Y2z3", "");

    // Counts the files removed, one in the root and one two levels down, so the search must
    // descend into subdirectories.
    EXPECT_EQ(LocalStorage::RemoveStaleTemporaryFiles(), 2u);
    EXPECT_EQ(FilesIn(Root()), (std::vector<std::string>{DataSecure::Encode("k") + ".r", "maps"}));
    EXPECT_EQ(FilesIn(Root() + "maps/tracks"), std::vector<std::string>{DataSecure::Encode("t") + ".r"});
    EXPECT_EQ(LocalStorage::Load("k", ""), "kept");
    EXPECT_EQ(LocalStorage::Load(kTracks, "t", ""), "kept too");
    // A second run finds nothing, so the first one really deleted what it counted.
    EXPECT_EQ(LocalStorage::RemoveStaleTemporaryFiles(), 0u);
}

// A save that dies at any step leaves the old value or the new one, never neither, and whatever temporary
// files it left are cleaned up at the next start.
TEST_F(LocalStorageTest, CrashDuringASaveLeavesTheOldOrTheNewValue) {
    if (auto why = WhyCrashesCannotBeInjected(); !why.empty()) GTEST_SKIP() << why;
    struct Case {
        CrashPoint point;
        const char* name;
        const char* survivor;
    };
    // The rename is the turning point: until it happens the old file is untouched, and from then
    // on the new one is in place even if the directory was not flushed.
    const Case cases[] = {
        {CrashPoint::BeforeFlush, "before the flush", "old value"},
        {CrashPoint::BeforeRename, "before the rename", "old value"},
        {CrashPoint::AfterRename, "after the rename", "new value"},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty store, so that leftovers of the case before cannot be
        // counted in this one.
        LocalStorage::Clear("");
        ASSERT_TRUE(LocalStorage::Save("Account.Username", "old value"));
        // A half-written leftover of an earlier crash, as if the power went mid-write.
        WriteRaw(Root() + "." + DataSecure::Encode("Account.Username") + ".r.tmp-Zx81Qa", "bmV3IHZh");

        // The filter cannot be removed once installed and kills its process, so it is armed in a
        // child and the test process stays usable.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Ends by _exit in both cases, which skips the exit handlers and buffered output
            // copied from the parent. Exit code 3 means the filter was refused and 0 that the save
            // ran to its end; both fail the signal check below, where 3 shows as status 768.
            if (!ArmCrash(c.point)) ::_exit(3);
            LocalStorage::Save("Account.Username", "new value");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // SIGSYS is the filter's signal, so a crash of another kind does not count as the planned
        // interruption.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS)
            << c.name << ": the save was not interrupted (status " << status << ")";

        // The parent saved "old value" itself, so it starts afresh before reading what the child
        // left.
        Restart();
        EXPECT_EQ(LocalStorage::Load("Account.Username", "neither"), c.survivor) << c.name;
        // The planted leftover is there in each case. A crash before the rename leaves the child's
        // own temporary file as well, hence "at least".
        EXPECT_GE(LocalStorage::RemoveStaleTemporaryFiles(), 1u) << c.name;
        EXPECT_EQ(FilesIn(Root()), std::vector<std::string>{DataSecure::Encode("Account.Username") + ".r"})
            << c.name;
        // Read again after the cleanup, which must not have taken the surviving value with it.
        EXPECT_EQ(LocalStorage::Load("Account.Username", "neither"), c.survivor) << c.name;
    }
}

}  // namespace
}  // namespace account_test
