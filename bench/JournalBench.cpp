// The recording journal: appending one position, and closing a long journal into its track, each against a
// reference timed in the same run:
//   append: our line, written to the file, with the flush at stop spread over the points  vs  a bare
//           buffered fwrite of the same line text, with its fflush and flush to the disk at the end;
//   recover: reading a 100,000-point journal and saving it as its track file  vs  reading the file whole.
// The flush to the disk alone is also reported, since a recording pays one every few seconds.

#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "tracking/pathlog/JournalRecovery.h"
#include "tracking/pathlog/MapsLogsPath.h"
#include "tracking/pathlog/RecordingJournal.h"

namespace {

using Clock = std::chrono::steady_clock;
using korvane::main::JournalHeader;
using korvane::main::JournalPoint;
using korvane::main::RecordingJournal;

constexpr int kAppends = 20000;
constexpr int kRecoveredPoints = 100000;

// An engine on a throw-away data directory.
class DataDirectory {
public:
    DataDirectory() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        std::string pattern = (std::filesystem::temp_directory_path() / "journal-bench-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        engine_.application().info.persistentDataPath = dir_;
        korvane::main::MapsLogsPath::Configure({"support@lumbra.example", "https://lumbra.example/domity"});
    }
    ~DataDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return !dir_.empty(); }
    const std::string& dir() const { return dir_; }

private:
    engine::Engine engine_;
    std::string dir_;
};

const JournalHeader kHeader{"ORD-1", "sales1", "2027-01-03 06:00:00", "0123abcd-bench", "sales"};

// A walk around Jakarta, a few metres per point, as the location service reports it (floats widened).
JournalPoint Walk(int i) {
    return {1767420000000 + 1000LL * i, static_cast<double>(106.8f + 0.00003f * static_cast<float>(i % 1000)),
            static_cast<double>(-6.2f - 0.00002f * static_cast<float>(i / 1000))};
}

void BM_JournalAppend(benchmark::State& state) {
    DataDirectory data;
    if (!data.ok()) {
        state.SkipWithError("no data directory");
        return;
    }
    const std::string referencePath = data.dir() + "/reference.txt";
    double ours = 0, reference = 0, flush = 0;
    for (auto _ : state) {
        auto journal = RecordingJournal::Open(kHeader);
        if (!journal) {
            state.SkipWithError("open failed");
            return;
        }
        auto t0 = Clock::now();
        for (int i = 0; i < kAppends; ++i)
            if (!journal.value()->Append(Walk(i))) state.SkipWithError("append failed");
        auto t1 = Clock::now();
        if (!journal.value()->Flush()) state.SkipWithError("flush failed");
        auto t2 = Clock::now();
        FILE* file = std::fopen(referencePath.c_str(), "w");
        for (int i = 0; i < kAppends; ++i) {
            std::string line = RecordingJournal::Line(Walk(i));
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), file);
        }
        std::fflush(file);
        ::fdatasync(::fileno(file));
        std::fclose(file);
        auto t3 = Clock::now();
        (void)journal.value()->Remove();
        ours += std::chrono::duration<double>(t2 - t0).count();
        flush += std::chrono::duration<double>(t2 - t1).count();
        reference += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    double n = static_cast<double>(state.iterations()) * kAppends;
    state.counters["append_us"] = ours / n * 1e6;
    state.counters["fwrite_us"] = reference / n * 1e6;
    state.counters["append_vs_fwrite"] = ours / reference;
    state.counters["flush_ms"] = flush / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_JournalAppend)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_JournalRecover(benchmark::State& state) {
    DataDirectory data;
    if (!data.ok()) {
        state.SkipWithError("no data directory");
        return;
    }
    std::string path;
    {
        auto journal = RecordingJournal::Open(kHeader);
        if (!journal) {
            state.SkipWithError("open failed");
            return;
        }
        for (int i = 0; i < kRecoveredPoints; ++i) (void)journal.value()->Append(Walk(i));
        path = journal.value()->path();
    }
    double ours = 0, reference = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto read = RecordingJournal::Read(path);
        if (!read || read.value().points.size() != kRecoveredPoints)
            state.SkipWithError("read failed");
        else if (!korvane::main::JournalRecovery::SaveTrack(read.value()))
            state.SkipWithError("save failed");
        auto t1 = Clock::now();
        std::ifstream file(path, std::ios::binary);
        std::ostringstream whole;
        whole << file.rdbuf();
        benchmark::DoNotOptimize(whole.str().data());
        auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        reference += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    double n = static_cast<double>(state.iterations());
    state.counters["recover_ms"] = ours / n * 1e3;
    state.counters["read_whole_ms"] = reference / n * 1e3;
    state.counters["recover_vs_read_whole"] = ours / reference;
}
BENCHMARK(BM_JournalRecover)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
