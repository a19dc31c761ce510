/*
 * Keeps a recording on disk as a text file: one header line naming the order, user, start, request
 * id and node, then one line for each point. Open makes the file and its directory entry durable
 * before returning, Append writes each point at once, and fdatasync is spaced out by kFlushEvery.
 * Read accepts what a kill can leave behind: it drops an unfinished last line and counts bad lines
 * without giving up the rest. Destroying a journal flushes and closes the file but leaves it on
 * the disk; only Remove deletes it.
 */
#include "tracking/pathlog/RecordingJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace korvane::main {
namespace {

constexpr std::string_view kMagic = "fieldsales-journal 1";

std::string Errno(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Header values may hold anything; tabs and line ends would break the line apart.
std::string Escape(std::string_view value) {
    std::string out;
    for (char c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Reverses Escape. The character after a backslash is taken as it is unless it is t, n or r, which
// also turns a doubled backslash into one. A lone backslash at the end is kept.
std::string Unescape(std::string_view value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        char next = value[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// Gives the magic text followed by tab-separated key=value fields, such as order=17, then
// user=ana. Escape leaves no raw tab or line end in a value, so ParseHeader can split on tabs and
// Read on the first line end.
std::string HeaderLine(const JournalHeader& header) {
    std::string line(kMagic);
    for (auto [key, value] : {std::pair{"order", &header.orderId},
                              {"user", &header.username},
                              {"start", &header.startDate},
                              {"request", &header.clientRequestId},
                              {"node", &header.nodeName}})
        line += std::string("\t") + key + "=" + Escape(*value);
    return line + "\n";
}

bool ParseHeader(std::string_view line, JournalHeader& header) {
    if (line.substr(0, kMagic.size()) != kMagic) return false;
    line.remove_prefix(kMagic.size());
    header.nodeName.clear();
    while (!line.empty()) {
        if (line.front() != '\t') return false;
        line.remove_prefix(1);
        // find returns npos for the last field, and min turns that into the rest of the line.
        size_t end = std::min(line.find('\t'), line.size());
        std::string_view field = line.substr(0, end);
        line.remove_prefix(end);
        // Splits at the first "=" only, so a value may contain further ones: "order=a=b" gives the
        // value "a=b".
        size_t equals = field.find('=');
        if (equals == std::string_view::npos) return false;
        std::string_view key = field.substr(0, equals);
        std::string value = Unescape(field.substr(equals + 1));
        if (key == "order")
            header.orderId = value;
        else if (key == "user")
            header.username = value;
        else if (key == "start")
            header.startDate = value;
        else if (key == "request")
            header.clientRequestId = value;
        else if (key == "node")
            header.nodeName = value;
        // Unknown keys come from a later version: what this one knows is still read.
    }
    if (header.nodeName.empty()) header.nodeName = JournalHeader{}.nodeName;
    // Recovery cannot do without these two: the user decides whose journal it is, and the start
    // date names the track file. A missing order or request id is accepted.
    return !header.username.empty() && !header.startDate.empty();
}

// Takes one number off the front of the line. A field that is not the last must be followed by a
// space, which is consumed too; the last must reach the end of the line, so trailing text makes
// the line invalid.
template <class T>
bool ParseField(std::string_view& line, T& value, bool last) {
    const char* end = line.data() + line.size();
    auto [stop, ec] = std::from_chars(line.data(), end, value);
    if (ec != std::errc{}) return false;
    if (last) {
        if (stop != end) return false;
    } else if (stop == end || *stop != ' ') {
        return false;
    } else {
        ++stop;
    }
    line.remove_prefix(static_cast<size_t>(stop - line.data()));
    return true;
}

// Expects milliseconds, longitude and latitude, as Line writes them: "1700000000000 106.8 -6.2"
// passes, while a latitude of 106.8 is refused. The finite checks are needed because from_chars
// also reads "inf" and "nan".
bool ParsePoint(std::string_view line, JournalPoint& point) {
    return ParseField(line, point.unixMs, false) && ParseField(line, point.lon, false) &&
           ParseField(line, point.lat, true) && std::isfinite(point.lon) && std::isfinite(point.lat) &&
           std::abs(point.lon) <= 180 && std::abs(point.lat) <= 90;
}

// Syncing a new file does not by itself make its name durable. Without syncing the directory, a
// power cut could lose the entry of a file whose contents were written.
bool SyncDirectory(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // write may take only part of the text, so the loop goes on from where it stopped. An
        // interrupted call is simply repeated.
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

std::string RecordingJournal::Directory() {
    if (!engine::Engine::Exists()) return {};
    const std::string& data = engine::Engine::Get().application().persistentDataPath();
    if (data.empty()) return {};
    std::string directory = data + "/" + kDirectory + "/";
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    return directory;
}

// Sorted by name, which is oldest first, because names start with a zero-padded time. Files with
// another extension are passed over, so a journal renamed with the damaged suffix is not listed
// again.
std::vector<std::string> RecordingJournal::List() {
    std::vector<std::string> paths;
    std::string directory = Directory();
    if (directory.empty()) return paths;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(directory, ec))
        if (item.is_regular_file(ec) && item.path().extension() == kSuffix)
            paths.push_back(item.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

RecordingJournal::RecordingJournal(std::string path, int fd, JournalHeader header)
    : path_(std::move(path)),
      fd_(fd),
      header_(std::move(header)),
      flushedAt_(std::chrono::steady_clock::now()) {}

RecordingJournal::~RecordingJournal() {
    // After Remove the descriptor is already -1, so there is nothing to flush or close.
    if (fd_ < 0) return;
    if (auto flushed = Flush(); !flushed) engine::Log::Error("RecordingJournal: " + flushed.error());
    Close();
}

engine::Result<std::unique_ptr<RecordingJournal>> RecordingJournal::Open(const JournalHeader& header) {
    std::string directory = Directory();
    if (directory.empty()) return engine::Error{"no data directory for a recording journal"};
    auto now = engine::Clock::Now().time_since_epoch();
    char stamp[32];
    // Padding to 15 digits makes name order equal to time order: 1700000000000 becomes
    // 001700000000000.
    std::snprintf(stamp, sizeof stamp, "%015lld",
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
    // The request id tells apart two recordings started in the same millisecond.
    std::string path = directory + stamp + "-" + header.clientRequestId.substr(0, 8) + kSuffix;
    // O_EXCL makes an existing file an error, so another recording's journal is never overwritten.
    // O_APPEND puts each write at the end of the file.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return engine::Error{Errno("cannot create", path)};
    std::unique_ptr<RecordingJournal> journal(new RecordingJournal(path, fd, header));
    if (!WriteAll(fd, HeaderLine(header)) || ::fdatasync(fd) != 0 || !SyncDirectory(directory)) {
        // The message is built before Remove, whose close and unlink may change errno.
        engine::Error failed{Errno("cannot write", path)};
        (void)journal->Remove();
        return failed;
    }
    return journal;
}

engine::Result<void> RecordingJournal::Append(const JournalPoint& point) {
    if (fd_ < 0) return engine::Error{"the journal " + path_ + " is closed"};
    std::string line = Line(point);
    line += '\n';
    // The line goes out whole, with its line end, before any flush. Once written it outlives a
    // kill of the app; the flush is for a power cut or a system crash.
    if (!WriteAll(fd_, line)) return engine::Error{Errno("cannot write", path_)};
    unflushed_ = true;
    return FlushIfDue();
}

engine::Result<void> RecordingJournal::FlushIfDue() {
    // steady_clock keeps the interval right when the wall clock is changed.
    if (!unflushed_ || std::chrono::steady_clock::now() - flushedAt_ < kFlushEvery) return {};
    return Flush();
}

engine::Result<void> RecordingJournal::Flush() {
    if (fd_ < 0 || !unflushed_) return {};
    if (::fdatasync(fd_) != 0) return engine::Error{Errno("cannot flush", path_)};
    // Cleared only after a successful sync, so a failed one is tried again on the next call.
    unflushed_ = false;
    flushedAt_ = std::chrono::steady_clock::now();
    return {};
}

void RecordingJournal::Close() {
    if (fd_ >= 0) ::close(fd_);
    // Marks the journal closed: a second Close does nothing, Flush succeeds without work and
    // Append returns an error.
    fd_ = -1;
}

engine::Result<void> RecordingJournal::Remove() {
    Close();
    // A file that is already gone counts as removed, so calling this twice is harmless.
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) return engine::Error{Errno("cannot remove", path_)};
    return {};
}

std::string RecordingJournal::Line(const JournalPoint& point) {
    // The longest line fits: 20 characters for the time, 24 for each coordinate in its shortest
    // form and two spaces make 70 of the 96. That form reads back as exactly the same double.
    char text[96];
    char* end = text + sizeof text;
    char* at = std::to_chars(text, end, point.unixMs).ptr;
    *at++ = ' ';
    at = std::to_chars(at, end, point.lon).ptr;
    *at++ = ' ';
    at = std::to_chars(at, end, point.lat).ptr;
    return std::string(text, at);
}

engine::Result<JournalContents> RecordingJournal::Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return engine::Error{Errno("cannot open", path)};
    std::ostringstream whole;
    whole << file.rdbuf();
    if (file.bad()) return engine::Error{"cannot read " + path};
    std::string text = whole.str();

    JournalContents contents;
    std::string_view rest(text);
    size_t headerEnd = rest.find('\n');
    // Without a line end the header itself was cut short, and a user or start date taken from it
    // could be incomplete.
    if (headerEnd == std::string_view::npos || !ParseHeader(rest.substr(0, headerEnd), contents.header))
        return engine::Error{"the journal " + path + " has no readable header"};
    rest.remove_prefix(headerEnd + 1);
    // A point is about 40 bytes: reserving avoids regrowing a long journal's list.
    contents.points.reserve(rest.size() / 40 + 1);
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            // Written up to the cut and no further: what is there may read as a shorter, wrong number.
            contents.torn = true;
            break;
        }
        JournalPoint point;
        if (ParsePoint(rest.substr(0, end), point))
            contents.points.push_back(point);
        else
            ++contents.skipped;
        // A stored line ends in a line feed, so end + 1 is at most the size of the rest, and the
        // loop stops when nothing is left.
        rest.remove_prefix(end + 1);
    }
    return contents;
}

}  // namespace korvane::main
