#pragma once
// The list screens' scripted back-end (every real template, a FakeHttp service, a signed-in sales user)
// with the outbox on the persistent services object, and a way to leave a write waiting in it: queued while
// the back-end cannot be reached.

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "outbox/Outbox.h"
#include "platform/http/Http.h"
#include "sales/orders/ListScreenFixture.h"
#include "shell/Scene.h"
#include "support/PopupDriver.h"

namespace outbox_test {

using korvane::main::OutboxEntry;
using korvane::main::OutboxKind;
using korvane::main::OutboxState;

class MenuOutboxFixture : public lists_test::ListScreenFixture {
protected:
    static constexpr const char* kOrderOperation = "order/send_pesanan";

    void SetUp() override {
        ListScreenFixture::SetUp();
        auto* runner = engine->FindObjectOfType<korvane::main::UWRHandler>();
        ASSERT_NE(runner, nullptr);
        outbox = &runner->gameObject().AddComponent<korvane::main::Outbox>();
        Frames();
    }

    // A write of `kind` that the first attempt could not deliver; its id.
    int64_t Waiting(OutboxKind kind, const std::string& summary,
                    platform::HttpFailure failure = platform::HttpFailure::NoConnection) {
        OutboxEntry entry;
        entry.kind = kind;
        entry.operation = kind == OutboxKind::Order    ? kOrderOperation
                          : kind == OutboxKind::Outlet ? "outlet/add"
                                                       : "Track/send";
        entry.summary = summary;
        entry.fields = {{"id_outlet", "7"},
                        {"product", R"([{"kode_product":"P1","id_kode_outlet":"7","qty":2}])"}};
        outbox->Queue(entry, nullptr, false);
        Frames(2);
        FailOutstanding(failure);
        auto entries = outbox->Entries();
        EXPECT_FALSE(entries.empty()) << summary << " did not wait";
        return entries.empty() ? 0 : entries.back().id;
    }
    // A write that the back-end refused on its second attempt, with `message`; its id.
    int64_t Refused(const std::string& summary, const std::string& message) {
        int64_t id = Waiting(OutboxKind::Order, summary);
        outbox->SendNow(id);
        Frames();
        EXPECT_FALSE(http->sent.empty());
        if (!http->sent.empty())
            http->Answer(http->sent.size() - 1, 200, R"({"status":"failed","message":")" + message + R"("})");
        Frames(3);
        return id;
    }
    // Every request still in flight ends without reaching the back-end.
    void FailOutstanding(platform::HttpFailure failure = platform::HttpFailure::NoConnection) {
        for (size_t i = 0; i < http->sent.size(); ++i)
            if (!http->sent[i].transfer->done()) http->Fail(i, "Could not resolve host", failure);
        Frames(3);
    }

    void PressBack() {
        engine::FrameInput input;
        input.keysPressed = {engine::Key::Back};
        engine->Tick(1.0 / 60, input);
        Frames(2);
    }
    static bool Shown(engine::GameObject& row, const std::string& path) {
        engine::GameObject* found = row.Find(path);
        return found && found->activeSelf();
    }

    korvane::main::Outbox* outbox = nullptr;
};

}  // namespace outbox_test
