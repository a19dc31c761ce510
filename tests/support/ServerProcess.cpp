#include "support/ServerProcess.h"

#include <stdlib.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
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
    if (::mkdtemp(pattern.data())) {
        parentDirectory_ = pattern;
        dataDirectory_ = pattern + "/data";
    }
}

ServerProcess::~ServerProcess() {
    child_.reset();  // kills a server still running
    std::error_code ec;
    if (!keepDirectory_ && !parentDirectory_.empty()) fs::remove_all(parentDirectory_, ec);
}

std::string ServerProcess::Start(std::chrono::seconds timeout) {
    if (dataDirectory_.empty()) return "no temporary directory";
    child_ = std::make_unique<testing_support::ChildProcess>(
        FIELDSALES_SERVER_BINARY,
        std::vector<std::string>{"--data-dir", dataDirectory_, "--api-port", "0", "--write-client-config",
                                 clientConfigFile()},
        testing_support::ChildProcess::CurrentEnvironment({}), parentDirectory_ + "/" + stderrName_);
    if (!child_->started()) return "cannot start " FIELDSALES_SERVER_BINARY;
    auto line = child_->ReadLine(timeout);
    if (!line) return child_->timedOut() ? "no READY line in time" : "the server ended without a READY line";
    readyLine_ = *line;
    static const std::regex kReady(R"(READY api=(https://127\.0\.0\.1:([0-9]+)))");
    std::smatch match;
    if (!std::regex_match(readyLine_, match, kReady)) return "unexpected first line: " + readyLine_;
    baseUrl_ = match[1];
    port_ = static_cast<uint16_t>(std::stoi(match[2]));
    return {};
}

std::optional<int> ServerProcess::Terminate(int signal, std::chrono::seconds timeout) {
    if (!child_) return std::nullopt;
    child_->Signal(signal);
    return child_->WaitForExit(timeout);
}

std::string ServerProcess::Credential() const {
    std::ifstream in(dataDirectory_ + "/api_credential");
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace testing_support
