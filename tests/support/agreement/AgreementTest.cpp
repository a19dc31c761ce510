// The user agreement: which text it shows (built-in first, the downloaded copy once cached), what Accept
// and Quit leave behind (no store, no preferences, no signed-in frame), that the back key cannot close it
// unanswered, and that a failed status request still ends in the agreement.

#include <gtest/gtest.h>

#include <filesystem>

#include "account/Account.h"
#include "account/LocalStorage.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "fixtures/RunnerFixture.h"
#include "shell/Scene.h"
#include "shell/home/MenuButtonGroup.h"
#include "shell/home/MenuHome.h"
#include "shell/home/MenuManager.h"
#include "shell/home/MenuMore.h"
#include "shell/home/MoreMenuManager.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "support/agreement/TermConditionManager.h"
#include "templates/agreement/AgreementTemplates.h"
#include "templates/home/HomeTemplates.h"
#include "templates/panels/PanelTemplates.h"
#include "ui/CanvasBackground.h"

namespace {

using namespace korvane::main;
using testing_support::PressPopupButton;
using testing_support::ShownPopup;

// Every status answer in these tests carries this address as its file_url, so it is both the value
// expected in the store and the address expected for the document request.
constexpr const char* kDocument = "https://api.example.com/uploads/agreement/user_agreement.txt";

class AgreementTest : public net_test::RunnerFixture {
protected:
    static void SetUpTestSuite() {
        RunnerFixture::SetUpTestSuite();
        templates::RegisterAgreementTemplates();
        templates::RegisterHomeTemplates();
        templates::RegisterPanelTemplates();
        // Quit ends in a scene load by the name "SignIn"; this stand-alone scene of a single
        // object satisfies it without building the real sign-in screen.
        engine::SceneManager::Register("SignIn", [] { engine::GameObject::Create("SignInScreen"); });
    }
    void SetUp() override {
        RunnerFixture::SetUp();
        // ShowAnswered and the Accept test look for this id as the text "42" in the id_warga
        // field, so the values have to change together.
        Account::SetIdWarga(42);
        manager = &engine::GameObject::Create("Agreement").AddComponent<TermConditionManager>();
        Frames();
    }
    // Builds the status answer as raw JSON: the id goes in as a string, while `accepted` goes in
    // unquoted, so Answer(0) ends in "status_agreement":0}}.
    static std::string Answer(int accepted) {
        return std::string(R"({"status":true,"message":"ok","data":{"id_warga":"42","file_url":")") +
               kDocument + R"(","status_agreement":)" + std::to_string(accepted) + "}}";
    }
    // Shows the agreement and answers its status request with `accepted`.
    void ShowAnswered(int accepted) {
        // The request is found by position because a test may show the agreement twice. In the
        // first test the status and document requests are already there at the second showing, so
        // `first` is 2 and the count must become 3. A failed ASSERT here leaves only this helper,
        // and the calling test carries on.
        size_t first = http->sent.size();
        manager->Show();
        Frames(2);
        ASSERT_EQ(http->sent.size(), first + 1);
        EXPECT_EQ(http->sent[first].request.url, Api("User_agreement/get_agreement"));
        EXPECT_EQ(http->sent[first].Field("id_warga"), "42");
        http->Answer(first, 200, Answer(accepted));
        Frames(10);
    }
    void PressBack() {
        engine::FrameInput input;
        input.keysPressed = {engine::Key::Back};
        // The key is pressed for this one tick; the thirty frames after it leave time for a
        // closing popup or a scene change, so that the checks see the settled result.
        engine->Tick(1.0 / 60, input);
        Frames(30);
    }
    // A signed-in user's screen with the persistent frame the screen base and the home screen bring up.
    void SignInWithFrame() {
        Account::SetType(AccountType::Sales);
        engine::GameObject::Create("Screen").AddComponent<MenuMore>();
        // The manager is looked up only once MenuMore has been added, and checked before Init is
        // called through the pointer.
        MenuManager* menu = MenuManager::Instance();
        ASSERT_NE(menu, nullptr);
        menu->Init();
        engine::GameObject* background = engine->templates().Load(MenuHome::kBackgroundTemplate);
        ASSERT_NE(background, nullptr);
        // An object marked this way outlives scene loads, so loading SignIn is not enough to
        // remove it. That is what gives the zero counts after Quit their meaning.
        engine->DontDestroyOnLoad(engine->Instantiate(*background));
        ASSERT_NE(PopupSubMenuManager::Instance(), nullptr);
        Frames(3);
        ASSERT_TRUE(menu->gameObject().activeInHierarchy())
            << "the frame shows before the agreement is answered";
    }
    template <class T>
    size_t Count() {
        return engine->FindObjectsOfType<T>(true).size();
    }
    // Reads the text under the same key the manager exposes, so rewording the agreement does not
    // break the comparisons. The popup's message is this text with two line breaks appended.
    static std::string BuiltIn() { return *engine::Templates::LoadText(TermConditionManager::kBuiltInText); }

    engine::Ref<TermConditionManager> manager;
};

