// A frame of the real orders screen, its list filled from one answer until the scene holds 10,000 objects,
// through the window's path: tick, then draw list and rendering of the 1080x2400 screen when the frame
// changed. Unchanged: nothing moved, so nothing should be drawn. Changed: one order's outlet name is new.
// The reference, in the same iterations, is the same unchanged frame drawn in full, as the window drew
// every frame before it learnt to rest. Beside it, a frame of dragging the list of 1,000 orders.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystems.h"
#include "hosts/sdl/ScreenPainter.h"
#include "hosts/sdl/SdlFontMetrics.h"
#include "sales/orders/MenuOrders.h"
#include "templates/Registry.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kObjects = 10000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int CountObjects(const engine::GameObject& object) {
    int count = 1;
    for (auto& child : object.children()) count += CountObjects(*child);
    return count;
}

int SceneObjects(engine::Engine& engine) {
    int count = 0;
    engine.ForEachRoot([&](engine::GameObject& root) { count += CountObjects(root); });
    return count;
}

std::string Answer(int orders) {
    std::string json = R"({"status":"success","message":"ok","data":[)";
    for (int i = 0; i < orders; ++i) {
        if (i) json += ",";
        std::string n = std::to_string(i);
        json +=
            R"({"created_at":"2026-12-01 09:15:00","id_order":"ORD-)" + n + R"(","sales":"sales1",)" +
            R"("id_outlet":"OTL-)" + n + R"(","nama_outlet":"Toko Outlet )" + n +
            R"(","provinsi":"DKI JAKARTA","kota":"KOTA ADM. JAKARTA PUSAT","kecamatan":"GAMBIR",)" +
            R"("kelurahan":"CIDENG","product":[{"kode_product":"PRD-001","nama_product":"Beras Premium 5 kg",)" +
            R"("qty":2,"harga_per_pcs":72000,"total_harga":144000}]})";
    }
    return json + "]}";
}

struct OrdersScreen {
    engine::Engine engine;
    korvane::main::MenuOrders* screen = nullptr;

    // `orders` 0: as many as make up kObjects.
    explicit OrdersScreen(int orders = 0) {
        auto metrics = hosts::SdlFontMetrics::Create();
        if (metrics) engine::ui::FontMetrics::Set(std::move(metrics.value()));
        engine::ui::InstallUi(engine);
        templates::RegisterAll();
        engine.scenes().LoadScene("MenuOrders");
        Frames(3);
        screen = engine.FindObjectOfType<korvane::main::MenuOrders>();
        // One row's size, then as many rows as make up the count.
        int before = SceneObjects(engine);
        screen->ShowOrders(true, Answer(1));
        Frames(2);
        int perRow = std::max(1, SceneObjects(engine) - before);
        screen->ClearChildren(screen->parentList.Get());
        Frames(2);
        screen->ShowOrders(true, Answer(orders > 0 ? orders : (kObjects - before + perRow - 1) / perRow));
        Frames(3);
    }
    ~OrdersScreen() { engine::ui::FontMetrics::Set(nullptr); }
    void Frames(int n, const engine::FrameInput& input = {}) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0 / 60, input);
    }
    // The outlet name of the first row.
    engine::ui::Text* FirstTitle() {
        engine::GameObject* row = screen->parentList->GetChild(0);
        for (auto* text : row->GetComponentsInChildren<engine::ui::Text>())
            if (text->text().starts_with("Toko")) return text;
        return nullptr;
    }
};

void BM_IdleFrame(benchmark::State& state) {
    OrdersScreen scene;
    hosts::ScreenPainter window(1080, 2400);
    hosts::ScreenPainter everyFrame(1080, 2400, true);
    engine::ui::Text* title = scene.FirstTitle();
    if (!title) {
        state.SkipWithError("the orders screen shows no outlet name");
        return;
    }
    scene.Frames(1);
    window.Paint(scene.engine);
    everyFrame.Paint(scene.engine);

    double unchangedMs = 0, changedMs = 0, fullMs = 0;
    int drawnUnchanged = 0, drawnChanged = 0, name = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        scene.engine.Tick(1.0 / 60);
        drawnUnchanged += !window.Paint(scene.engine).empty();
        auto t1 = Clock::now();
        scene.engine.Tick(1.0 / 60);
        everyFrame.Paint(scene.engine);
        auto t2 = Clock::now();
        title->SetText("Toko Outlet " + std::to_string(++name % 2));
        auto t3 = Clock::now();
        scene.engine.Tick(1.0 / 60);
        drawnChanged += !window.Paint(scene.engine).empty();
        auto t4 = Clock::now();
        unchangedMs += Ms(t1 - t0);
        fullMs += Ms(t2 - t1);
        changedMs += Ms(t4 - t3);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        // What the changed frame left behind is taken here, so that the next unchanged frame is one.
        state.PauseTiming();
        scene.engine.Tick(1.0 / 60);
        window.Paint(scene.engine);
        state.ResumeTiming();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["objects"] = SceneObjects(scene.engine);
    state.counters["unchanged_ms"] = unchangedMs / n;
    state.counters["changed_ms"] = changedMs / n;
    state.counters["full_redraw_ms"] = fullMs / n;
    state.counters["unchanged_vs_full"] = unchangedMs / fullMs;
    state.counters["changed_vs_full"] = changedMs / fullMs;
    // Checks that the skipping is real: no unchanged frame drawn, every changed one drawn.
    state.counters["unchanged_frames_drawn"] = drawnUnchanged;
    state.counters["changed_frames_drawn"] = drawnChanged / n;
}
BENCHMARK(BM_IdleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// A finger dragging the list of 1,000 orders up and down, 24 pixels a frame: every frame moves every
// visible row. The window keeps 60 frames a second while one frame, tick and redraw of what moved, stays
// under a 60th of a second.
void BM_ScrollFrame(benchmark::State& state) {
    OrdersScreen scene(1000);
    hosts::ScreenPainter window(1080, 2400);
    engine::FrameInput finger;
    finger.pointerPresent = finger.pointerDown = true;
    finger.pointerPosition = {540, 1200};
    finger.touches = {finger.pointerPosition};
    scene.Frames(1, finger);
    window.Paint(scene.engine);
    double frameMs = 0;
    int step = 0, drawn = 0;
    for (auto _ : state) {
        // Forty frames up, forty down: the list stays scrolled within its rows.
        finger.pointerPosition.y += (step++ / 40) % 2 == 0 ? 24.0f : -24.0f;
        finger.touches = {finger.pointerPosition};
        auto t0 = Clock::now();
        scene.engine.Tick(1.0 / 60, finger);
        drawn += !window.Paint(scene.engine).empty();
        auto t1 = Clock::now();
        frameMs += Ms(t1 - t0);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    double n = static_cast<double>(state.iterations());
    state.counters["scroll_frame_ms"] = frameMs / n;
    state.counters["frame_budget_ms"] = 1000.0 / 60;
    state.counters["scroll_vs_budget"] = frameMs / n / (1000.0 / 60);
    state.counters["frames_drawn"] = drawn / n;  // 1: every frame of the drag moved something
}
BENCHMARK(BM_ScrollFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(240);

}  // namespace
