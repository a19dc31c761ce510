// Peak memory of the real binary, headless, as a sales user uses it: start, sign in as sales1 against the
// reference back-end (seeded with 1,000 orders of sales1), open the orders list and wait until all 1,000
// rows are in it and laid out, then draw that screen once (a screenshot). The figures are the process's
// peak resident set (VmHWM) at each step; the reference is the same process's peak at the sign-in screen,
// so the ratio is what signing in and the list add to a started app.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "AppDriver.h"
#include "fixtures/ServerProcess.h"

namespace {

using bench::Json;

constexpr int kOrders = 1000;
// The oldest of the made-up orders: the demo data holds orders 1 to 3, two of them sales1's.
constexpr const char* kLastRow = "ORD-1001";

int CountRows(const Json& node) {
    int rows = node.value("name", "").starts_with("ORD-") ? 1 : 0;
    if (auto children = node.find("children"); children != node.end())
        for (const Json& child : *children) rows += CountRows(child);
    return rows;
}

class Session {
public:
    explicit Session(bench::AppDriver& driver) : driver_(driver) {}
    bool Wait(const Json& condition, double seconds = 30) {
        return Do({{"cmd", "wait"}, {"until", condition}, {"timeout", seconds}});
    }
    bool Do(const Json& request) {
        result_ = driver_.Command(request);
        if (!result_ && error_.empty()) error_ = request.dump() + ": " + driver_.error();
        return result_.has_value();
    }
    const Json& result() const { return *result_; }
    const std::string& error() const { return error_; }

private:
    bench::AppDriver& driver_;
    std::optional<Json> result_;
    std::string error_;
};

void BM_PeakMemoryOrdersList(benchmark::State& state) {
    testing_support::ServerProcess server;
    server.AddArguments({"--seed-orders", std::to_string(kOrders)});
    if (std::string error = server.Start(); !error.empty()) {
        state.SkipWithError(("the back-end did not start: " + error).c_str());
        return;
    }
    double signInMb = 0, listMb = 0, drawnMb = 0, rssMb = 0;
    int rows = 0;
    for (auto _ : state) {
        bench::AppDriver driver;
        if (!driver.ok() || !driver.StartAutomation({"--config", server.clientConfigFile()})) {
            state.SkipWithError("the app did not start");
            break;
        }
        Session app(driver);
        bool ok = app.Wait({{"scene", "SignIn"}}) && app.Do({{"cmd", "advance"}, {"seconds", 1}});
        signInMb = driver.StatusMegabytes("VmHWM");
        ok = ok && app.Do({{"cmd", "type"}, {"name", "UsernameIF"}, {"text", "sales1"}}) &&
             app.Do({{"cmd", "type"}, {"name", "PasswordIF"}, {"text", "demo1234"}}) &&
             app.Do({{"cmd", "tap"}, {"name", "SignInBtn"}}) && app.Wait({{"scene", "MenuHome"}}) &&
             app.Wait({{"active", "MenuOrdersBtn"}}) && app.Do({{"cmd", "advance"}, {"seconds", 1}}) &&
             app.Do({{"cmd", "tap"}, {"name", "MenuOrdersBtn"}}) && app.Wait({{"scene", "MenuOrders"}}) &&
             app.Wait({{"active", kLastRow}}) && app.Do({{"cmd", "advance"}, {"seconds", 1}});
        listMb = driver.StatusMegabytes("VmHWM");
        rssMb = driver.StatusMegabytes("VmRSS");
        ok = ok && app.Do({{"cmd", "screenshot"}, {"file", driver.directory() + "/orders.png"}});
        drawnMb = driver.StatusMegabytes("VmHWM");
        // Counted last: the tree answer is large and would count towards the peak.
        ok = ok && app.Do({{"cmd", "tree"}});
        rows = ok ? CountRows(Json{{"children", app.result()}}) : 0;
        if (!ok) {
            state.SkipWithError(app.error().c_str());
            break;
        }
        if (rows != kOrders) {
            state.SkipWithError(("the list holds " + std::to_string(rows) + " rows").c_str());
            break;
        }
        if (driver.Quit() != 0) state.SkipWithError("the app did not quit cleanly");
    }
    state.counters["sign_in_hwm_MB"] = signInMb;
    state.counters["orders_list_hwm_MB"] = listMb;
    state.counters["orders_list_rss_MB"] = rssMb;
    state.counters["orders_drawn_hwm_MB"] = drawnMb;
    state.counters["orders_drawn_vs_sign_in"] = signInMb > 0 ? drawnMb / signInMb : 0;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PeakMemoryOrdersList)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
