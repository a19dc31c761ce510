// The widget showcase driven over the automation protocol in process, as a test driver drives the app: the
// protocol's taps reach the widgets' own handlers, including a dropdown's list drawn over everything and a
// popup over the screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/UiSystems.h"
#include "fixtures/FakeWallClock.h"
#include "fixtures/StoreFixture.h"
#include "hosts/headless/Automation.h"
#include "shell/SceneStack.h"
#include "templates/Registry.h"
#include "templates/ShowcaseScene.h"
#include "ui/PopupProbe.h"

namespace {

using hosts::Json;

class ShowcaseAutomationTest : public account_test::StoreFixture {
protected:
    static void SetUpTestSuite() {
        templates::RegisterAll();
        templates::ShowcaseScene::Register();
    }
    void SetUp() override {
        StoreFixture::SetUp();
        engine::ui::InstallUi(*engine);
        quil::scene::SceneStack::Clear();
        runner = std::make_unique<hosts::FrameRunner>(*engine, hosts::ClockMode::Virtual,
                                                      engine::Vector2{1080, 2400}, clock);
        automation = std::make_unique<hosts::Automation>(*runner);
        // As the app's host wires it.
        automation->hooks().popup = [] {
            quil::ui::PopupSnapshot shown = quil::ui::ProbePopup();
            return hosts::PopupState{shown.shown, shown.title, shown.message, shown.notice, shown.buttons};
        };
        ASSERT_TRUE(engine->scenes().LoadScene(templates::ShowcaseScene::kName));
        runner->Frame();
        runner->Frame();
    }
    void TearDown() override {
        automation.reset();
        runner.reset();
        StoreFixture::TearDown();
    }
    Json Ok(const Json& request) {
        Json answer = Json::parse(automation->Handle(request.dump()), nullptr, false);
        EXPECT_EQ(answer.value("ok", false), true) << request.dump() << " -> " << answer.dump();
        return answer.is_object() ? answer.value("result", Json()) : Json();
    }

    testing_support::FakeWallClock clock;
    std::unique_ptr<hosts::FrameRunner> runner;
    std::unique_ptr<hosts::Automation> automation;
};

TEST_F(ShowcaseAutomationTest, TypingAndTappingReachTheWidgets) {
    EXPECT_EQ(Ok({{"cmd", "scene"}}), "Showcase");
    EXPECT_EQ(Ok({{"cmd", "find"}, {"label", "Tambah"}})["path"], "Canvas/Form/Buttons/Tambah");

    EXPECT_EQ(Ok({{"cmd", "type"}, {"name", "Input"}, {"text", "Toko Baru"}})["text"], "Toko Baru");
    Ok({{"cmd", "tap"}, {"label", "Tambah"}});
    Ok({{"cmd", "advance"}, {"frames", 3}});
    // The new card joined the end of the list and the field was emptied for the next one.
    EXPECT_EQ(Ok({{"cmd", "find"}, {"text", "Toko Baru"}})["path"], "Canvas/Scroll/Content/Card 21/Title");
    EXPECT_EQ(Ok({{"cmd", "text"}, {"path", "Canvas/Form/Input"}}), "");

    // The dropdown opens its list over everything; choosing an option shows in the header.
    Ok({{"cmd", "tap"}, {"path", "Canvas/Form/Options/Dropdown"}});
    Ok({{"cmd", "tap"}, {"text", "Dikirim"}});
    EXPECT_EQ(Ok({{"cmd", "text"}, {"path", "Canvas/Header/Status"}}), "Dikirim");
    // The toggle hides the thumbnails.
    Ok({{"cmd", "tap"}, {"text", "Gambar"}});
    EXPECT_EQ(Ok({{"cmd", "find"}, {"path", "Canvas/Scroll/Content/Card 01/Thumb"}})["active"], false);
}

TEST_F(ShowcaseAutomationTest, TheQuitButtonAsksFirst) {
    EXPECT_EQ(Ok({{"cmd", "tap"}, {"label", "Keluar"}})["handler"], "Canvas/Form/Buttons/Keluar");
    Ok({{"cmd", "advance"}, {"seconds", 0.5}});
    Json popup = Ok({{"cmd", "popup"}});
    EXPECT_EQ(popup["shown"], true);
    EXPECT_EQ(popup["title"], "Keluar dari Aplikasi");
    EXPECT_EQ(popup["message"], "Tutup aplikasi?");
    // The popup draws over the screen, so its own "Keluar" is the one found.
    EXPECT_NE(Ok({{"cmd", "find"}, {"label", "Keluar"}})["path"], "Canvas/Form/Buttons/Keluar");
}

}  // namespace