TEST_F(AgreementTest, BuiltInTextFirstAndTheDownloadedCopyNextTime) {
    ShowAnswered(0);
    EXPECT_EQ(quil::LocalStorage::Load(TermConditionManager::kUrlKey, ""), kDocument);
    EXPECT_TRUE(TermConditionManager::HasDocument());
    ASSERT_TRUE(ShownPopup().shown);
    EXPECT_EQ(ShownPopup().title, "User Agreement");
    // The address has only just become known and its download is still open, so this showing has
    // to use the built-in text.
    EXPECT_EQ(ShownPopup().message, BuiltIn() + "\n\n");
    EXPECT_EQ(ShownPopup().notice, TermConditionManager::kNotice);
    EXPECT_EQ(ShownPopup().buttons, (std::vector<std::string>{"Accept", "Quit"}));

    ASSERT_EQ(http->sent.size(), 2u) << "the document is fetched for a later showing";
    EXPECT_EQ(http->sent[1].request.url, kDocument);
    http->Answer(1, 200, "Syarat dan ketentuan, versi 2");
    Frames(3);
    // Hiding the popup directly presses neither Accept nor Quit: no acceptance is recorded and
    // nothing is wiped, so the second showing has to ask again.
    engine->FindObjectOfType<quil::ui::PopupManager>()->Hide();
    Frames(30);

    ShowAnswered(0);
    // The three are status, document, status; a second download would make four.
    EXPECT_EQ(http->sent.size(), 3u) << "a cached document is not fetched again";
    EXPECT_EQ(ShownPopup().message, "Syarat dan ketentuan, versi 2\n\n");
    EXPECT_FALSE(manager->IsAgree());
}

TEST_F(AgreementTest, AcceptIsKeptWhateverTheBackEndSaysAndLaterShowingsSendNothing) {
    ShowAnswered(0);
    ASSERT_TRUE(PressPopupButton("Accept"));
    Frames(2);
    ASSERT_EQ(http->sent.back().request.url, Api("User_agreement/update_agreement"));
    EXPECT_EQ(http->sent.back().Field("id_warga"), "42");
    EXPECT_EQ(http->sent.back().Field("status"), "1");
    // The last request is the update, sent after the status request and the download, which stays
    // unanswered here. Its 500 must not undo the acceptance already kept on the device.
    http->Answer(http->sent.size() - 1, 500, "down");
    Frames(30);
    EXPECT_TRUE(Account::AgreementStatus());

    // The count is taken after the update request, so even a repeated status request would show up
    // as a difference.
    size_t sent = http->sent.size();
    manager->Show();
    Frames(5);
    EXPECT_EQ(http->sent.size(), sent);
}

TEST_F(AgreementTest, TheBackEndsAcceptanceAloneStillAsks) {
    ShowAnswered(1);
    // The two answers are kept apart: the back end's 1 sets agreementFromServer, while IsAgree
    // stays false until Accept is pressed here.
    EXPECT_TRUE(manager->agreementFromServer);
    EXPECT_FALSE(manager->IsAgree());
    EXPECT_TRUE(ShownPopup().shown) << "this device has not recorded the acceptance";
}

