// A sign-out cut short at each of its steps, as a kill would cut it: after the next start no sealed password,
// no key and no profile are left, and the user is on the sign-in screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "account/Account.h"
#include "account/LocalStorage.h"
#include "account/signout/SignOut.h"
#include "engine/ui/UiSystems.h"
#include "fixtures/AppFixture.h"
#include "platform/http/CurlHttp.h"

using namespace korvane::main;

namespace {

// Stops a sign-out by throwing this type from the hook that SignOut calls after each step, then
// starts the app again on the same disk. Each case stores a signed-in user, cuts the run at one
// step, checks what is left on disk and lets the next start run until the sign-in screen. Whatever
// the step, the end state must be the same: no secret, no profile and no marker.
struct Interrupted {};

class InterruptedSignOutTest : public testing_support::AppFixture,
                               public ::testing::WithParamInterface<SignOut::Step> {
protected:
    // The hook is static, so it is cleared here too, for a test that ended early with it still
    // set.
    void TearDown() override {
        SignOut::afterStep = nullptr;
        AppFixture::TearDown();
    }
    static void StoreSignedInUser() {
        Account::SetUsername("sales1");
        Account::SetPassword("demo1234");
        Account::SetNamaWarga("Budi Santoso");
        Account::SetNoTelp("081234567890");
        Account::SetType(AccountType::Sales);
    }
    // A missing key directory counts as zero, and the error codes keep a file system error from
    // throwing; each regular file adds one.
    size_t KeyFiles() const {
        std::error_code ec;
        if (!std::filesystem::exists(keyDir, ec)) return 0;
        size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(keyDir, ec))
            count += entry.is_regular_file();
        return count;
    }
    bool SealedPasswordOnDisk() { return !quil::LocalStorage::Load(Account::kPasswordKey, "").empty(); }
    bool MarkerOnDisk() { return std::filesystem::exists(SignOut::PendingPath()); }
    // The process ends; a new one starts on the same disk, the way the host starts the app.
    void RestartTheApp() {
        // Restart replaces the engine but the process lives on, so the systems are added again and
        // the static scene stack and session are reset by hand.
        Restart();
        engine::ui::InstallUi(*engine);
        engine->AddSystem<platform::CurlHttp>(platform::CurlHttpOptions{server_->caFile()});
        quil::scene::SceneStack::Clear();
        Account::EndSession();
        ASSERT_TRUE(engine->scenes().LoadScene("SplashScreen"));
    }
};

const char* Name(SignOut::Step step) {
    switch (step) {
        case SignOut::Step::Marked:
            return "AfterTheMarker";
        case SignOut::Step::SecretsRemoved:
            return "AfterTheSecrets";
        case SignOut::Step::StoreCleared:
            return "AfterTheStore";
        case SignOut::Step::Finished:
            return "AtTheEnd";
    }
    return "";
}

TEST_P(InterruptedSignOutTest, TheNextStartLeavesNoSecretAndOpensSignIn) {
    const SignOut::Step stop = GetParam();
    StoreSignedInUser();
    // Both the password and its key must be there first, otherwise their absence later would prove
    // nothing.
    ASSERT_TRUE(SealedPasswordOnDisk());
    ASSERT_EQ(KeyFiles(), 1u);

    // The exception leaves Run at the chosen step, so the steps after it do not happen, much as if
    // the process had been killed there.
    SignOut::afterStep = [stop](SignOut::Step reached) {
        if (reached == stop) throw Interrupted{};
    };
    EXPECT_THROW(SignOut::Run(), Interrupted);
    // Cleared before the restart, so the hook cannot throw again while the app starts.
    SignOut::afterStep = nullptr;
    // After the marker alone nothing is removed yet; from the next step on, password, key and user
    // name are already gone.
    if (stop == SignOut::Step::Marked) {
        EXPECT_TRUE(SealedPasswordOnDisk()) << "cut short before any removal";
        EXPECT_TRUE(MarkerOnDisk());
    } else {
        EXPECT_FALSE(SealedPasswordOnDisk()) << "the secrets go before the rest";
        EXPECT_EQ(KeyFiles(), 0u);
        EXPECT_EQ(Account::Username(), "");
    }

    RestartTheApp();
    ASSERT_TRUE(ReachScene("SignIn"));
    EXPECT_FALSE(SealedPasswordOnDisk());
    EXPECT_EQ(KeyFiles(), 0u);
    EXPECT_EQ(Account::Username(), "");
    EXPECT_EQ(Account::NamaWarga(), "");
    EXPECT_EQ(Account::NoTelp(), "");
    EXPECT_EQ(Account::Type(), AccountType::Guest);
    EXPECT_FALSE(MarkerOnDisk());
    EXPECT_FALSE(engine::Log::Contains("demo1234"));
}

INSTANTIATE_TEST_SUITE_P(Steps, InterruptedSignOutTest,
                         ::testing::Values(SignOut::Step::Marked, SignOut::Step::SecretsRemoved,
                                           SignOut::Step::StoreCleared, SignOut::Step::Finished),
                         [](const auto& info) { return std::string(Name(info.param)); });

}  // namespace
