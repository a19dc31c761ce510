// The orders screen filling its list from one answer of 1,000 orders (three lines each): parsing, one row
// per order from the real row template with its texts and total, and the frame that lays the list out.
// Reference in the same iterations: copying the same number of row templates under the same list, unfilled,
// with its frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/UiSystems.h"
#include "sales/orders/MenuOrders.h"
#include "templates/Registry.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kOrders = 1000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Builds the JSON by hand, putting a comma before each element except the first, so both arrays
// stay valid. Order 7 gets the id ORD-7 and the products PRD-000 to PRD-002. Each line's total
// agrees with its quantity and price: 2 x 72000 = 144000.
std::string Answer() {
    std::string json = R"({"status":"success","message":"ok","data":[)";
    for (int i = 0; i < kOrders; ++i) {
        if (i) json += ",";
        std::string n = std::to_string(i);
        json += R"({"created_at":"2026-12-01 09:15:00","id_order":"ORD-)" + n + R"(","sales":"sales1",)" +
                R"("id_outlet":"OTL-)" + n + R"(","nama_outlet":"Toko Outlet )" + n +
                R"(","provinsi":"DKI JAKARTA","kota":"KOTA ADM. JAKARTA PUSAT","kecamatan":"GAMBIR",)" +
                R"("kelurahan":"CIDENG","product":[)";
        for (int line = 0; line < 3; ++line) {
            if (line) json += ",";
            json +=
                R"({"kode_product":"PRD-00)" + std::to_string(line) +
                R"(","nama_product":"Beras Premium 5 kg","qty":2,"harga_per_pcs":72000,"total_harga":144000})";
        }
        json += "]}";
    }
    return json + "]}";
}

// Owns the engine and keeps a plain pointer to the screen found in it, so the pointer must not be
// used after the scene object is gone.
struct OrdersScene {
    engine::Engine engine;
    korvane::main::MenuOrders* screen = nullptr;

    OrdersScene() {
        // The UI systems and the row templates are in place before the scene is loaded, and the
        // screen is looked up only after three frames have run.
        engine::ui::InstallUi(engine);
        templates::RegisterAll();
        engine.scenes().LoadScene("MenuOrders");
        Frames(3);
        screen = engine.FindObjectOfType<korvane::main::MenuOrders>();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0 / 60);
    }
    // The two frames let work left over from the removal run here, outside both timed spans,
    // instead of being charged to the next one.
    void Clear() {
        screen->ClearChildren(screen->parentList.Get());
        Frames(2);
    }
};

void BM_OrdersList(benchmark::State& state) {
    OrdersScene scene;
    const std::string answer = Answer();
    double listMs = 0, referenceMs = 0;
    size_t rows = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        scene.screen->ShowOrders(true, answer);
        scene.Frames();
        auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        listMs += Ms(t1 - t0);
        // Read before Clear empties the list, so the counter shows the rows of the last iteration.
        rows = scene.screen->parentList->childCount();

        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
        auto r0 = Clock::now();
        for (int i = 0; i < kOrders; ++i)
            scene.engine.Instantiate(*scene.screen->listItemPrefab, scene.screen->parentList.Get());
        scene.Frames();
        auto r1 = Clock::now();
        referenceMs += Ms(r1 - r0);
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["list_ms"] = listMs / n;
    state.counters["bare_rows_ms"] = referenceMs / n;
    // A ratio of sums equals the ratio of the averages, since n cancels: 300 ms against 150 ms
    // over ten iterations gives 30, 15 and 2.
    state.counters["list_vs_bare_rows"] = listMs / referenceMs;
    state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

// With manual time the reported figure is only what SetIterationTime received, the filled list and
// its frame. The bare rows appear in the counters alone.
BENCHMARK(BM_OrdersList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
