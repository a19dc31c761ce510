/*
 * Answers the client's start-up questions about maintenance and the latest version. Both read a
 * switch file under the admin directory on each call, so a change shows at the next request. For
 * versions the database row comes first and the file may then replace it.
 */
#include "StartupOperations.h"

#include <filesystem>

#include "PrivateFile.h"

namespace backend {

namespace {

// The first line of a switch file, trimmed; nullopt when there is no file.
std::optional<std::string> SwitchText(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    auto text = PrivateFile::Read(path);
    // A file that exists but cannot be read gives empty text, not nullopt, so maintenance still
    // counts as on.
    if (!text) return std::string();
    std::string line = text.value().substr(0, text.value().find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line.substr(0, 500);
}

}  // namespace

Json StartupOperations::Maintenance(const FormBody&) const {
    auto message = SwitchText(adminDirectory_ + "/maintenance");
    bool on = message.has_value();
    std::string text =
        on ? (message->empty() ? "Server sedang dalam pemeliharaan" : *message) : "Server ready";
    Json flag = Envelope::Make(StatusKind::Text, true, text, nullptr);
    flag["status"] = on ? "1" : "0";  // the inner record carries the switch itself in its status
    return Envelope::Make(StatusKind::Boolean, true, text, std::move(flag));
}

Json StartupOperations::LatestVersion(const FormBody& form) const {
    std::string platform = form.Get("platform").value_or("");
    if (platform.size() > 32) return Envelope::Make(StatusKind::Boolean, false, "Unknown platform", nullptr);
    std::string version;
    {
        // The inner block ends the database session before the switch file is read.
        auto session = database_.Read();
        auto row = session.Prepare("SELECT version FROM app_version WHERE platform = ?");
        row.Bind(platform);
        if (!row.Step()) {
            return Envelope::Make(StatusKind::Boolean, false, "Unknown platform '" + platform + "'", nullptr);
        }
        version = row.Text(0);
    }
    // Reached only for a platform found in the table, so the file cannot make an unknown one
    // valid. An empty file changes nothing.
    if (auto override = SwitchText(adminDirectory_ + "/latest_version"); override && !override->empty())
        version = *override;
    Json data;
    data["platform"] = platform;
    data["version"] = version;
    return Envelope::Make(StatusKind::Boolean, true, "Latest version", std::move(data));
}

}  // namespace backend
