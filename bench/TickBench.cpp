// One frame of a settled screen: a list of 10,000 active objects (rows of the 12-object template, each object
// with one to three components) where nothing changed, so the frame should cost next to nothing. The
// reference, in the same iterations, visits a tree of the same number of bare heap nodes and components.

#include "BenchRows.h"
#include "engine/ui/LayoutSystem.h"

namespace {

constexpr int kObjects = 10000;

int CountObjects(const engine::GameObject& object) {
    int count = 1;
    for (auto& child : object.children()) count += CountObjects(*child);
    return count;
}

void BM_QuietTick(benchmark::State& state) {
    engine::Engine engine;
    auto& layout = engine.AddSystem<engine::ui::LayoutSystem>();
    bench::RegisterRowTemplate();
    engine::GameObject* prototype = engine.templates().Load(bench::kRowTemplate);
    bench::ListScene scene = bench::MakeListScene();
    // Canvas and content, then rows, then loose objects to make up the count exactly.
    int rows = (kObjects - 2) / bench::kObjectsPerRow;
    for (int i = 0; i < rows; ++i) engine.Instantiate(*prototype, scene.content);
    for (int i = 2 + rows * bench::kObjectsPerRow; i < kObjects; ++i)
        engine::GameObject::Create("Spare", scene.canvas).AddComponent<bench::Picture>();
    for (int i = 0; i < 3; ++i) engine.Tick(1.0 / 60);

    bench::PlainNode plain;
    for (int i = 0; i < rows; ++i) bench::PlainRow(plain.Add("Row"));
    for (int i = 2 + rows * bench::kObjectsPerRow; i < kObjects; ++i)
        plain.Add("Spare").With<bench::PlainPicture>();

    uint64_t rebuildsBefore = layout.rebuildCount();
    double tickNs = 0, visitNs = 0;
    for (auto _ : state) {
        auto t0 = bench::Clock::now();
        engine.Tick(1.0 / 60);
        auto t1 = bench::Clock::now();
        int visited = 0;
        plain.Visit(visited);
        benchmark::DoNotOptimize(visited);
        auto t2 = bench::Clock::now();
        tickNs += bench::Nanoseconds(t1 - t0);
        visitNs += bench::Nanoseconds(t2 - t1);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    double n = static_cast<double>(state.iterations());
    state.counters["objects"] = CountObjects(*scene.canvas);
    state.counters["tick_us"] = tickNs / n / 1e3;
    state.counters["visit_us"] = visitNs / n / 1e3;
    state.counters["tick_vs_visit"] = tickNs / visitNs;
    state.counters["rebuilds"] = static_cast<double>(layout.rebuildCount() - rebuildsBefore);
}
BENCHMARK(BM_QuietTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
