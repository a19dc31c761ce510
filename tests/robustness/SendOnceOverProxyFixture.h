#pragma once
// A write made once by the user, over the app's real HTTP path, to the real back-end (one of its own per
// test) behind a FaultProxy: the faults every write must survive without being stored twice, each with
// client_request_id passed on or stripped; the popups the user sees on the way; the back-end's rows.
// `Base` is the app fixture the write needs (the order form's, or the plain app's).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "fixtures/BackEndRows.h"
#include "fixtures/PopupDriver.h"
#include "fixtures/ServerProcess.h"
#include "net/Server.h"
#include "outbox/Outbox.h"
#include "robustness/FaultProxy.h"

namespace robustness_test {

inline constexpr double kFrame = 1.0 / 60;

struct Fault {
    const char* name;
    ProxyFault fault;
    bool downBeforeSending = false;
    double frameSeconds = kFrame;  // longer frames let the runner's 20 s pass quickly
};

inline void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

inline const Fault kFaults[] = {
    {"CutAfterProcessing", ProxyFault::After(ProxyFault::Kind::CutMidBody)},
    {"StalledPastTheLimitAfterProcessing", ProxyFault::After(ProxyFault::Kind::Hold), false, 0.25},
    {"Error500AfterProcessing", ProxyFault::After(ProxyFault::Kind::Error500)},
    {"LoginPageAfterProcessing", ProxyFault::After(ProxyFault::Kind::LoginPage)},
    {"GarbageAfterProcessing", ProxyFault::After(ProxyFault::Kind::Garbage)},
    {"CaptivePortal", ProxyFault::Portal()},
    {"DownThenUp", ProxyFault::Pass(), true},
};

// A fault, and whether the proxy strips client_request_id.
using FaultCase = std::tuple<Fault, bool>;

inline auto EveryFaultEitherWay() { return testing::Combine(testing::ValuesIn(kFaults), testing::Bool()); }

inline std::string FaultCaseName(const testing::TestParamInfo<FaultCase>& info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) ? "_IdStripped" : "_IdForwarded");
}

template <class Base>
class SendOnceOverProxyFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        server_.AddArguments({"--allow-tokenless"});  // the user is put in place, not signed in
        ASSERT_EQ(server_.Start(), "");
        proxy_ = std::make_unique<FaultProxy>(server_.baseUrl(), server_.caFile());
        ASSERT_TRUE(proxy_->ok());
        korvane::main::Server::Configure({proxy_->baseUrl(), server_.Credential()});
    }
    void TearDown() override {
        proxy_.reset();
        Base::TearDown();
    }

    // Frames of `step` until `done` holds, at most `seconds` of app time, noting each popup the user sees.
    bool RunUntil(const std::function<bool()>& done, double seconds, double step) {
        return this->FramesUntil(
            [&] {
                auto popup = testing_support::ShownPopup();
                // A popup on its way out has already let go of its text.
                if (popup.shown && !popup.message.empty() && (seen_.empty() || seen_.back() != popup.message))
                    seen_.push_back(popup.message);
                return done();
            },
            seconds, step);
    }

    // From now on the write to `path` meets `fault`; the proxy goes down when the fault says so.
    void ArmFault(const std::string& path, const Fault& fault) {
        proxy_->SetPlan(FaultProxy::At(path, fault.fault));
        if (fault.downBeforeSending) proxy_->GoDown();
    }

    // The user's one tap on a form under `fault`: the popup that follows says `kept` and offers only
    // "Selesai", the write waits in the outbox, and once the popup is closed (and the proxy is up again)
    // the outbox sends it by itself.
    void TapOnceAndLetTheOutboxSend(const Fault& fault, const std::function<void()>& tap,
                                    const std::string& kept) {
        tap();
        if (this->HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([] { return testing_support::ShownPopup().shown; }, 60, fault.frameSeconds));
        RunUntil([] { return false; }, 0.5, kFrame);
        EXPECT_EQ(testing_support::ShownPopup().message, kept);
        EXPECT_EQ(testing_support::ShownPopup().buttons, std::vector<std::string>{"Selesai"});
        korvane::main::Outbox* outbox = korvane::main::Outbox::Instance();
        ASSERT_NE(outbox, nullptr);
        EXPECT_EQ(outbox->Count(), 1u);

        if (fault.downBeforeSending) {
            ASSERT_TRUE(proxy_->ComeUp());
        }
        ASSERT_TRUE(testing_support::PressPopupButton("Selesai"));
        EXPECT_TRUE(RunUntil([&] { return outbox->Count() == 0 && !testing_support::ShownPopup().shown; },
                             180, kFrame))
            << "the outbox sends it by itself";
    }

    e2e_test::BackEndRows BackEnd() const {
        return e2e_test::BackEndRows(std::filesystem::path(server_.dataDirectory()) / "server.db");
    }

    // The write went to the back-end once, with its client_request_id unless the proxy stripped it: an
    // attempt that may have landed is looked up, not sent again.
    void ExpectForwardedOnce(const std::string& path, bool stripped) {
        std::vector<ForwardedRequest> forwarded = proxy_->ForwardedAt(path);
        EXPECT_EQ(forwarded.size(), 1u) << "a write the back-end has is looked up, not sent again";
        for (const ForwardedRequest& write : forwarded)
            EXPECT_EQ(write.request.body.find("client_request_id") == std::string::npos, stripped);
    }

    testing_support::ServerProcess server_;
    std::unique_ptr<FaultProxy> proxy_;
    std::vector<std::string> seen_;  // the popup messages the user saw, in order
};

}  // namespace robustness_test
