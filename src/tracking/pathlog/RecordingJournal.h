#pragma once
// The journal of an open recording: one small text file per recording in the data directory's "journal"
// folder, so that a path outlives the app being killed before sharing stops. The first line names the
// recording (order, user, start time, the request id its upload goes out with); each later line is one
// position, "unix_ms lon lat", the coordinates in the shortest text that reads back to the same double.
// Every point is written to the file at once (a killed process loses nothing), and the file is flushed to
// the disk at most every few seconds and when recording stops, so a power cut loses at most those seconds.
// Reading a journal back keeps what a crash left readable: a torn last line is dropped, a line that is not
// a position is skipped and counted.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Result.h"

namespace korvane::main {

struct JournalHeader {
    std::string orderId;
    std::string username;
    std::string startDate;        // "yyyy-MM-dd HH:mm:ss", also the track file's key
    std::string clientRequestId;  // the upload's, so that a second close finds the first one's entry
    std::string nodeName = "sales";
    friend bool operator==(const JournalHeader&, const JournalHeader&) = default;
};

struct JournalPoint {
    int64_t unixMs = 0;
    double lon = 0;
    double lat = 0;
    friend bool operator==(const JournalPoint&, const JournalPoint&) = default;
};

struct JournalContents {
    JournalHeader header;
    std::vector<JournalPoint> points;
    size_t skipped = 0;  // lines that were not a position
    bool torn = false;   // the last line had no end: a write cut short
};

class RecordingJournal {
public:
    static constexpr const char* kDirectory = "journal";
    static constexpr const char* kSuffix = ".journal";
    // The longest a written point waits for the disk.
    static constexpr std::chrono::seconds kFlushEvery{5};

    // The folder of the journals, created when missing; empty without a data directory.
    static std::string Directory();
    // The journals lying in Directory(), oldest name first.
    static std::vector<std::string> List();

    // A new journal with `header` on its first line, flushed to the disk before it returns.
    static engine::Result<std::unique_ptr<RecordingJournal>> Open(const JournalHeader& header);
    // Flushes and closes; the file stays for the next start to close.
    ~RecordingJournal();
    RecordingJournal(const RecordingJournal&) = delete;
    RecordingJournal& operator=(const RecordingJournal&) = delete;

    // Writes one position; flushes to the disk when the last flush is kFlushEvery old.
    engine::Result<void> Append(const JournalPoint& point);
    // Flushes to the disk when points wait and the last flush is kFlushEvery old.
    engine::Result<void> FlushIfDue();
    engine::Result<void> Flush();
    // Closes and deletes the file: the recording is safe elsewhere, or dropped.
    engine::Result<void> Remove();

    const JournalHeader& header() const { return header_; }
    const std::string& path() const { return path_; }

    // What the file at `path` holds; fails when it cannot be read or its first line is not a header.
    static engine::Result<JournalContents> Read(const std::string& path);
    // The text of one point, without its line end.
    static std::string Line(const JournalPoint& point);

private:
    RecordingJournal(std::string path, int fd, JournalHeader header);
    void Close();

    std::string path_;
    int fd_ = -1;
    JournalHeader header_;
    bool unflushed_ = false;
    std::chrono::steady_clock::time_point flushedAt_;
};

}  // namespace korvane::main
