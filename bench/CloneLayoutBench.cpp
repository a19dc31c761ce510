// Filling a list: 1,000 copies of a 12-object row template instantiated under a vertical layout with a
// content size fitter, then laid out at once. The reference, in the same iterations, allocates the same
// 12,000 objects as bare heap structs. Counters: per-object cost of each, creation and layout together
// against the bare allocation, and the layout alone.

#include "BenchRows.h"
#include "engine/ui/LayoutSystem.h"

namespace {

constexpr int kRows = 1000;

void BM_CloneAndLayoutRows(benchmark::State& state) {
    engine::Engine engine;
    auto& layout = engine.AddSystem<engine::ui::LayoutSystem>();
    bench::RegisterRowTemplate();
    engine::GameObject* prototype = engine.templates().Load(bench::kRowTemplate);
    bench::ListScene scene = bench::MakeListScene();
    engine.Tick(1.0 / 60);

    double allocNs = 0, cloneNs = 0, layoutNs = 0, contentHeight = 0;
    for (auto _ : state) {
        bench::SettleHeap();
        auto t0 = bench::Clock::now();
        std::vector<std::unique_ptr<bench::PlainNode>> plain;
        plain.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            plain.push_back(std::make_unique<bench::PlainNode>());
            plain.back()->name = "Row";
            bench::PlainRow(*plain.back());
        }
        auto t1 = bench::Clock::now();
        benchmark::DoNotOptimize(plain.data());

        bench::SettleHeap();
        auto t2 = bench::Clock::now();
        for (int i = 0; i < kRows; ++i) engine.Instantiate(*prototype, scene.content);
        auto t3 = bench::Clock::now();
        layout.ForceRebuild(*scene.content);
        auto t4 = bench::Clock::now();

        contentHeight = scene.content->transform().rect().height;
        allocNs += bench::Nanoseconds(t1 - t0);
        cloneNs += bench::Nanoseconds(t3 - t2);
        layoutNs += bench::Nanoseconds(t4 - t3);
        state.SetIterationTime(std::chrono::duration<double>(t4 - t2).count());

        state.PauseTiming();
        plain.clear();
        while (scene.content->childCount() > 0)
            engine.DestroyImmediate(*scene.content->GetChild(scene.content->childCount() - 1));
        engine.Tick(1.0 / 60);  // lets the queued starts of the destroyed rows drain
        state.ResumeTiming();
    }
    double n = static_cast<double>(state.iterations());
    double objects = kRows * bench::kObjectsPerRow;
    state.counters["alloc_ns_per_object"] = allocNs / n / objects;
    state.counters["clone_ns_per_object"] = cloneNs / n / objects;
    state.counters["clone_vs_alloc"] = cloneNs / allocNs;
    state.counters["layout_ms"] = layoutNs / n / 1e6;
    state.counters["clone_and_layout_ms"] = (cloneNs + layoutNs) / n / 1e6;
    state.counters["alloc_ms"] = allocNs / n / 1e6;
    state.counters["clone_and_layout_vs_alloc"] = (cloneNs + layoutNs) / allocNs;
    state.counters["content_height"] = contentHeight;  // a check that the layout ran: 1000 rows of 160 + gaps
}
BENCHMARK(BM_CloneAndLayoutRows)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
