// Who the app trusts with what, over its real HTTP path: the back-end's credential goes to the back-end's
// own origin only (not through a redirect, not to an address elsewhere), and a TLS peer whose certificate
// names another address is refused before any request is written.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/ui/UiSystems.h"
#include "fixtures/FaultServer.h"
#include "fixtures/ServerProcess.h"
#include "fixtures/StoreFixture.h"
#include "fixtures/TestPeer.h"
#include "net/Server.h"
#include "net/UWRHandler.h"
#include "platform/http/CurlHttp.h"
#include "platform/keystore/Base64.h"

namespace robustness_test {
namespace {

using namespace korvane::main;
using namespace std::chrono_literals;

constexpr const char* kCredential = "sales-app:s3cr3t";

class PeerTrustTest : public account_test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::ui::InstallUi(*engine);
        auto& services = engine::GameObject::Create("Services");
        runner = &services.AddComponent<UWRHandler>();
        engine->DontDestroyOnLoad(services);
    }

    // Sends a GET through the runner, quietly, and ticks until its callback ran; whether it succeeded.
    std::optional<bool> Get(const std::string& url) {
        std::optional<bool> outcome;
        runner->Upload(
            url, HttpMethod::GET, HttpForm{}, [&](bool success, const std::string&) { outcome = success; },
            nullptr, false, true);
        for (int i = 0; i < 600 && !outcome; ++i) {
            engine->Tick(1.0 / 60);
            std::this_thread::sleep_for(1ms);
        }
        for (int i = 0; i < 5; ++i) engine->Tick(1.0 / 60);
        return outcome;
    }

    platform::CurlHttp* http = nullptr;
    UWRHandler* runner = nullptr;
};

TEST_F(PeerTrustTest, TheCredentialGoesToTheBackEndsOriginOnly) {
    FaultServer elsewhere([](const ReceivedRequest&) { return FaultReply::Json("{}"); });
    FaultServer backEnd([&](const ReceivedRequest& request) {
        if (request.target != "/api/moved") return FaultReply::Json(R"({"status":"success"})");
        FaultReply moved;
        moved.bytes =
            "HTTP/1.1 302 Found\r\nLocation: " + elsewhere.baseUrl() + "/stolen\r\nContent-Length: 0\r\n\r\n";
        return moved;
    });
    ASSERT_TRUE(elsewhere.ok() && backEnd.ok());
    http = &engine->AddSystem<platform::CurlHttp>();
    Server::Configure({backEnd.baseUrl(), kCredential});
    const std::string token = "Basic " + platform::EncodeBase64(kCredential);

    EXPECT_EQ(Get(backEnd.baseUrl() + "/api/order/getAllList"), true);
    ASSERT_EQ(backEnd.Received().size(), 1u);
    EXPECT_EQ(backEnd.Received()[0].Header("Authorization"), token) << "the back-end itself is signed for";

    EXPECT_EQ(Get(backEnd.baseUrl() + "/api/moved"), false) << "a redirect is an error, not followed";
    EXPECT_EQ(elsewhere.Received().size(), 0u);

    // Another port on the same machine is another origin.
    EXPECT_EQ(Get(elsewhere.baseUrl() + "/uploads/outlet.jpg"), true);
    ASSERT_EQ(elsewhere.Received().size(), 1u);
    EXPECT_EQ(elsewhere.Received()[0].Header("Authorization"), "");
    // A prefix check would take this for the back-end: it is the other server, with a user name in front.
    EXPECT_EQ(Get(backEnd.baseUrl() + "@127.0.0.1:" + std::to_string(elsewhere.port()) + "/api/x"), true);
    ASSERT_EQ(elsewhere.Received().size(), 2u);
    EXPECT_NE(elsewhere.Received()[1].Header("Authorization"), token);
}

TEST_F(PeerTrustTest, ACertificateForAnotherAddressIsRefusedBeforeAnyRequest) {
    testing_support::ServerProcess server;
    ASSERT_EQ(server.Start(), "");
    std::string tls = server.dataDirectory() + "/tls/";
    // The development certificate names 127.0.0.1 and localhost; this peer answers at 127.0.0.2.
    testing_support::TestPeer peer(tls + "server.pem", tls + "server.key", "127.0.0.2");
    http = &engine->AddSystem<platform::CurlHttp>(platform::CurlHttpOptions{server.caFile()});
    const std::string base = "https://127.0.0.2:" + std::to_string(peer.port());
    Server::Configure({base, kCredential});

    platform::HttpRequest request;
    request.url = base + "/api/order/getAllList";
    auto transfer = http->Send(request);
    for (int i = 0; i < 2000 && !transfer->done(); ++i) {
        http->FrameBegin();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(transfer->done());
    EXPECT_EQ(transfer->outcome, platform::HttpOutcome::ConnectionError);
    EXPECT_NE(transfer->error.find("certificate"), std::string::npos) << transfer->error;

    EXPECT_EQ(Get(base + "/api/order/getAllList"), false) << "the app's own path refuses it too";
    EXPECT_TRUE(peer.Targets().empty());
}

}  // namespace
}  // namespace robustness_test
