// The option picker with 10,000 options built from the real row template: showing it (the rows are built
// beforehand) and one keystroke of filtering, each with the frame that lays the list out. A keystroke either
// keeps the same rows ("BANDUNG" after "bandun") or turns every row over ("bandung" after "JAKARTA"), which
// lays the list out again. A scroll frame moves the list's content. live_rows: the rows switched on, those
// near the view. References in the same iterations: moving
// the same rows under a plain parent, a bare lower-case substring scan over the same texts, and a frame in
// which nothing changed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystems.h"
#include "templates/Registry.h"
#include "templates/ui/SelectionTemplates.h"
#include "ui/SelectionManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kOptions = 10000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string OptionText(int i) {
    return "Toko Outlet " + std::to_string(i) + (i % 3 ? " Jakarta" : " Bandung");
}

struct PickerScene {
    engine::Engine engine;
    engine::GameObject* holder = nullptr;
    quil::ui::SelectionManager* picker = nullptr;

    PickerScene() {
        engine::ui::InstallUi(engine);
        templates::RegisterAll();
        holder = &engine::GameObject::Create("Holder");
        picker = quil::ui::SelectionManager::Instance();
        Frame();
    }
    void Frame() { engine.Tick(1.0 / 60); }
    quil::ui::SelectionOptions BuildRows() {
        engine::GameObject* row = engine.templates().Load(templates::kSelectionOptionPath);
        quil::ui::SelectionOptions options;
        for (int i = 0; i < kOptions; ++i) {
            engine::GameObject& copy = engine.Instantiate(*row, holder);
            copy.Find("PanelText/Label1")->GetComponent<engine::ui::Text>()->SetText(OptionText(i));
            options.Add(OptionText(i), &copy);
        }
        return options;
    }
};

void BM_PickerShow(benchmark::State& state) {
    PickerScene scene;
    double referenceMs = 0, showMs = 0, callMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto options = scene.BuildRows();
        scene.Frame();
        state.ResumeTiming();

        auto t0 = Clock::now();
        scene.picker->Show("Daftar Outlet", options, true, true);
        auto tShown = Clock::now();
        scene.Frame();
        auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        showMs += Ms(t1 - t0);
        callMs += Ms(tShown - t0);

        state.PauseTiming();
        scene.picker->Hide();
        for (int i = 0; i < 30; ++i) scene.Frame();
        auto moved = scene.BuildRows();
        engine::GameObject& plain = engine::GameObject::Create("Plain");
        scene.Frame();
        auto r0 = Clock::now();
        for (auto& [text, row] : moved) row->SetParent(&plain);
        auto r1 = Clock::now();
        referenceMs += Ms(r1 - r0);
        scene.engine.Destroy(plain);
        scene.Frame();
        state.ResumeTiming();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["show_ms"] = showMs / n;
    state.counters["show_call_ms"] = callMs / n;  // Show itself; the rest is its frame
    state.counters["reparent_ms"] = referenceMs / n;
    state.counters["show_vs_reparent"] = showMs / referenceMs;
}

void BM_PickerKeystroke(benchmark::State& state) {
    PickerScene scene;
    auto options = scene.BuildRows();
    scene.picker->Show("Daftar Outlet", options, true, true);
    for (int i = 0; i < 30; ++i) scene.Frame();
    std::vector<std::string> texts;
    for (int i = 0; i < kOptions; ++i) texts.push_back(OptionText(i));

    const bool allRowsFlip = state.range(0) != 0;
    const char* keywords[2] = {"BANDUNG", "bandun"};
    if (allRowsFlip) {
        keywords[0] = "bandung";
        keywords[1] = "JAKARTA";
    }
    // The list as the first keyword left it, so that the first measured keystroke is like the others.
    scene.picker->OnSearching(keywords[1]);
    scene.Frame();
    auto* layout = engine::ui::LayoutSystem::Find();
    const uint64_t rebuildsBefore = layout->rebuildCount();
    double filterMs = 0, scanMs = 0;
    size_t visible = 0;
    int k = 0;
    for (auto _ : state) {
        std::string keyword = keywords[k++ % 2];
        auto t0 = Clock::now();
        scene.picker->OnSearching(keyword);
        scene.Frame();
        auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        filterMs += Ms(t1 - t0);

        auto r0 = Clock::now();
        std::string lowered = keyword;
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        visible = 0;
        for (auto& text : texts) {
            std::string t = text;
            std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
            visible += t.find(lowered) != std::string::npos;
        }
        auto r1 = Clock::now();
        benchmark::DoNotOptimize(visible);
        scanMs += Ms(r1 - r0);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["keystroke_ms"] = filterMs / n;
    state.counters["scan_ms"] = scanMs / n;
    state.counters["keystroke_vs_scan"] = filterMs / scanMs;
    state.counters["matches"] = static_cast<double>(visible);
    state.counters["layouts_per_keystroke"] =
        static_cast<double>(layout->rebuildCount() - rebuildsBefore) / n;
    state.counters["live_rows"] = static_cast<double>(scene.picker->rows().liveCount());
}

void BM_PickerScroll(benchmark::State& state) {
    PickerScene scene;
    auto options = scene.BuildRows();
    scene.picker->Show("Daftar Outlet", options, true, true);
    for (int i = 0; i < 30; ++i) scene.Frame();
    engine::GameObject* content = scene.picker->parentList.Get();
    auto* layout = engine::ui::LayoutSystem::Find();
    const uint64_t rebuildsBefore = layout->rebuildCount();
    double scrollMs = 0, idleMs = 0;
    float y = content->transform().anchoredPosition().y;
    for (auto _ : state) {
        y += 12;
        auto t0 = Clock::now();
        content->transform().SetAnchoredPosition({content->transform().anchoredPosition().x, y});
        scene.Frame();
        auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        scrollMs += Ms(t1 - t0);

        auto r0 = Clock::now();
        scene.Frame();
        idleMs += Ms(Clock::now() - r0);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["scroll_ms"] = scrollMs / n;
    state.counters["idle_frame_ms"] = idleMs / n;
    state.counters["scroll_vs_idle"] = scrollMs / idleMs;
    // Roots visited; a finished list is visited and left as it was.
    state.counters["layouts_per_frame"] = static_cast<double>(layout->rebuildCount() - rebuildsBefore) / n;
}

}  // namespace

BENCHMARK(BM_PickerShow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PickerKeystroke)
    ->ArgName("all_rows_flip")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_PickerScroll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
