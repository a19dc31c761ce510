// Merging one 50-entry answer into a village file of 80,000 lines, against reading and writing that file
// once with the same atomic replace (the least any merge must do), timed in the same iterations. The merge
// done the naive way, one full rewrite per entry, is measured too for scale.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
#include "sales/regions/RegionFile.h"

namespace {

using Clock = std::chrono::steady_clock;
using korvane::main::RegionFile;

constexpr int kFileLines = 80'000;
constexpr int kAnswer = 50;

std::string VillageLine(int i) {
    char line[96];
    std::snprintf(line, sizeof line, "%02d.%02d.%02d.%04d,Kelurahan Nomor %d,%02d.%02d.%02d", 11 + i / 20000,
                  i / 400 % 50, i / 20 % 20, 1000 + i % 20, i, 11 + i / 20000, i / 400 % 50, i / 20 % 20);
    return line;
}

class VillageFile {
public:
    VillageFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "region-bench-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        path_ = dir_ + "/kelurahan.csv";
        RegionFile::Lines lines;
        for (int i = 0; i < kFileLines; ++i) lines.push_back(VillageLine(i * 2));  // the odd ones come later
        original_ = RegionFile::Merged({}, std::move(lines));
        Restore();
    }
    ~VillageFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Restore() const {
        std::string text;
        for (auto& line : original_) text += line + "\n";
        (void)engine::WriteFileAtomically(path_, text);
    }
    // An answer of entries the file does not hold yet, spread over the file.
    static RegionFile::Lines Answer(int round) {
        RegionFile::Lines answer;
        for (int i = 0; i < kAnswer; ++i)
            answer.push_back(VillageLine((round * kAnswer + i) * 2 % (2 * kFileLines) + 1));
        return answer;
    }
    const std::string& path() const { return path_; }

private:
    std::string dir_;
    std::string path_;
    RegionFile::Lines original_;
};

void ReadWriteOnce(const std::string& path) {
    auto text = engine::ReadWholeFile(path);
    benchmark::DoNotOptimize(text);
    (void)engine::WriteFileAtomically(path, text.value_or(""));
}

// Each iteration merges a new answer and, in the same iteration, reads and writes the file once; the
// counters give both times and their ratio.
void BM_MergeAnswerVsReadWriteOnce(benchmark::State& state) {
    VillageFile file;
    double merge = 0, reference = 0;
    int round = 0;
    for (auto _ : state) {
        RegionFile::Lines answer = VillageFile::Answer(round++);
        auto start = Clock::now();
        auto merged = RegionFile::Merge(file.path(), answer);
        auto middle = Clock::now();
        ReadWriteOnce(file.path());
        auto end = Clock::now();
        if (!merged) state.SkipWithError(merged.error().c_str());
        merge += std::chrono::duration<double, std::milli>(middle - start).count();
        reference += std::chrono::duration<double, std::milli>(end - middle).count();
        state.PauseTiming();
        file.Restore();
        state.ResumeTiming();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["merge_ms"] = merge / n;
    state.counters["read_write_ms"] = reference / n;
    state.counters["ratio"] = reference > 0 ? merge / reference : 0;
}
BENCHMARK(BM_MergeAnswerVsReadWriteOnce)->Unit(benchmark::kMillisecond);

void BM_OneRewritePerEntry(benchmark::State& state) {
    VillageFile file;
    int round = 0;
    for (auto _ : state) {
        for (const std::string& line : VillageFile::Answer(round++))
            if (auto merged = RegionFile::Merge(file.path(), {line}); !merged)
                state.SkipWithError(merged.error().c_str());
        state.PauseTiming();
        file.Restore();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OneRewritePerEntry)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
