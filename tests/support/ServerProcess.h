#pragma once
// A real fieldsales-server on free loopback ports (API, live channel, regional data), in a data directory of
// its own that is removed at the end. Start() waits (bounded) for the READY line; the destructor kills a
// server that is still running.

#include <chrono>
#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace testing_support {

class ServerProcess {
public:
    // Uses `dataDirectory` when given (to restart on the same data), else a new temporary one.
    explicit ServerProcess(std::string dataDirectory = {});
    ~ServerProcess();

    // Empty on success, else what went wrong (the server's stderr is in stderrFile()).
    std::string Start(std::chrono::seconds timeout = std::chrono::seconds(60));
    // Sends `signal`, then gives the exit code; nullopt when it did not exit in time (it is killed then).
    std::optional<int> Terminate(int signal = SIGTERM,
                                 std::chrono::seconds timeout = std::chrono::seconds(10));
    void KeepDirectory() { keepDirectory_ = true; }
    // More command-line arguments for the next Start, such as "--seed-orders", "1000".
    void AddArguments(const std::vector<std::string>& arguments) {
        extraArguments_.insert(extraArguments_.end(), arguments.begin(), arguments.end());
    }

    const std::string& baseUrl() const { return baseUrl_; }
    // "127.0.0.1:P", as the client's live_host setting takes it.
    const std::string& liveHost() const { return liveHost_; }
    // "https://127.0.0.1:P/v1", without the trailing "/", as the client's regional_base setting takes it.
    const std::string& regionalBase() const { return regionalBase_; }
    std::string regionalKeyFile() const { return dataDirectory_ + "/regional_key"; }
    const std::string& dataDirectory() const { return dataDirectory_; }
    std::string caFile() const { return dataDirectory_ + "/tls/ca.pem"; }
    std::string clientConfigFile() const { return dataDirectory_ + "/client.toml"; }
    std::string stderrFile() const { return parentDirectory_ + "/" + stderrName_; }
    const std::string& stdoutLine() const { return readyLine_; }
    // The API credential and the regional key the server generated, read from their files.
    std::string Credential() const;
    std::string RegionalKey() const;
    // The database the server runs on: "sqlite:..." in its data directory, or, when FIELDSALES_TEST_POSTGRES
    // names the directory of a throwaway cluster (tests/support/throwaway-postgres), a database of its own
    // there, one per data directory. Empty with `error` set when that cluster cannot be used.
    std::string DatabaseUrl(std::string& error) const;
    // Why the tests of this run skip: PostgreSQL was asked for but is not installed. Empty otherwise.
    static std::string SkipReason();
    static bool OnPostgres();

    // Whether the server process is still running.
    bool Running() const { return child_ && child_->Running(); }
    uint16_t port() const { return port_; }

private:
    std::string parentDirectory_;
    std::string dataDirectory_;
    std::string stderrName_ = "server.stderr";
    std::string baseUrl_;
    std::string liveHost_;
    std::string regionalBase_;
    std::string readyLine_;
    uint16_t port_ = 0;
    bool keepDirectory_ = false;
    std::vector<std::string> extraArguments_;
    std::unique_ptr<ChildProcess> child_;
};

}  // namespace testing_support
