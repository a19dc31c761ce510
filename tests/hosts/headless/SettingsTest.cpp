/*
 * Checks how Settings::Load combines built-in defaults, a config file, environment variables and
 * command-line flags, and what it says about input it refuses. A test prepares files under a
 * temporary home directory and edits the env map, then calls Load(), which passes that map along
 * with the arguments. Changes to env or the files therefore count only for later Load() calls. The
 * last two tests cover secrets, where the settings hold a file path and the content is asked for
 * separately.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/Settings.h"

namespace {

namespace fs = std::filesystem;
using platform::Settings;
using platform::SettingSource;
using platform::WindowSize;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place, so the string has to be writable and
        // holds the real directory name only after the call.
        std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        home = dir / "home";
        fs::create_directories(home);
        // With HOME as the sole variable, the fallback locations under it apply until a test sets
        // the XDG ones.
        env = {{"HOME", home.string()}};
    }
    void TearDown() override { fs::remove_all(dir); }

    // Creates the parent folders first because an output stream does not. The temporary stream is
    // closed at the end of its statement, so the text is in the file before the path is returned.
    // A file already there is replaced.
    fs::path Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path;
    }
    // The default config file under HOME.
    void WriteConfig(const std::string& text) { Write(home / ".config/fieldsales/config.toml", text); }

    // Calls Settings::Load as a program start would, with the program name as the first argument.
    // The name must go in before the pointers are collected, because inserting moves the strings
    // and would leave earlier pointers dangling. The pointers refer to this function's own copy of
    // args, which lives until the call has returned.
    engine::Result<Settings> Load(std::vector<std::string> args = {}) {
        args.insert(args.begin(), "fieldsales");
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        return Settings::Load(static_cast<int>(argv.size()), argv.data(), env);
    }

    fs::path dir, home;
    Settings::Environment env;
};

TEST_F(SettingsTest, DefaultsWithoutAnySource) {
    auto s = Load();
    ASSERT_TRUE(s.ok()) << s.error();
    EXPECT_EQ(s.value().productName, "Domity");
    EXPECT_EQ(s.value().version, FIELDSALES_VERSION);
    EXPECT_EQ(s.value().packageId, "com.fieldsales.client");
    EXPECT_EQ(s.value().dataDir, (home / ".local/share/fieldsales").string());
    EXPECT_EQ(s.value().windowSize, (WindowSize{540, 1200}));
    EXPECT_EQ(s.value().baseUrl, "");
    // Finding no file at the default location is fine and leaves this empty, whereas a missing
    // file named with --config is an error, as the bad input test shows.
    EXPECT_EQ(s.value().configFile, "");
    EXPECT_EQ(s.value().SourceOf("product_name"), SettingSource::Default);
    EXPECT_EQ(s.value().mapTiles, "https://tile.openstreetmap.org/{z}/{x}/{y}.png");
    EXPECT_EQ(s.value().mapTileCacheMb, 200);
    EXPECT_EQ(s.value().language, "");
    // Without a support address the user agent is just the product and version.
    EXPECT_EQ(s.value().UserAgent(), std::string("Domity/") + FIELDSALES_VERSION);
}

TEST_F(SettingsTest, MapTilesTheirCacheAndTheUserAgent) {
    WriteConfig("map_tile_cache_mb = 50\nproduct_name = \"Domity Lapangan\"\n");
    auto s = Load({"--map-tiles", "none", "--version", "1.2.3", "--support-email", "help@example.com"});
    ASSERT_TRUE(s.ok()) << s.error();
    EXPECT_EQ(s.value().mapTiles, "none");
    EXPECT_EQ(s.value().mapTileCacheMb, 50) << "a bare number in the file";
    // The space in the product name becomes a dash, since a space would end the product token in a
    // User-Agent header. The support address is added in brackets after the version.
    EXPECT_EQ(s.value().UserAgent(), "Domity-Lapangan/1.2.3 (+help@example.com)");
    EXPECT_NE(s.value().Describe().find("map_tile_cache_mb = 50 (file)"), std::string::npos);
    // The file still says 50, so reading 75 shows that the variable wins and that its text is
    // turned into a number.
    env["FIELDSALES_MAP_TILE_CACHE_MB"] = "75";
    auto fromEnvironment = Load();
    ASSERT_TRUE(fromEnvironment.ok()) << fromEnvironment.error();
    EXPECT_EQ(fromEnvironment.value().mapTileCacheMb, 75);
}

TEST_F(SettingsTest, XdgDirectoriesReplaceTheHomeFallbacks) {
    env["XDG_DATA_HOME"] = (dir / "data").string();
    env["XDG_CONFIG_HOME"] = (dir / "conf").string();
    Write(dir / "conf/fieldsales/config.toml", "product_name = \"From XDG\"\n");
    WriteConfig("product_name = \"From HOME\"\n");  // ignored while XDG_CONFIG_HOME is set
    auto s = Load();
    ASSERT_TRUE(s.ok()) << s.error();
    // The application folder sits directly under the XDG directory; the .local/share part belongs
    // to the HOME fallback only.
    EXPECT_EQ(s.value().dataDir, (dir / "data/fieldsales").string());
    EXPECT_EQ(s.value().productName, "From XDG");
    EXPECT_EQ(s.value().configFile, (dir / "conf/fieldsales/config.toml").string());
}

TEST_F(SettingsTest, FileThenEnvironmentThenFlag) {
    // Each row switches sources on or off and names the value and source that must win.
    struct Case {
        bool file, environment, flag;
        std::string expected;
        SettingSource source;
    };
    // The first three rows add one stronger source at a time. The last two leave out the file or
    // the variable, to show that a flag wins whichever weaker sources are present.
    const Case cases[] = {
        {true, false, false, "https://file.example", SettingSource::File},
        {true, true, false, "https://env.example", SettingSource::Environment},
        {true, true, true, "https://flag.example", SettingSource::Flag},
        {false, true, true, "https://flag.example", SettingSource::Flag},
        {true, false, true, "https://flag.example", SettingSource::Flag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected + (c.file ? " file" : "") + (c.environment ? " env" : "") +
                     (c.flag ? " flag" : ""));
        // The rows share one home directory, so the file and variables of the row before are
        // cleared. Otherwise the fourth row, which is meant to have no file, would still read the
        // one written for the third.
        fs::remove_all(home / ".config");
        env = {{"HOME", home.string()}};
        if (c.file) WriteConfig("base_url = \"https://file.example\"\nwindow_size = \"100x200\"\n");
        if (c.environment) env["FIELDSALES_BASE_URL"] = "https://env.example";
        std::vector<std::string> args;
        if (c.flag) args = {"--base-url", "https://flag.example"};
        auto s = Load(args);
        ASSERT_TRUE(s.ok()) << s.error();
        EXPECT_EQ(s.value().baseUrl, c.expected);
        EXPECT_EQ(s.value().SourceOf("base_url"), c.source);
        // A key only the file sets keeps the file's value.
        if (c.file) {
            EXPECT_EQ(s.value().windowSize, (WindowSize{100, 200}));
        }
    }
}

TEST_F(SettingsTest, FlagFormsAndValueShapes) {
    fs::create_directories(dir / "work");
    Write(dir / "cfg/my.toml",
          "ca_file = \"certs/ca.pem\"\ncamera_source = \"~/pictures\"\nlanguage = \"id\"\n");
    // Mixes both ways of giving a value, as the next argument and after an equals sign, in a
    // single command line.
    auto s = Load({"--config", (dir / "cfg/my.toml").string(), "--window-size=720x1600", "--data-dir",
                   (dir / "data").string(), "--store-url", "https://store.example/", "--live-host",
                   "live.example:8443", "--support-email=help@example.com"});
    ASSERT_TRUE(s.ok()) << s.error();
    EXPECT_EQ(s.value().windowSize, (WindowSize{720, 1600}));
    EXPECT_EQ(s.value().dataDir, (dir / "data").string());
    EXPECT_EQ(s.value().storeUrl, "https://store.example");  // so paths can be appended
    EXPECT_EQ(s.value().liveHost, "live.example:8443");
    EXPECT_EQ(s.value().supportEmail, "help@example.com");
    // A relative path in a file is relative to that file; "~/" is the home directory.
    EXPECT_EQ(s.value().caFile, (dir / "cfg/certs/ca.pem").string());
    // The file lies in cfg, yet this path resolves against the home directory, so the "~/" prefix
    // is handled before the rule for relative paths could apply.
    EXPECT_EQ(s.value().cameraSource, (home / "pictures").string());
    EXPECT_EQ(s.value().language, "id");
}

TEST_F(SettingsTest, BadInputGetsAMessageNamingIt) {
    // One refused input: where it comes from and the pieces of text its error must contain.
    struct Case {
        std::string name;
        std::string file;  // default config file content, if any
        Settings::Environment extraEnv;
        std::vector<std::string> args;
        std::vector<std::string> fragments;
    };
    // Errors in the file are expected to start from this path and a line number counted from 1.
    // The bad size comes after two blank lines, for example, so its message must contain ":3".
    const std::string config = (home / ".config/fieldsales/config.toml").string();
    const Case cases[] = {
        {"unknown file key",
         "base_url = \"https://a.example\"\ncolour = \"red\"\n",
         {},
         {},
         {config + ":2", "unknown key 'colour'", "base_url"}},
        {"dashed file key",
         "base-url = \"https://a.example\"\n",
         {},
         {},
         {"'base-url'", "did you mean base_url"}},
        {"unknown flag", "", {}, {"--colour", "red"}, {"unknown flag --colour"}},
        {"underscored flag",
         "",
         {},
         {"--base_url", "https://a.example"},
         {"--base_url", "did you mean --base-url"}},
        {"flag without value", "", {}, {"--base-url"}, {"--base-url needs a value"}},
        {"stray argument", "", {}, {"extra"}, {"unexpected argument 'extra'"}},
        {"missing config",
         "",
         {},
         {"--config", "/nonexistent/x.toml"},
         {"/nonexistent/x.toml", "does not exist"}},
        {"size in file",
         "\n\nwindow_size = \"abc\"\n",
         {},
         {},
         {config + ":3", "window_size 'abc'", "WIDTHxHEIGHT"}},
        {"size in env",
         "",
         {{"FIELDSALES_WINDOW_SIZE", "0x100"}},
         {},
         {"FIELDSALES_WINDOW_SIZE", "window_size '0x100'"}},
        {"size by flag", "", {}, {"--window-size", "540x"}, {"--window-size", "window_size '540x'"}},
        {"url scheme", "", {}, {"--base-url", "ftp://a.example"}, {"base_url 'ftp://a.example'", "http://"}},
        {"url without host",
         "",
         {{"FIELDSALES_REGIONAL_BASE", "https://"}},
         {},
         {"regional_base 'https://'"}},
        {"wrong type",
         "window_size = 540\n",
         {},
         {},
         {config + ":1", "window_size must be a text", "integer"}},
        {"syntax error", "product_name = \"a\"\nbase_url = \"unterminated\n", {}, {}, {config + ":2"}},
        {"empty required", "", {}, {"--product-name="}, {"product_name must not be empty"}},
        {"host with scheme",
         "",
         {},
         {"--live-host", "wss://live.example"},
         {"live_host 'wss://live.example'"}},
        {"mail address", "", {}, {"--support-email", "nobody"}, {"support_email 'nobody'"}},
        {"no tile cache", "", {}, {"--map-tile-cache-mb", "0"}, {"map_tile_cache_mb '0'", "1 to 100000"}},
        {"tile cache in words",
         "map_tile_cache_mb = \"lots\"\n",
         {},
         {},
         {config + ":1", "map_tile_cache_mb 'lots'"}},
        {"unknown language", "language = \"en\"\n", {}, {}, {config + ":1", "language 'en'", "empty or id"}},
        {"tile cache as a fraction",
         "map_tile_cache_mb = 1.5\n",
         {},
         {},
         {config + ":1", "must be a whole number, not a number"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a row that has no file content would load the bad file of an earlier row
        // and fail with that file's message.
        fs::remove_all(home / ".config");
        if (!c.file.empty()) WriteConfig(c.file);
        env = {{"HOME", home.string()}};
        // The row's variables are added beside HOME, because the default config path is found
        // through it.
        env.insert(c.extraEnv.begin(), c.extraEnv.end());
        auto s = Load(c.args);
        // An unexpected success ends the whole test here, since there would be no error text to
        // search.
        ASSERT_FALSE(s.ok());
        // The fragments are searched for one by one, so the wording between them can change
        // without breaking the test.
        for (const auto& fragment : c.fragments)
            EXPECT_NE(s.error().find(fragment), std::string::npos) << s.error();
    }
}

TEST_F(SettingsTest, SecretsComeFromTheirFilesAndAreNeverShown) {
    const std::string credential = "sales:s3cr3t-Pa55";
    const std::string key = "regional-key-0123456789";
    // The two files end in different line endings, "\n" here and "\r\n" below. The values read
    // back must contain neither, or they would not equal the strings written.
    auto credentialFile = Write(dir / "secrets/api", credential + "\n");
    auto keyFile = Write(dir / "secrets/regional", key + "\r\n");
    // One path arrives through the environment and the other through a flag, so both routes to a
    // secret file are used.
    env["FIELDSALES_API_CREDENTIAL_FILE"] = credentialFile.string();
    // The log is shared by the whole process, so entries left by earlier tests are dropped before
    // the search below.
    engine::Log::ClearRecent();
    auto s = Load({"--regional-key-file", keyFile.string()});
    ASSERT_TRUE(s.ok()) << s.error();

    auto readCredential = s.value().ApiCredential();
    auto readKey = s.value().RegionalKey();
    ASSERT_TRUE(readCredential.ok()) << readCredential.error();
    ASSERT_TRUE(readKey.ok()) << readKey.error();
    EXPECT_EQ(readCredential.value(), credential);
    EXPECT_EQ(readKey.value(), key);

    std::string dump = s.value().Describe();
    // The paths are meant to be visible, so that a reader of the dump can tell which files are
    // configured; only their content must stay out.
    EXPECT_NE(dump.find(credentialFile.string()), std::string::npos) << dump;
    EXPECT_NE(dump.find(keyFile.string()), std::string::npos) << dump;
    // A piece of the credential is searched for as well, so output that shows just part of it
    // fails too.
    for (const std::string& secret : {credential, key, std::string("s3cr3t")}) {
        EXPECT_EQ(dump.find(secret), std::string::npos) << dump;
        EXPECT_FALSE(engine::Log::Contains(secret));
    }
}

TEST_F(SettingsTest, SecretErrorsNameTheSettingAndFileOnly) {
    // Loading succeeds with no secret configured; the error appears only when the secret is asked
    // for.
    auto unset = Load();
    ASSERT_TRUE(unset.ok()) << unset.error();
    auto missing = unset.value().ApiCredential();
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("api_credential_file is not set"), std::string::npos) << missing.error();

    // Once its line ending is removed nothing is left of this file, which must be reported as
    // empty instead of being returned as a blank key.
    auto empty = Write(dir / "empty", "\n");
    auto s =
        Load({"--api-credential-file", (dir / "absent").string(), "--regional-key-file", empty.string()});
    // Neither the absent file nor the blank one makes loading fail. Each problem is reported by
    // the accessor for that secret, so a command that needs neither can still run.
    ASSERT_TRUE(s.ok()) << s.error();
    auto unreadable = s.value().ApiCredential();
    ASSERT_FALSE(unreadable.ok());
    EXPECT_NE(unreadable.error().find((dir / "absent").string()), std::string::npos) << unreadable.error();
    auto blank = s.value().RegionalKey();
    ASSERT_FALSE(blank.ok());
    EXPECT_NE(blank.error().find("regional_key_file"), std::string::npos) << blank.error();
    EXPECT_NE(blank.error().find("is empty"), std::string::npos) << blank.error();
}

}  // namespace