TEST_F(AgreementTest, QuitWipesTheStoreAndThePreferencesAndLandsOnSignIn) {
    // One value goes in through Account and one into the preferences, because Quit has to clear
    // both places.
    Account::SetUsername("sales1");
    engine->preferences().SetString("AppVersion", "1.0.0");
    ShowAnswered(0);
    ASSERT_TRUE(PressPopupButton("Quit"));
    Frames(5);
    EXPECT_EQ(Scene::CurrentSceneName(), "SignIn");
    EXPECT_FALSE(Account::AgreementStatus());
    EXPECT_EQ(Account::Username(), "");
    EXPECT_FALSE(engine->preferences().HasKey("AppVersion"));
    std::error_code ec;
    const std::string store = dataDir + "/cookies";
    // A removed directory and an empty one both pass. Existence is asked first because is_empty
    // gives false for a missing path, which would fail a complete wipe.
    EXPECT_TRUE(!std::filesystem::exists(store, ec) || std::filesystem::is_empty(store, ec))
        << "no stored file is left";
}

TEST_F(AgreementTest, QuitLeavesNothingOfTheSignedInFrame) {
    // The frame has to be up before the agreement shows; without it the zero counts below would
    // hold trivially.
    SignInWithFrame();
    ShowAnswered(0);
    ASSERT_TRUE(PressPopupButton("Quit"));
    Frames(30);
    EXPECT_EQ(Scene::CurrentSceneName(), "SignIn");
    EXPECT_EQ(Count<MenuManager>(), 0u) << "the header";
    EXPECT_EQ(Count<MenuButtonGroup>(), 0u) << "the bar";
    EXPECT_EQ(Count<MoreMenuManager>(), 0u) << "the more panel";
    EXPECT_EQ(Count<CanvasBackground>(), 0u);
    EXPECT_EQ(Count<PopupSubMenuManager>(), 0u) << "the sub-menu sheet";
    // Quit signs the user out and leaves the application running, unlike the back key on the
    // screen itself.
    EXPECT_FALSE(engine->application().quitRequested());
    EXPECT_FALSE(ShownPopup().shown);
}

TEST_F(AgreementTest, TheBackKeyNeitherClosesTheUnansweredAgreementNorLeavesTheScreen) {
    SignInWithFrame();
    ShowAnswered(0);
    ASSERT_EQ(ShownPopup().title, "User Agreement");
    // Repeating the press catches a popup that swallows the first one and gives way to the next.
    for (int press = 0; press < 3; ++press) {
        PressBack();
        EXPECT_TRUE(ShownPopup().shown) << "press " << press;
        EXPECT_EQ(ShownPopup().title, "User Agreement") << "press " << press;
        EXPECT_EQ(Scene::CurrentSceneName(), "MenuOrders");
        EXPECT_FALSE(engine->application().quitRequested());
    }
    ASSERT_TRUE(PressPopupButton("Accept"));
    Frames(2);
    // The update is answered and the popup gone before the next press, so that press can only
    // reach the screen.
    http->Answer(http->sent.size() - 1, 200, R"({"status":true,"message":"ok"})");
    Frames(30);
    EXPECT_FALSE(ShownPopup().shown);
    PressBack();
    EXPECT_TRUE(engine->application().quitRequested()) << "once answered, the back key is the screen's again";
}

TEST_F(AgreementTest, AFailedStatusRequestStillEndsInTheAgreement) {
    manager->Show();
    Frames(2);
    // This is the test's first request, hence index 0. With no answer there is no file_url either,
    // so the agreement can only show the built-in text.
    http->Fail(0, "Couldn't connect to server");
    Frames(5);
    ASSERT_TRUE(ShownPopup().shown);
    EXPECT_EQ(ShownPopup().title, "Koneksi Error");
    // The agreement comes after the error popup, so that one has to be closed first; the forty
    // frames cover its closing and the next one's opening.
    ASSERT_TRUE(PressPopupButton("Tutup"));
    Frames(40);
    ASSERT_TRUE(ShownPopup().shown);
    EXPECT_EQ(ShownPopup().title, "User Agreement");
    EXPECT_EQ(ShownPopup().message, BuiltIn() + "\n\n");
    EXPECT_EQ(http->sent.size(), 1u) << "no address is known, so nothing is downloaded";
}

}  // namespace
