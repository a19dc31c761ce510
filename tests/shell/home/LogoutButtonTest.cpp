// Sign-out from the profile screen: the confirmation (with writes still waiting, and without), declining
// it, and what signing out takes down.

#include "account/Account.h"
#include "account/LocalStorage.h"
#include "account/signout/LogoutButton.h"
#include "engine/ui/Image.h"
#include "shell/SceneStack.h"
#include "shell/home/HomeFixture.h"
#include "support/Tools.h"
#include "ui/CanvasBackground.h"

namespace {

using namespace home_test;
using korvane::main::Account;
using korvane::main::MenuManager;

// Each test starts on the profile screen as a signed-in Sales user with a stored track and a
// header, so that signing out has an account, a store and a frame to take down.
class LogoutButtonTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        SignIn(AccountType::Sales);
        Account::SetUsername("budi");
        // One stored entry outside the account data, there to show whether the whole store is
        // wiped.
        quil::LocalStorage::Save("maps/tracks", "2024-05-01.gpx", "<gpx/>");
        BringUpMenu();
        // Two screens are opened in turn, so the sign-out test can tell a stack holding just the
        // profile screen from one that kept earlier entries.
        Open(SceneEnum::MenuHome);
        Open(SceneEnum::MenuProfile);
    }
    // Both hooks are static and outlive the test, and some of the lambdas put in them capture a
    // test's locals by reference. Clearing them here keeps the next test from calling into a dead
    // stack frame.
    void TearDown() override {
        korvane::main::LogoutButton::unsentCount = nullptr;
        korvane::main::LogoutButton::endSession = nullptr;
        HomeFixture::TearDown();
    }
    void TapLogout() {
        Click(At(Screen(), "ParentList/Content/LogoutBtn"));
        // Waits for the popup to come up, since callers check IsShowUp right after.
        Frames(30);
    }
    // The shown row labelled `label`: its background and label colours.
    std::pair<engine::Color, engine::Color> RowColors(const std::string& label) {
        // Needs the popup and its button list to exist, and a Text child in every row; callers
        // assert that the popup is up first.
        for (auto& row : popup()->parentList->children()) {
            auto* text = row->Find("Text")->GetComponent<engine::ui::Text>();
            if (text->text() == label) return {row->GetComponent<engine::ui::Image>()->color, text->color};
        }
        // A fatal assertion cannot be used in a function that returns a value, so a missing row
        // records a failure and yields default colours.
        ADD_FAILURE() << "no row " << label;
        return {};
    }
};

TEST_F(LogoutButtonTest, AsksFirstAndDecliningKeepsEverything) {
    TapLogout();
    ASSERT_TRUE(popup()->IsShowUp());
    EXPECT_EQ(popup()->ShownTitle(), "");
    EXPECT_EQ(popup()->ShownMessage(), "Do you want to logout ?");
    EXPECT_EQ(popup()->ButtonLabels(), (std::vector<std::string>{"Yes, sure", "No, I changed my mind"}));
    const engine::Color white{1, 1, 1, 1};
    const engine::Color grey = quil::ui::kPopupGrey;
    // The two rows are told apart by colour: leaving is white on red, staying is grey on white.
    EXPECT_EQ(RowColors("Yes, sure"), std::make_pair(engine::Color(korvane::main::Tools::PaletteRed), white));
    EXPECT_EQ(RowColors("No, I changed my mind"), std::make_pair(white, grey));

    ASSERT_TRUE(TapPopupButton("No, I changed my mind"));
    Frames(30);
    EXPECT_FALSE(popup()->IsShowUp());
    EXPECT_EQ(Account::Type(), AccountType::Sales);
    EXPECT_NE(MenuManager::Existing(), nullptr);
    EXPECT_EQ(korvane::main::Scene::CurrentSceneName(), "MenuProfile");
}

TEST_F(LogoutButtonTest, SigningOutWipesTheStoreTakesTheFrameDownAndOpensSignIn) {
    TapLogout();
    ASSERT_TRUE(TapPopupButton("Yes, sure"));
    // Two frames are enough here, against thirty for the popup: the wipe and the scene change must
    // not wait for a closing slide.
    Frames(2);
    EXPECT_EQ(Account::Type(), AccountType::Guest);
    EXPECT_EQ(Account::Username(), "");
    EXPECT_TRUE(quil::LocalStorage::LoadAll("maps/tracks", false).empty()) << "recorded tracks go too";
    // Existing only looks. Instance would make a new header when there is none and so defeat the
    // check.
    EXPECT_EQ(MenuManager::Existing(), nullptr);
    EXPECT_EQ(engine->FindObjectOfType<korvane::main::CanvasBackground>(true), nullptr);
    EXPECT_EQ(korvane::main::Scene::CurrentSceneName(), "SignIn");
    EXPECT_EQ(quil::scene::SceneStack::GetList(), (std::vector<std::string>{"MenuProfile"}))
        << "only the screen signed out from";
}

