// An account property read (path, file read, Base64 decode, and for the type the number parse) against a
// bare open/read/close of the same file, timed in the same iterations. The password read also reads its key
// and opens the sealed box: its reference reads both files bare.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "account/Account.h"
#include "account/LocalStorage.h"
#include "engine/Engine.h"
#include "platform/keystore/KeyFileStore.h"

namespace {

using Clock = std::chrono::steady_clock;
using korvane::main::Account;

// An engine on a throw-away data directory holding a signed-in record.
class Store {
public:
    Store() {
        std::string pattern = (std::filesystem::temp_directory_path() / "account-bench-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        engine_.application().info.persistentDataPath = dir_;
        keys_ = std::make_shared<platform::KeyFileStore>(dir_ + "/keys");
        Account::SetKeyStore(keys_);
        Account::SetUsername("sales.budi.santoso");
        Account::SetType(korvane::main::AccountType::Sales);
        Account::SetPassword("r4hasia-Sales#01");
    }
    ~Store() {
        Account::SetKeyStore(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return !dir_.empty(); }
    const platform::KeyFileStore& keys() const { return *keys_; }

private:
    engine::Engine engine_;
    std::shared_ptr<platform::KeyFileStore> keys_;
    std::string dir_;
};

// Returns the bytes got by one read of at most 4096, or 0 when the open or the read fails or the
// file is empty.
size_t BareRead(const std::string& path) {
    char buffer[4096];
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t n = fd >= 0 ? ::read(fd, buffer, sizeof buffer) : -1;
    if (fd >= 0) ::close(fd);
    benchmark::DoNotOptimize(buffer);
    return n > 0 ? static_cast<size_t>(n) : 0;
}

// `keyFile`: the name of a key the read also needs, whose file the reference reads too.
template <class Read>
void Measure(benchmark::State& state, std::string_view key, Read&& read, std::string_view keyFile = {}) {
    Store store;
    if (!store.ok()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::string path = quil::LocalStorage::GetLocalPath(key);
    const std::string keyPath = keyFile.empty() ? std::string() : store.keys().PathFor(keyFile).value_or("");
    double propertySeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(read());
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(BareRead(path));
        if (!keyPath.empty()) benchmark::DoNotOptimize(BareRead(keyPath));
        auto t2 = Clock::now();
        propertySeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    double n = static_cast<double>(state.iterations());
    state.counters["property_us"] = propertySeconds / n * 1e6;
    state.counters["bare_read_us"] = bareSeconds / n * 1e6;
    state.counters["property_vs_bare"] = propertySeconds / bareSeconds;
}

void BM_AccountUsername(benchmark::State& state) {
    Measure(state, Account::kUsernameKey, [] { return Account::Username(); });
}
// Without manual time the library's own clock would count the bare read as well.
BENCHMARK(BM_AccountUsername)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_AccountType(benchmark::State& state) {
    Measure(state, Account::kTypeKey, [] { return Account::Type(); });
}
BENCHMARK(BM_AccountType)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_AccountPassword(benchmark::State& state) {
    Measure(
        state, Account::kPasswordKey, [] { return Account::Password(); }, "account-password");
}
BENCHMARK(BM_AccountPassword)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
