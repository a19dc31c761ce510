#include "net/KeptAnswers.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "account/Account.h"
#include "account/LocalStorage.h"
#include "engine/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "net/json/Envelopes.h"
#include "net/json/JsonReader.h"
#include "support/Tools.h"

namespace korvane::main {
namespace {

namespace fs = std::filesystem;

// The first line of a kept file: "kept1 <seconds since the epoch> <length of the text>".
constexpr std::string_view kMagic = "kept1";

uint64_t& AnswerCount() {
    static uint64_t count = 0;
    return count;
}

// Letters, digits, "-" and "_" as they are, every other byte as "%XX": one name per text, and never a "."
// or a "/", so the parts joined with "." below cannot run into each other.
std::string FileSafe(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name;
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_';
        if (plain) {
            name.push_back(static_cast<char>(c));
        } else {
            name.push_back('%');
            name.push_back(kHex[c >> 4]);
            name.push_back(kHex[c & 0xF]);
        }
    }
    return name;
}

// The file of one key; nothing without a signed-in user or a data directory.
std::optional<std::string> PathOf(std::string_view operation, std::string_view field) {
    std::string user = Account::Username();
    if (user.empty()) return std::nullopt;
    std::string directory = quil::LocalStorage::GetLocalPath("kept", "");
    if (directory.empty()) return std::nullopt;
    return directory + FileSafe(user) + "/" + FileSafe(operation) + "." + FileSafe(field) + ".kept";
}

template <class T>
bool ParseWhole(std::string_view text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// The answer in a kept file's contents, or nothing when they are not what Keep writes.
std::optional<KeptAnswer> Parse(std::string_view contents) {
    size_t lineEnd = contents.find('\n');
    if (lineEnd == std::string_view::npos) return std::nullopt;
    std::string_view header = contents.substr(0, lineEnd);
    std::string_view text = contents.substr(lineEnd + 1);
    if (header.substr(0, kMagic.size()) != kMagic || header.size() <= kMagic.size() + 1) return std::nullopt;
    header.remove_prefix(kMagic.size() + 1);
    size_t space = header.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    long long seconds = 0;
    size_t length = 0;
    if (!ParseWhole(header.substr(0, space), seconds) || !ParseWhole(header.substr(space + 1), length))
        return std::nullopt;
    if (length != text.size() || !KeptAnswers::IsSuccessEnvelope(text)) return std::nullopt;
    return KeptAnswer{std::string(text), static_cast<std::time_t>(seconds)};
}

std::tm LocalTime(std::time_t seconds) { return engine::Clock::LocalParts(seconds).value_or(std::tm{}); }

std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

std::optional<KeptAnswer> KeptAnswers::Find(std::string_view operation, std::string_view field) {
    auto path = PathOf(operation, field);
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!fs::exists(*path, ec)) return std::nullopt;
    // The path names the user: the warnings name the operation only.
    auto contents = engine::ReadWholeFile(*path);
    if (!contents) {
        engine::Log::Warning("Kept answers: the answer of " + std::string(operation) +
                             " cannot be read; ignored");
        return std::nullopt;
    }
    auto kept = Parse(contents.value());
    if (!kept)
        engine::Log::Warning("Kept answers: the answer of " + std::string(operation) +
                             " is damaged; ignored");
    return kept;
}

bool KeptAnswers::Keep(std::string_view operation, std::string_view field, std::string_view text) {
    if (!IsSuccessEnvelope(text)) return false;
    auto path = PathOf(operation, field);
    if (!path) return false;
    std::error_code ec;
    fs::create_directories(fs::path(*path).parent_path(), ec);
    if (ec) {
        engine::Log::Warning("Kept answers: cannot create their directory: " + ec.message());
        return false;
    }
    std::string contents = std::string(kMagic) + " " +
                           std::to_string(static_cast<long long>(engine::Clock::NowSeconds())) + " " +
                           std::to_string(text.size()) + "\n";
    contents.append(text);
    auto written = engine::WriteFileAtomically(*path, contents, 0600);
    if (!written) engine::Log::Warning("Kept answers: the answer of " + std::string(operation) + " not kept");
    return written.ok();
}

bool KeptAnswers::IsSuccessEnvelope(std::string_view text) {
    auto read = net::json::Read<Response>(text);
    return read && read.value().IsSuccess();
}

bool KeptAnswers::IsEnvelope(std::string_view text) {
    auto read = net::json::Read<Response>(text);
    return read && !read.value().status.empty();
}

bool KeptAnswers::IsTransportFailure(platform::HttpFailure failure) {
    switch (failure) {
        case platform::HttpFailure::NoConnection:
        case platform::HttpFailure::Unreachable:
        case platform::HttpFailure::Certificate:
        case platform::HttpFailure::TooSlow:
        case platform::HttpFailure::CutOff:
        case platform::HttpFailure::ServerError:
        case platform::HttpFailure::Unreadable:
            return true;
        case platform::HttpFailure::None:
        case platform::HttpFailure::Rejected:
        case platform::HttpFailure::Other:
            return false;
    }
    return false;
}

std::string KeptAnswers::BannerText(std::time_t kept) {
    return "Offline - data dari " + TimeText(LocalTime(kept), engine::Clock::LocalPartsNow());
}

std::string KeptAnswers::TimeText(const std::tm& kept, const std::tm& now) {
    std::string clock = TwoDigits(kept.tm_hour) + ":" + TwoDigits(kept.tm_min);
    if (kept.tm_year == now.tm_year && kept.tm_yday == now.tm_yday) return clock;
    std::string day = std::to_string(kept.tm_mday) + " " + Tools::ToStringMonth(kept.tm_mon, true);
    if (kept.tm_year != now.tm_year) day += " " + std::to_string(kept.tm_year + 1900);
    return day + " " + clock;
}

uint64_t KeptAnswers::AnswersSeen() { return AnswerCount(); }

void KeptAnswers::NoteAnswer() { ++AnswerCount(); }

}  // namespace korvane::main
