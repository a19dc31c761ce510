/*
 * Checks how an account type and a scene decide what a screen shows, and how the display modes are
 * recorded. The rule is tried first as a pure function over a table, then on live objects, where
 * Evaluate turns the targets listed in a screen's rules on or off. The last two tests add a
 * QualityManager and read back what it left in the local store. Account type, store and engine
 * settings are shared state, so each test sets them before the call that reads them.
 */
#include <gtest/gtest.h>

#include "account/Account.h"
#include "account/LocalStorage.h"
#include "fixtures/StoreFixture.h"
#include "shell/QualityManager.h"
#include "shell/Scene.h"
#include "shell/VisibilityObject.h"
#include "shell/VisibilityObjectManager.h"

using korvane::main::AccountType;
using korvane::main::SceneEnum;
using quil::VisibilityObject;

namespace {

// The first three fields make up the rule, the next two are the situation it is asked about. An
// empty type list puts no limit on accounts.
struct RuleCase {
    std::vector<AccountType> types;
    bool show;
    std::vector<SceneEnum> scenes;
    AccountType account;
    SceneEnum scene;
    bool visible;
};

TEST(VisibilityRuleTest, Table) {
    // With show false the scene list becomes an exclusion list: MenuHome is hidden and MenuOrders
    // visible. The account list still applies then, so the last row hides MenuOrders from a Guest
    // although its scene would pass.
    const RuleCase cases[] = {
        {{}, true, {}, AccountType::Guest, SceneEnum::MenuHome, true},
        {{AccountType::Sales}, true, {}, AccountType::Sales, SceneEnum::MenuOrders, true},
        {{AccountType::Sales}, true, {}, AccountType::Supervisor, SceneEnum::MenuOrders, false},
        {{AccountType::Sales}, true, {}, AccountType::Employee, SceneEnum::MenuHome, false},
        {{}, false, {SceneEnum::MenuHome}, AccountType::Sales, SceneEnum::MenuHome, false},
        {{}, false, {SceneEnum::MenuHome}, AccountType::Sales, SceneEnum::MenuOrders, true},
        {{}, true, {SceneEnum::MenuHome}, AccountType::Sales, SceneEnum::MenuOrders, false},
        {{AccountType::Sales},
         false,
         {SceneEnum::MenuHome},
         AccountType::Guest,
         SceneEnum::MenuOrders,
         false},
    };
    for (auto& c : cases) {
        VisibilityObject::Object rule;
        rule.showOnAccountTypes = c.types;
        rule.show = c.show;
        rule.scenes = c.scenes;
        EXPECT_EQ(VisibilityObject::IsVisible(rule, c.account, c.scene), c.visible)
            << "types " << c.types.size() << " show " << c.show << " scenes " << c.scenes.size();
    }
}

class ScreenRulesTest : public account_test::StoreFixture {};

TEST_F(ScreenRulesTest, EvaluateShowsAndHidesTargetsForTheSignedInType) {
    auto& screen = engine::GameObject::Create("Screen");
    auto& salesOnly = engine::GameObject::Create("SalesOnly", &screen);
    auto& everyone = engine::GameObject::Create("Everyone", &screen);
    // Starts off, so finding it on later proves that Evaluate activates targets as well as hiding
    // them.
    everyone.SetActive(false);
    auto& rules = screen.AddComponent<VisibilityObject>();
    rules.objects = {{&salesOnly, {AccountType::Sales}, true, {}}, {&everyone, {}, true, {}}};

    EXPECT_EQ(quil::VisibilityObjectManager::Instance(), nullptr) << "none is made on demand";
    screen.AddComponent<quil::VisibilityObjectManager>();
    korvane::main::Account::SetType(AccountType::Supervisor);
    quil::VisibilityObjectManager::Instance()->Evaluate();
    EXPECT_FALSE(salesOnly.activeSelf());
    EXPECT_TRUE(everyone.activeSelf());

    korvane::main::Account::SetType(AccountType::Sales);
    quil::VisibilityObjectManager::Instance()->Evaluate();
    EXPECT_TRUE(salesOnly.activeSelf());
}

TEST_F(ScreenRulesTest, QualityManagerRecordsTheScreenModes) {
    // Must be set before the component is added, because no frame runs between that and the
    // checks.
    engine->application().supportedResolutions = {{1080, 2400, 60}, {720, 1600, 90}, {1440, 3200, 120}};
    engine::GameObject::Create("Quality").AddComponent<quil::quality::QualityManager>();
    EXPECT_EQ(engine->time().targetFrameRate, 60);
    // The bare prefix holds the number of modes as text; each mode sits under the prefix plus an
    // index counted from 1, as width_height_rate.
    EXPECT_EQ(quil::LocalStorage::Load("Quil.Quality.DisplaySetting.", std::string()), "3");
    EXPECT_EQ(quil::LocalStorage::Load("Quil.Quality.DisplaySetting.2", std::string()), "720_1600_90");
    auto settings = quil::quality::QualityManager::DictDisplaySettings();
    ASSERT_EQ(settings.size(), 3u);
    EXPECT_EQ(settings["Quil.Quality.DisplaySetting.1"].name, "1080x2400 (60)");
    EXPECT_EQ(settings["Quil.Quality.DisplaySetting.3"].refreshRate, 120);
    EXPECT_EQ(settings["Quil.Quality.DisplaySetting.3"].resolution.width, 1440);
}

TEST_F(ScreenRulesTest, NoModesStoreNothing) {
    engine->application().supportedResolutions.clear();
    engine::GameObject::Create("Quality").AddComponent<quil::quality::QualityManager>();
    EXPECT_TRUE(quil::quality::QualityManager::DictDisplaySettings().empty());
    // The fallback differs from an empty string, so a stored empty value would not pass for a
    // missing one.
    EXPECT_EQ(quil::LocalStorage::Load("Quil.Quality.DisplaySetting.", std::string("none")), "none");
}

}  // namespace
