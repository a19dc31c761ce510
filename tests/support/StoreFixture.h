#pragma once
// A fresh engine whose data directory is a new temporary directory, removed again at the end of the test.
// The account's password key goes to a key file store in that directory, so no test touches a real keyring.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/keystore/KeyFileStore.h"

namespace account_test {

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "account-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        keyDir = dataDir + "/keys";
        Restart();
    }
    void TearDown() override {
        korvane::main::Account::SetKeyStore(nullptr);
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // A new engine and a new key store object on the same directories: all that survives is on disk.
    void Restart() {
        engine.reset();
        engine.emplace();
        engine->application().info.persistentDataPath = dataDir;
        korvane::main::Account::SetKeyStore(std::make_shared<platform::KeyFileStore>(keyDir));
        engine::Log::ClearRecent();
    }

    std::string Root() const { return dataDir + "/cookies/"; }

    static std::string ReadRaw(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void WriteRaw(const std::string& path, const std::string& contents) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
    }
    // No log line so far contains `secret`.
    static bool LogNeverShows(const std::string& secret) { return !engine::Log::Contains(secret); }

    std::optional<engine::Engine> engine;
    std::string dataDir;
    std::string keyDir;
};

}  // namespace account_test
