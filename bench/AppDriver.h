#pragma once
// The real fieldsales binary as a child process for the process-level benchmarks: a private HOME and data
// directory (so that no settings of the machine leak in), driven over the automation protocol's pipes, and
// its memory read from /proc.

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/ChildProcess.h"

namespace bench {

using Json = nlohmann::json;

class AppDriver {
public:
    // A throw-away directory for HOME, the data directory and the child's stderr.
    AppDriver() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fieldsales-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~AppDriver() {
        child_.reset();  // kills it if it still runs
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    AppDriver(const AppDriver&) = delete;
    AppDriver& operator=(const AppDriver&) = delete;

    bool ok() const { return !dir_.empty(); }
    const std::string& directory() const { return dir_; }

    static testing_support::ChildProcess::Environment Environment(const std::string& home) {
        auto env = testing_support::ChildProcess::CurrentEnvironment(
            {{"HOME", home}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}, {"SDL_VIDEODRIVER", "dummy"}});
        std::erase_if(env, [](const auto& entry) {
            return entry.first.starts_with("FIELDSALES_") && entry.first != "FIELDSALES_FONT_DIR";
        });
        return env;
    }

    // Starts `program` (the app unless told) with `arguments`, replacing a child still running.
    bool Start(const std::vector<std::string>& arguments, const std::string& program = FIELDSALES_BINARY) {
        child_.reset();
        child_ = std::make_unique<testing_support::ChildProcess>(
            program, arguments, Environment(dir_ + "/home"), dir_ + "/stderr.txt");
        return child_->started();
    }
    // The app headless on the automation protocol, on the data directory of this driver.
    bool StartAutomation(std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments{"--headless", "--automation", "--data-dir", dir_ + "/data"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return Start(arguments);
    }

    bool Write(const Json& request) { return child_ && child_->WriteLine(request.dump()); }
    // The next answer; an error answer, a missing answer or a line that is not JSON sets error().
    std::optional<Json> Read(std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        auto line = child_->ReadLine(timeout);
        if (!line) {
            error_ = child_->timedOut() ? "no answer in time" : "the app ended before answering";
            return std::nullopt;
        }
        Json answer = Json::parse(*line, nullptr, false);
        if (!answer.is_object() || !answer.value("ok", false)) {
            error_ = "unexpected answer: " + *line;
            return std::nullopt;
        }
        return answer;
    }
    // Sends one request and gives its result, or nullopt (see error()).
    std::optional<Json> Command(Json request) {
        request["id"] = ++id_;
        if (!Write(request)) {
            error_ = "cannot write to the app: " + request.dump();
            return std::nullopt;
        }
        auto answer = Read();
        if (!answer) return std::nullopt;
        return answer->value("result", Json());
    }
    // Ends the app with `quit`; its exit code, or nullopt.
    std::optional<int> Quit() {
        if (!Command({{"cmd", "quit"}})) return std::nullopt;
        return child_->WaitForExit(std::chrono::seconds(10));
    }

    testing_support::ChildProcess& child() { return *child_; }
    const std::string& error() const { return error_; }

    // A "Vm...:   N kB" line of /proc/<pid>/status in MB (10^6 bytes), or -1.
    double StatusMegabytes(const std::string& field) const {
        std::ifstream status("/proc/" + std::to_string(child_->pid()) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) * 1024 / 1e6;
        return -1;
    }

private:
    std::string dir_;
    std::unique_ptr<testing_support::ChildProcess> child_;
    std::string error_;
    int id_ = 0;
};

}  // namespace bench
