// The signed-in frame (header, button bar, "more" panel) before a sign-in of this run was accepted: on the
// splash and the sign-in screen every one of its controls is hidden and a tap on it changes nothing, for a
// stored user, a user the back-end refused and a guest.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "fixtures/AppFixture.h"
#include "fixtures/PopupDriver.h"
#include "shell/home/MenuManager.h"

using namespace korvane::main;
using testing_support::ShownPopup;

namespace {

enum class User { Stored, Refused, Guest };

const char* Name(User user) {
    switch (user) {
        case User::Stored:
            return "stored";
        case User::Refused:
            return "refused";
        case User::Guest:
            return "guest";
    }
    return "";
}

class FrameGateTest : public testing_support::AppFixture, public ::testing::WithParamInterface<User> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Account::EndSession();  // one process runs every case: each starts as a fresh app would
    }
    void StoreUser(User user) {
        if (user == User::Guest) return;
        Account::SetUsername("sales1");
        Account::SetPassword(user == User::Stored ? "demo1234" : "changed");
        Account::SetNamaWarga("Budi Santoso");
        Account::SetType(AccountType::Sales);  // what an earlier run's sign-in left
        Account::EndSession();
    }
    // The frame's buttons, brought up as navigation would bring it up before any sign-in.
    std::vector<engine::ui::Button*> FrameButtons() {
        MenuManager* menu = MenuManager::Instance();
        EXPECT_NE(menu, nullptr);
        if (!menu) return {};
        return menu->gameObject().GetComponentsInChildren<engine::ui::Button>(true);
    }
    // Taps every control of the frame; each tap must leave the screen as it is and send no orders request.
    void TapEveryControl(const std::string& screen) {
        std::vector<engine::ui::Button*> buttons = FrameButtons();
        ASSERT_GE(buttons.size(), 6u) << "the bar, the more button and the panel's entries";
        engine::Log::ClearRecent();
        for (engine::ui::Button* button : buttons) {
            std::string name = button->gameObject().name();
            EXPECT_FALSE(button->gameObject().activeInHierarchy()) << screen << ": " << name << " shows";
            button->Click();
            Frames(3);
            EXPECT_EQ(Scene::CurrentSceneName(), screen) << name;
            EXPECT_FALSE(ShownPopup().shown) << screen << ": " << name << " opened " << ShownPopup().title;
        }
        Frames(20);
        EXPECT_EQ(Scene::CurrentSceneName(), screen);
        EXPECT_FALSE(engine::Log::Contains("order/getAllList"))
            << "an orders request went out from " << screen;
    }
    void TapOrders() {
        for (engine::ui::Button* button : FrameButtons())
            if (button->gameObject().name() == "MenuOrdersBtn") button->Click();
    }
};

TEST_P(FrameGateTest, NothingOfTheFrameActsOnTheSplashOrTheSignInScreen) {
    const User user = GetParam();
    SCOPED_TRACE(Name(user));
    StoreUser(user);
    ASSERT_TRUE(engine->scenes().LoadScene("SplashScreen"));
    Frames(5);
    TapEveryControl("SplashScreen");  // well within the 1.5 s fade: the start-up has not moved on yet

    if (user == User::Refused) {
        ASSERT_TRUE(FramesUntil([] { return ShownPopup().title == "Sign in Failed"; }));
        ASSERT_TRUE(testing_support::PressPopupButton("Tutup"));
    } else if (user == User::Stored) {
        // The sign-in is accepted: from here the frame is the user's, which shows the taps above could act.
        ASSERT_TRUE(ReachScene("MenuHome"));
        Frames(5);  // the bar wires its taps when it starts
        TapOrders();
        ASSERT_TRUE(ReachScene("MenuOrders"));
        // A stored user on the sign-in screen of a later run, before the start-up sign-in answered.
        Account::EndSession();
        Scene::Next(SceneEnum::SignIn, false);
    }
    ASSERT_TRUE(ReachScene("SignIn"));
    ASSERT_TRUE(FramesUntil([] { return !ShownPopup().shown; })) << "the refusal's popup slides away";
    TapEveryControl("SignIn");
}

INSTANTIATE_TEST_SUITE_P(Users, FrameGateTest, ::testing::Values(User::Stored, User::Refused, User::Guest),
                         [](const auto& info) { return std::string(Name(info.param)); });

}  // namespace