TEST_F(LogoutButtonTest, TheBackEndIsAskedToEndTheSessionWhileItsTokenIsStillThere) {
    std::vector<std::string> tokensSeen;
    // Copies the token at the moment the hook runs. Seeing the full value proves that the call
    // comes before the wipe, as the token reads empty afterwards.
    korvane::main::LogoutButton::endSession = [&] { tokensSeen.push_back(Account::SessionToken()); };
    Account::SetSessionToken(std::string(64, 'd'));
    TapLogout();
    ASSERT_TRUE(TapPopupButton("Yes, sure"));
    Frames(2);
    EXPECT_EQ(tokensSeen, std::vector<std::string>{std::string(64, 'd')});
    EXPECT_EQ(Account::SessionToken(), "") << "the sign-out removes it";

    // Without a token (a back-end that issues none) there is no session to end.
    Open(SceneEnum::MenuHome);
    // The first sign-out left a Guest and no header, so both are set up again. The token is not,
    // so the second sign-out must skip the hook and the list stays at one entry.
    SignIn(AccountType::Sales);
    BringUpMenu();
    Open(SceneEnum::MenuProfile);
    TapLogout();
    ASSERT_TRUE(TapPopupButton("Yes, sure"));
    Frames(2);
    EXPECT_EQ(tokensSeen.size(), 1u);
}

TEST_F(LogoutButtonTest, WritesStillWaitingAreCountedInTheQuestion) {
    const engine::Color white{1, 1, 1, 1};
    const engine::Color grey = quil::ui::kPopupGrey;
    const engine::Color red(korvane::main::Tools::PaletteRed);
    struct Case {
        size_t unsent;
        const char* message;
        const char* leave;
        const char* stay;
    };
    // The count changes the button labels as well as the message: 3 gives the Indonesian question
    // with the number in it, 0 falls back to the plain one.
    const Case cases[] = {
        {3, "Masih ada 3 data yang belum terkirim. Keluar sekarang? Data tetap tersimpan di perangkat ini.",
         "Keluar", "Batal"},
        {0, "Do you want to logout ?", "Yes, sure", "No, I changed my mind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unsent);
        // Set before the tap, because the question is put together when the button is pressed.
        korvane::main::LogoutButton::unsentCount = [&c] { return c.unsent; };
        TapLogout();
        ASSERT_TRUE(popup()->IsShowUp());
        EXPECT_EQ(popup()->ShownMessage(), c.message);
        EXPECT_EQ(popup()->ButtonLabels(), (std::vector<std::string>{c.leave, c.stay}));
        EXPECT_EQ(RowColors(c.leave), std::make_pair(red, white));
        EXPECT_EQ(RowColors(c.stay), std::make_pair(white, grey));
        // Declining keeps the profile screen and its button there for the next round; signing out
        // would open SignIn instead.
        ASSERT_TRUE(TapPopupButton(c.stay));
        Frames(30);
        EXPECT_EQ(Account::Type(), AccountType::Sales);
    }
    // Waiting writes change the question but do not prevent leaving: with one still unsent, the
    // leave button signs out as usual.
    korvane::main::LogoutButton::unsentCount = [] { return size_t{1}; };
    TapLogout();
    ASSERT_TRUE(TapPopupButton("Keluar"));
    Frames(2);
    EXPECT_EQ(Account::Type(), AccountType::Guest);
    EXPECT_EQ(korvane::main::Scene::CurrentSceneName(), "SignIn");
}

TEST_F(LogoutButtonTest, WithoutAPopupNothingHappens) {
    engine->Destroy(popup()->gameObject());
    // Gives the engine a frame to finish the destruction before the lookup is expected to find
    // nothing.
    Frames(1);
    ASSERT_EQ(popup(), nullptr);
    auto& button = engine::GameObject::Create("LogoutBtn");
    button.AddComponent<engine::ui::Button>();
    auto& logout = button.AddComponent<korvane::main::LogoutButton>();
    // Called directly on a hand-made button. With no popup to ask through, it must neither sign
    // out unasked nor fail: the account stays Sales and the screen stays MenuProfile.
    logout.Confirmation();
    Frames(2);
    EXPECT_EQ(Account::Type(), AccountType::Sales);
    EXPECT_EQ(korvane::main::Scene::CurrentSceneName(), "MenuProfile");
}

}  // namespace
