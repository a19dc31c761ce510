// The profile screen: the user's data as rows in order, and its back key.

#include "account/Account.h"
#include "shell/home/HomeFixture.h"
#include "shell/home/ProfileUser.h"

namespace {

using namespace home_test;
using korvane::main::Account;

class ProfileScreenTest : public HomeFixture {};

// The name comes from SignIn and the other four values from the setters, all stored before Open so
// that the rows can be built from them.
TEST_F(ProfileScreenTest, RowsInOrderWithTheAccountsValues) {
    SignIn(AccountType::Sales, "Siti Rahayu");
    Account::SetUsername("siti.r");
    Account::SetAlamat("Jl. Merdeka 10, Bandung");
    Account::SetNoTelp("081234567890");
    Account::SetJabatan("Sales");
    Open(SceneEnum::MenuProfile);

    engine::GameObject& list = At(Screen(), "ParentList/Content/ProfileList");
    const std::pair<std::string, std::string> expected[] = {
        {"Id Pengguna", "siti.r"},         {"Nama", "Siti Rahayu"}, {"Alamat", "Jl. Merdeka 10, Bandung"},
        {"No. Handphone", "081234567890"}, {"Role", "Sales"},
    };
    // The count is asserted first because the loop fetches children by index; it also catches a
    // surplus row, which the loop would never look at.
    ASSERT_EQ(list.childCount(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        engine::GameObject& row = *list.GetChild(i);
        // The label serves twice, as the row object's name and as its visible Key text.
        EXPECT_EQ(row.name(), expected[i].first);
        EXPECT_EQ(TextAt(row, "Key"), expected[i].first);
        EXPECT_EQ(TextAt(row, "Value"), expected[i].second);
    }
}

// Calls CreateItem directly on a bare holder, without a scene: a null template must give a null
// result and leave no half-made child behind.
TEST_F(ProfileScreenTest, WithoutARowTemplateNothingIsMade) {
    auto& holder = engine::GameObject::Create("List");
    auto& profile = holder.AddComponent<korvane::main::ProfileUser>();
    profile.profileItemPrefab = nullptr;
    EXPECT_EQ(profile.CreateItem("Nama", "x"), nullptr);
    EXPECT_EQ(holder.childCount(), 0u);
}

TEST_F(ProfileScreenTest, BackKeyGoesBackOneScreen) {
    SignIn(AccountType::Sales);
    // Home is opened first so that the back key has a screen to return to.
    Open(SceneEnum::MenuHome);
    Open(SceneEnum::MenuProfile);
    PressBack();
    Frames(2);
    EXPECT_EQ(korvane::main::Scene::CurrentSceneName(), "MenuHome");
}

}  // namespace
