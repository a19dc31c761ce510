/*
 * Runs the server binary for tests in a temporary directory, or again on the data of an earlier
 * instance. Start picks the database, launches the child and waits for its READY line, from which
 * the port and the addresses are taken; they are not set before that succeeds. The database is an
 * SQLite file in the data directory unless FIELDSALES_TEST_POSTGRES names a cluster directory, in
 * which case each data directory gets its own database there.
 */
#include "support/ServerProcess.h"

#include <libpq-fe.h>
#include <stdlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace testing_support {

namespace fs = std::filesystem;

ServerProcess::ServerProcess(std::string dataDirectory) {
    if (!dataDirectory.empty()) {
        dataDirectory_ = std::move(dataDirectory);
        parentDirectory_ = fs::path(dataDirectory_).parent_path().string();
        stderrName_ = "server-restart.stderr";
        keepDirectory_ = true;  // its first owner removes it
        return;
    }
    std::string pattern = (fs::temp_directory_path() / "fieldsales-server-test-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place. If it fails, dataDirectory_ stays empty
    // and Start reports that.
    if (::mkdtemp(pattern.data())) {
        parentDirectory_ = pattern;
        dataDirectory_ = pattern + "/data";
    }
}

ServerProcess::~ServerProcess() {
    // The server has to be gone before its directory is removed, or it could still be writing
    // there. Errors from the removal go into ec, because a destructor must not throw.
    child_.reset();  // kills a server still running
    std::error_code ec;
    if (!keepDirectory_ && !parentDirectory_.empty()) fs::remove_all(parentDirectory_, ec);
}

// Returns an empty string on success, otherwise the reason for the failure.
std::string ServerProcess::Start(std::chrono::seconds timeout) {
    if (dataDirectory_.empty()) return "no temporary directory";
    std::string error;
    std::string database = DatabaseUrl(error);
    if (database.empty()) return error;
    std::vector<std::string> arguments{
        "--data-dir",       dataDirectory_, "--api-port", "0", "--write-client-config",
        clientConfigFile(), "--database",   database};
    arguments.insert(arguments.end(), extraArguments_.begin(), extraArguments_.end());
    child_ = std::make_unique<testing_support::ChildProcess>(
        FIELDSALES_SERVER_BINARY, arguments, testing_support::ChildProcess::CurrentEnvironment({}),
        parentDirectory_ + "/" + stderrName_);
    if (!child_->started()) return "cannot start " FIELDSALES_SERVER_BINARY;
    auto line = child_->ReadLine(timeout);
    if (!line) return child_->timedOut() ? "no READY line in time" : "the server ended without a READY line";
    readyLine_ = *line;
    // std::regex would do, but draws a false maybe-uninitialized warning from GCC 12 under the sanitizers.
    unsigned api = 0, live = 0, regional = 0;
    // sscanf stores %n only once all the text before it has matched, so -1 means the line broke
    // off early. Comparing it with the full length also rejects trailing text.
    int end = -1;
    std::sscanf(readyLine_.c_str(),
                "READY api=https://127.0.0.1:%5u live=127.0.0.1:%5u regional=https://127.0.0.1:%5u/v1/%n",
                &api, &live, &regional, &end);
    // %5u accepts up to 99999, hence the upper bound; a port of 0 is refused too.
    bool ports = api && live && regional && api < 65536 && live < 65536 && regional < 65536;
    if (end != static_cast<int>(readyLine_.size()) || !ports) return "unexpected first line: " + readyLine_;
    port_ = static_cast<uint16_t>(api);
    baseUrl_ = "https://127.0.0.1:" + std::to_string(api);
    liveHost_ = "127.0.0.1:" + std::to_string(live);
    regionalBase_ = "https://127.0.0.1:" + std::to_string(regional) + "/v1";
    return {};
}

// Gives nullopt when nothing was started, when the server had to be killed after the timeout, or
// when the signal itself ended it. An exit code means it shut down by itself.
std::optional<int> ServerProcess::Terminate(int signal, std::chrono::seconds timeout) {
    if (!child_) return std::nullopt;
    child_->Signal(signal);
    return child_->WaitForExit(timeout);
}

namespace {

// A missing file gives an empty string, just like an empty first line.
std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

std::string ServerProcess::Credential() const { return FirstLine(dataDirectory_ + "/api_credential"); }

std::string ServerProcess::RegionalKey() const { return FirstLine(regionalKeyFile()); }

namespace {

std::string ClusterDirectory() {
    const char* dir = std::getenv("FIELDSALES_TEST_POSTGRES");
    return dir ? dir : "";
}

}  // namespace

bool ServerProcess::OnPostgres() { return !ClusterDirectory().empty(); }

// Empty means the tests can run; otherwise it is the first line of the cluster directory's
// "skipped" file.
std::string ServerProcess::SkipReason() {
    if (!OnPostgres()) return {};
    return FirstLine(ClusterDirectory() + "/skipped");
}

std::string ServerProcess::DatabaseUrl(std::string& error) const {
    if (!OnPostgres()) return "sqlite:" + dataDirectory_ + "/server.db";
    std::string admin = FirstLine(ClusterDirectory() + "/url");
    if (admin.empty() || !admin.ends_with("/postgres")) {
        error =
            "no throwaway PostgreSQL in FIELDSALES_TEST_POSTGRES (tests/support/throwaway-postgres start)";
        return {};
    }
    // Named after the data directory, so that a restart on the same data finds the same database.
    char name[32];
    // Seven characters of prefix and 16 hex digits make 23, which fits the buffer with its
    // terminator.
    std::snprintf(name, sizeof name, "server_%016zx", std::hash<std::string>{}(dataDirectory_));
    PGconn* connection = PQconnectdb(admin.c_str());
    if (PQstatus(connection) == CONNECTION_OK) {
        const char* values[] = {name};
        PGresult* found = PQexecParams(connection, "SELECT 1 FROM pg_database WHERE datname = $1", 1, nullptr,
                                       values, nullptr, nullptr, 0);
        bool exists = PQresultStatus(found) == PGRES_TUPLES_OK && PQntuples(found) == 1;
        PQclear(found);
        // An existing database is left as it is, so a restart finds its earlier data.
        if (!exists) {
            // A name cannot be a parameter; this one is our own hex digits.
            PGresult* created = PQexec(connection, ("CREATE DATABASE " + std::string(name)).c_str());
            if (PQresultStatus(created) != PGRES_COMMAND_OK) error = PQerrorMessage(connection);
            PQclear(created);
        }
    } else {
        // Copied into a std::string here because libpq's message belongs to the connection, which
        // PQfinish frees. PQfinish is needed even when connecting failed.
        error = PQerrorMessage(connection);
    }
    PQfinish(connection);
    if (!error.empty()) return {};
    // Nine is the length of "/postgres": the admin URL's database name is replaced by the new one,
    // and the rest is kept.
    return admin.substr(0, admin.size() - 9) + "/" + name;
}

}  // namespace testing_support
