#include <gtest/gtest.h>

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "fixtures/AppFixture.h"
#include "fixtures/PopupDriver.h"
#include "net/UWRHandler.h"

using namespace korvane::main;
using testing_support::PressPopupButton;
using testing_support::ShownPopup;

namespace {

class SignInTest : public testing_support::AppFixture {
protected:
    // As after the splash screen: its request runner lives on.
    void OpenSignIn() {
        auto& services = engine::GameObject::Create("Services");
        services.AddComponent<UWRHandler>();
        engine->DontDestroyOnLoad(services);
        ASSERT_TRUE(engine->scenes().LoadScene("SignIn"));
        Frames(2);
    }
    void Submit(const std::string& username, const std::string& password) {
        engine->FindByPath("Canvas/Form/UsernameIF")
            ->GetComponent<engine::ui::InputField>()
            ->SetText(username);
        engine->FindByPath("Canvas/Form/PasswordIF")
            ->GetComponent<engine::ui::InputField>()
            ->SetText(password);
        engine->FindByPath("Canvas/Form/SignInBtn")->GetComponent<engine::ui::Button>()->Click();
    }
    bool PopupTitled(const std::string& title) {
        return FramesUntil([&] { return ShownPopup().shown && ShownPopup().title == title; });
    }
};

struct Role {
    const char* user;
    AccountType type;
    const char* role;
};

class SignInRoleTest : public SignInTest, public ::testing::WithParamInterface<Role> {};

TEST_P(SignInRoleTest, EachRoleSignsInToHomeWithItsAccountType) {
    const Role& c = GetParam();
    OpenSignIn();
    Submit(c.user, "demo1234");
    ASSERT_TRUE(ReachScene("MenuHome"));
    EXPECT_EQ(Account::Type(), c.type) << "an unmapped role keeps the type the account had";
    EXPECT_EQ(Account::Username(), c.user);
    EXPECT_EQ(Account::Jabatan(), c.role);
    EXPECT_FALSE(Account::NamaWarga().empty());
    EXPECT_TRUE(quil::scene::SceneStack::GetList().empty()) << "the sign-in screen is not kept for back";
    EXPECT_FALSE(ShownPopup().shown);
}

INSTANTIATE_TEST_SUITE_P(Roles, SignInRoleTest,
                         ::testing::Values(Role{"sales1", AccountType::Sales, "Sales"},
                                           Role{"sup1", AccountType::Supervisor, "Supervisor"},
                                           Role{"emp1", AccountType::Employee, "Karyawan"},
                                           Role{"drv1", AccountType::Guest, "Driver"}),
                         [](const auto& info) { return std::string(info.param.role); });

TEST_F(SignInTest, AWrongPasswordShowsTheBackEndsMessageAndKeepsTheScreen) {
    OpenSignIn();
    Submit("sales1", "wrong");
    ASSERT_TRUE(PopupTitled("Sign in Failed"));
    EXPECT_FALSE(ShownPopup().message.empty());
    EXPECT_EQ(ShownPopup().buttons, (std::vector<std::string>{"Tutup", "Coba Lagi"}));
    EXPECT_EQ(Account::Type(), AccountType::Guest);
    EXPECT_EQ(Account::Username(), "sales1") << "typed credentials are stored before the answer";
    ASSERT_TRUE(PressPopupButton("Tutup"));
    Frames(40);
    EXPECT_EQ(Scene::CurrentSceneName(), "SignIn");
    EXPECT_FALSE(ShownPopup().shown);
}

TEST_F(SignInTest, EmptyFieldsClearTheStoreWithoutAMessage) {
    // An old name is stored first, so that the empty name below proves clearing and not just a
    // store that was never filled. It also shows that the typed "sales1" is not kept when the
    // password is empty.
    Account::SetUsername("old");
    OpenSignIn();
    Submit("sales1", "");
    Frames(30);
    EXPECT_EQ(Account::Username(), "");
    EXPECT_FALSE(ShownPopup().shown);
    EXPECT_EQ(Scene::CurrentSceneName(), "SignIn");
}

TEST_F(SignInTest, ServerDownShowsConnectionErrorAndRetryResends) {
    // Only the address changes, to a local port where no server is expected; the credential stays
    // that of the running server.
    Server::Configure({"https://127.0.0.1:9", server_->Credential()});
    OpenSignIn();
    Submit("sales1", "demo1234");
    ASSERT_TRUE(PopupTitled("Connection Error"));
    EXPECT_EQ(ShownPopup().message, "Can't to connecting to server");
    Frames(40);
    EXPECT_EQ(ShownPopup().title, "Connection Error") << "the runner's own popup is dropped meanwhile";

    // The working address has to be back before the button is pressed, since the press sends the
    // request again. Nothing is typed a second time.
    Server::Configure({server_->baseUrl(), server_->Credential()});
    ASSERT_TRUE(PressPopupButton("Coba Lagi"));
    ASSERT_TRUE(ReachScene("MenuHome")) << "the retry sends the stored credentials again";
    EXPECT_EQ(Account::Type(), AccountType::Sales);
}

}  // namespace
