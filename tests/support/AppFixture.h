#pragma once
// The app as the host builds it, against one real reference back-end per test suite: a private local store,
// the interface systems, the libcurl HTTP service trusting the server's CA, every template, and the
// back-end's address and credential. Frames tick 1/60 s of app time each and yield a little real time, so
// the server's answers arrive while the app's clocks run as they would on a phone.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "engine/ui/UiSystems.h"
#include "net/Server.h"
#include "platform/http/CurlHttp.h"
#include "shell/Scene.h"
#include "shell/SceneStack.h"
#include "shell/ScreenRequestUi.h"
#include "support/StoreFixture.h"
#include "support/SuiteServer.h"
#include "templates/Registry.h"

namespace testing_support {

class AppFixture : public SuiteServer<account_test::StoreFixture> {
protected:
    static void SetUpTestSuite() {
        templates::RegisterAll();
        SuiteServer::SetUpTestSuite();
    }

    void SetUp() override {
        SuiteServer::SetUp();
        if (HasFatalFailure()) return;
        engine::ui::InstallUi(*engine);
        engine->AddSystem<korvane::main::ScreenRequestUi>();
        engine->AddSystem<platform::CurlHttp>(platform::CurlHttpOptions{server_->caFile()});
        korvane::main::Server::Configure({server_->baseUrl(), server_->Credential()});
        quil::scene::SceneStack::Clear();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine->Tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Ticks until `done` holds, at most `seconds` of app time; whether it held.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 15) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (done()) return true;
            Frames();
        }
        return done();
    }
    bool ReachScene(const std::string& name, double seconds = 15) {
        return FramesUntil([&] { return korvane::main::Scene::CurrentSceneName() == name; }, seconds);
    }

    // A run-time switch file of the server (see its README), removed again at the end of the test.
    void Switch(const std::string& name, const std::string& firstLine) {
        std::string path = server_->dataDirectory() + "/admin/" + name;
        std::filesystem::create_directories(server_->dataDirectory() + "/admin");
        std::ofstream(path) << firstLine << "\n";
        switches_.push_back(path);
    }
    void TearDown() override {
        for (auto& path : switches_) std::filesystem::remove(path);
        StoreFixture::TearDown();
    }

private:
    std::vector<std::string> switches_;
};

}  // namespace testing_support
