// A process that queues one order in the outbox and dies at the step its argument names, the way a kill -9
// or a power cut would find it; with "resume" it runs the outbox until it is empty, as the next start does.
// Usage: outbox_crash_child DATA_DIR BASE_URL STEP
//   STEP: before-write (nothing of the entry written), before-flush (written, not yet flushed: a kill is no
//         power cut, so SQLite may still read it back), after-commit (the entry is stored, nothing is sent),
//         after-send (the order is on its way; the parent kills this process), after-answer (the answer is
//         in, the outbox has not yet seen it), resume.
// It prints "queued" once the order is queued and "empty" once the outbox has nothing left.

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "account/Account.h"
#include "engine/Engine.h"
#include "fixtures/CrashPoint.h"
#include "net/Server.h"
#include "net/UWRHandler.h"
#include "outbox/Outbox.h"
#include "platform/http/CurlHttp.h"
#include "platform/keystore/KeyFileStore.h"

namespace {

using namespace korvane::main;

// The real HTTP path, with a kill where the step says.
class CrashingHttp : public platform::CurlHttp {
public:
    explicit CrashingHttp(std::string step) : step_(std::move(step)) {}

    std::shared_ptr<const platform::HttpTransfer> Send(platform::HttpRequest request) override {
        if (step_ == "after-commit") ::raise(SIGKILL);
        auto transfer = CurlHttp::Send(std::move(request));
        sent_.push_back(transfer);
        return transfer;
    }
    void FrameBegin() override {
        CurlHttp::FrameBegin();
        // The runner reads a finished transfer later in this frame: dying now, nobody has seen the answer.
        if (step_ == "after-answer")
            for (auto& transfer : sent_)
                if (transfer->done()) ::raise(SIGKILL);
    }

private:
    std::string step_;
    std::vector<std::shared_ptr<const platform::HttpTransfer>> sent_;
};

void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const std::string dataDir = argv[1];
    const std::string step = argv[3];
    engine::Engine engine;
    engine.application().info.persistentDataPath = dataDir;
    Account::SetKeyStore(std::make_shared<platform::KeyFileStore>(dataDir + "/keys"));
    Account::SetUsername("sales1");
    Server::Configure({argv[2], "sales-app:s3cr3t"});
    engine.AddSystem<CrashingHttp>(step);
    auto& services = engine::GameObject::Create("Services");
    services.AddComponent<UWRHandler>();
    services.AddComponent<Outbox>();
    engine.DontDestroyOnLoad(services);
    auto frame = [&] {
        engine.Tick(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    frame();
    Outbox* outbox = Outbox::Instance();
    if (!outbox) return 3;

    if (step != "resume") {
        // Armed last: from here the first write or flush of the process is the entry's.
        if (step == "before-write" && !account_test::ArmCrash(account_test::CrashPoint::BeforeWrite))
            return 4;
        if (step == "before-flush" && !account_test::ArmCrash(account_test::CrashPoint::BeforeFlush))
            return 4;
        OutboxEntry entry;
        entry.kind = OutboxKind::Order;
        entry.operation = "order/send_pesanan";
        entry.fields = {{"id_outlet", "OUT-7"},
                        {"sales", "sales1"},
                        {"product", R"([{"kode_product":"PRD001","id_kode_outlet":"K7","qty":2}])"}};
        entry.summary = "Toko Maju - 1 produk";
        outbox->Queue(std::move(entry), nullptr);
        Say("queued");
    }
    // Long enough for a first wait of 5 s and a look-up; the parent's deadline is the real limit.
    for (int i = 0; i < 60 * 60 && outbox->Count() > 0; ++i) frame();
    if (outbox->Count() > 0) return 5;
    Say("empty");
    return 0;
}
