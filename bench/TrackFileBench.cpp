// A 100,000-point track saved and read back the whole way, against pugixml alone on the same document,
// timed in the same iterations:
//   save: bounds into the document, XML text, Base64, atomic file  vs  pugixml saving to a file written the
//         same durable way (written, flushed to the disk, renamed over the old one), as every save is;
//   read: file, Base64, XML parse, the points                      vs  pugixml parsing the XML text.
// pugixml serialising in memory only is kept for scale, so that the share of the disk shows. Documents are
// freed outside the timed parts on both sides. Recording the points (AddLocation) is timed once for scale.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "tracking/pathlog/MapsLogsPath.h"
#include "tracking/pathlog/TrackFile.h"

namespace {

using Clock = std::chrono::steady_clock;
using korvane::main::GpxDocument;
using korvane::main::MapsLogsPath;
using korvane::main::TrackFile;

constexpr int kPoints = 100000;
constexpr const char* kKey = "2024-03-05 14:20:00";

class StringWriter final : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

// An engine on a throw-away data directory with a logger holding a recorded track.
class Track {
public:
    Track() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        std::string pattern = (std::filesystem::temp_directory_path() / "track-bench-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        engine_.application().info.persistentDataPath = dir_;
        MapsLogsPath::Configure({"support@lumbra.example", "https://lumbra.example/domity"});
        logger_ = &engine::GameObject::Create("Logger").AddComponent<MapsLogsPath>();
        logger_->Init();
        auto t0 = Clock::now();
        // A walk around Jakarta, a few metres per point.
        for (int i = 0; i < kPoints; ++i) {
            engine::Vector2 p{106.8f + 0.00003f * static_cast<float>(i % 1000),
                              -6.2f - 0.00002f * static_cast<float>(i / 1000)};
            (void)logger_->AddLocation("Record " + std::to_string(i + 1), p, "sales");
        }
        recordSeconds_ = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    ~Track() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return !dir_.empty() && logger_->Count() == kPoints; }
    const std::string& dir() const { return dir_; }
    MapsLogsPath& logger() { return *logger_; }
    double recordSeconds() const { return recordSeconds_; }

private:
    engine::Engine engine_;
    std::string dir_;
    MapsLogsPath* logger_ = nullptr;
    double recordSeconds_ = 0;
};

void BM_TrackSave(benchmark::State& state) {
    Track track;
    if (!track.ok()) {
        state.SkipWithError("no track");
        return;
    }
    const pugi::xml_document& xml = track.logger().gpx()->xml();
    const std::string referenceFile = track.dir() + "/reference.gpx";
    double ours = 0, inMemory = 0, durable = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (!track.logger().Save(kKey).ok()) state.SkipWithError("save failed");
        auto t1 = Clock::now();
        std::string text;
        StringWriter writer(text);
        xml.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
        benchmark::DoNotOptimize(text.data());
        auto t2 = Clock::now();
        if (!engine::WriteFileAtomically(referenceFile, text, 0600).ok()) state.SkipWithError("write failed");
        auto t3 = Clock::now();
        bytes = text.size();
        ours += std::chrono::duration<double>(t1 - t0).count();
        inMemory += std::chrono::duration<double>(t2 - t1).count();
        durable += std::chrono::duration<double>(t3 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    double n = static_cast<double>(state.iterations());
    state.counters["save_ms"] = ours / n * 1e3;
    state.counters["pugixml_durable_save_ms"] = durable / n * 1e3;
    state.counters["save_vs_pugixml_durable"] = ours / durable;
    state.counters["pugixml_in_memory_ms"] = inMemory / n * 1e3;
    state.counters["save_vs_pugixml_in_memory"] = ours / inMemory;
    state.counters["xml_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["record_100k_ms"] = track.recordSeconds() * 1e3;
}
BENCHMARK(BM_TrackSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TrackRead(benchmark::State& state) {
    Track track;
    if (!track.ok() || !track.logger().Save(kKey).ok()) {
        state.SkipWithError("no track");
        return;
    }
    const std::string xml = track.logger().gpx()->Serialize();
    double ours = 0, reference = 0;
    for (auto _ : state) {
        std::unique_ptr<GpxDocument> read;
        pugi::xml_document document;
        auto t0 = Clock::now();
        auto text = TrackFile::Load(kKey);
        if (text)
            if (auto parsed = GpxDocument::Parse(std::move(text.value()))) read = std::move(parsed.value());
        if (!read || read->Count() != kPoints) state.SkipWithError("read failed");
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(document.load_buffer(xml.data(), xml.size()));
        auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        reference += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = ours / n * 1e3;
    state.counters["pugixml_parse_ms"] = reference / n * 1e3;
    state.counters["read_vs_pugixml"] = ours / reference;
}
BENCHMARK(BM_TrackRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
