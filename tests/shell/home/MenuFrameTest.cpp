// The persistent frame around a signed-in user's screens: the header's title and lifetime, the button bar
// after each load, and the "more" panel's slides, including quick double taps.

#include <set>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "shell/DataMenu.h"
#include "shell/home/HomeFixture.h"
#include "shell/home/MenuButtonGroup.h"
#include "shell/home/MoreMenuManager.h"

namespace {

using namespace home_test;
using korvane::main::DataMenu;
using korvane::main::MenuButtonGroup;
using korvane::main::MenuManager;
using korvane::main::MoreMenuManager;

// The tests sign in themselves, since the header's lifetime differs between a guest and a
// signed-in user.
class MenuFrameTest : public HomeFixture {};

TEST_F(MenuFrameTest, HeaderTitleFallsBackToTheCurrentScreensCachedTitle) {
    SignIn(AccountType::Sales);
    MenuManager& menu = BringUpMenu();
    Open(SceneEnum::MenuHome);
    ASSERT_TRUE(menu.titleTxt);
    menu.UpdateTitle("Pesanan");
    EXPECT_EQ(menu.titleTxt->text(), "Pesanan");
    // Without an argument the title is looked up under the current scene's name plus ".title",
    // here MenuHome.title, and is empty when nothing is cached.
    menu.UpdateTitle();
    EXPECT_EQ(menu.titleTxt->text(), "") << "no title cached for the home screen";
    DataMenu::Instance().AddDataCacheMenu("MenuHome.title", "Beranda");
    menu.UpdateTitle();
    EXPECT_EQ(menu.titleTxt->text(), "Beranda");
    // Beranda is still cached at this point, so an empty result proves that a given empty title is
    // not treated as a missing one.
    menu.UpdateTitle("");
    EXPECT_EQ(menu.titleTxt->text(), "") << "an empty title is a title";
}

TEST_F(MenuFrameTest, HeaderPersistsOnlyOnceInitRunsOnTheRememberedInstance) {
    // Before sign-in nothing keeps the header.
    SignIn(AccountType::Guest);
    Open(SceneEnum::MenuProfile);
    // The Ref turns false once its object is destroyed, which is how the test sees the header go
    // without touching a dead pointer.
    engine::Ref<MenuManager> early(MenuManager::Instance());
    ASSERT_TRUE(early);
    EXPECT_EQ(MenuManager::Instance(), early.Get()) << "remembered, not made again";
    Open(SceneEnum::MenuHome);
    EXPECT_FALSE(early) << "made by Instance alone, it went with its screen";

    SignIn(AccountType::Sales);
    // BringUpMenu also runs Init, which the guest half never did; that call is what lets the same
    // header live through the two loads below.
    engine::Ref<MenuManager> kept(&BringUpMenu());
    Open(SceneEnum::MenuProfile);
    Open(SceneEnum::MenuHome);
    EXPECT_TRUE(kept);
    // A second header made during the loads would give 2 here, even with the first one still
    // alive.
    EXPECT_EQ(engine->FindObjectsOfType<MenuManager>().size(), 1u);
}

TEST_F(MenuFrameTest, BarMarksTheLoadedScreenAfterEveryLoad) {
    SignIn(AccountType::Sales);
    MenuManager& menu = BringUpMenu();
    auto& group =
        *menu.gameObject().GetComponentInChildren<MenuButtonGroup>(true);  // hidden until a screen loads
    ASSERT_EQ(group.buttons.size(), 4u);
    // A copy, taken before the first load recolours the buttons, so the pressed and disabled
    // colours can be compared with what they were at the start.
    const engine::ui::ColorBlock designed =
        group.buttons[0]->gameObject().GetComponent<engine::ui::Button>()->colors;
    // The rows run in order on one header. The maintenance row hides the frame and marks no
    // button; the second home row then checks that the frame returns and the mark with it.
    struct Case {
        SceneEnum loaded;
        std::vector<std::string> current;  // the bar buttons that should be grey
    } cases[] = {
        {SceneEnum::MenuHome, {"MenuHomeBtn"}},
        {SceneEnum::MenuProfile, {"MenuProfileBtn"}},
        {SceneEnum::MenuMaintenance, {}},
        {SceneEnum::MenuHome, {"MenuHomeBtn"}},
    };
    for (const Case& c : cases) {
        Open(c.loaded);
        EXPECT_EQ(menu.gameObject().activeSelf(), c.loaded != SceneEnum::MenuMaintenance)
            << "the notice shows no frame";
        // Runs for the hidden frame too: after MenuMaintenance every button must have the other
        // colour, so no mark is left from the profile screen.
        for (auto& button : group.buttons) {
            const std::string& name = button->gameObject().name();
            bool current = std::find(c.current.begin(), c.current.end(), name) != c.current.end();
            const auto& colors = button->gameObject().GetComponent<engine::ui::Button>()->colors;
            // Normal and highlighted share one colour, so a button keeps its mark while
            // highlighted.
            engine::Color expected = current ? MenuButtonGroup::kCurrentColor : MenuButtonGroup::kOtherColor;
            EXPECT_EQ(colors.normal, expected) << name;
            EXPECT_EQ(colors.highlighted, expected) << name;
            EXPECT_EQ(colors.pressed, designed.pressed) << name << ": the other colours stay";
            EXPECT_EQ(colors.disabled, designed.disabled) << name;
            EXPECT_TRUE(At(button->gameObject(), "Text").activeSelf())
                << name << ": every tab keeps its label";
        }
    }
}

// The bar and the "more" panel as each account type sees them, on the first screen after signing in.
struct MenuEntries {
    AccountType type;
    std::set<std::string> bar;
    std::set<std::string> more;
};

// Also supplies the name of each parameterised run. GoogleTest wants those unique, so two listed
// types that both fell to the default would clash as Other.
std::string TypeName(AccountType type) {
    switch (type) {
        case AccountType::Sales:
            return "Sales";
        case AccountType::Supervisor:
            return "Supervisor";
        case AccountType::Employee:
            return "Employee";
        default:
            return "Other";
    }
}

// GoogleTest finds this by argument lookup, so it stays in the namespace of MenuEntries; a failure
// then names the account type instead of dumping the struct.
void PrintTo(const MenuEntries& entries, std::ostream* out) { *out << TypeName(entries.type); }

class MenuEntriesTest : public HomeFixture, public ::testing::WithParamInterface<MenuEntries> {
protected:
    // Takes direct children that are active and carry a Button, so labels and decorations are left
    // out. The result is a set: the order of the entries on screen is not checked.
    static std::set<std::string> Visible(engine::GameObject& parent) {
        std::set<std::string> names;
        for (auto& child : parent.children())
            if (child->activeSelf() && child->GetComponent<engine::ui::Button>()) names.insert(child->name());
        return names;
    }
};

TEST_P(MenuEntriesTest, EachAccountTypeSeesItsOwnEntries) {
    // The account type has to be in place before the header comes up and home loads, as the
    // entries shown depend on it.
    SignIn(GetParam().type);
    MenuManager& menu = BringUpMenu();
    Open(SceneEnum::MenuHome);
    EXPECT_EQ(Visible(At(menu.gameObject(), "ButtonBar")), GetParam().bar);
    // The panel is never slid up here; its entries are read while it is still closed.
    EXPECT_EQ(Visible(At(menu.gameObject(), "MorePanel/Items")), GetParam().more);
}

// Each row lists the complete sets, so an extra entry fails as surely as a missing one. The bar
// goes from five to four to three: Supervisor lacks MenuOrdersBtn, and Employee lacks MenuMapsBtn
// as well.
INSTANTIATE_TEST_SUITE_P(
    AccountTypes, MenuEntriesTest,
    ::testing::Values(MenuEntries{AccountType::Sales,
                                  {"MenuHomeBtn", "MenuOrdersBtn", "MenuMapsBtn", "MenuProfileBtn",
                                   "MoreBtn"},
                                  {"MenuHistoryBtn", "LogoutBtn"}},
                      MenuEntries{AccountType::Supervisor,
                                  {"MenuHomeBtn", "MenuMapsBtn", "MenuProfileBtn", "MoreBtn"},
                                  {"MenuHistoryBtn", "MenuAttendenceLocationBtn", "LogoutBtn"}},
                      MenuEntries{AccountType::Employee,
                                  {"MenuHomeBtn", "MenuProfileBtn", "MoreBtn"},
                                  {"MenuAttendenceLocationBtn", "LogoutBtn"}}),
    [](const ::testing::TestParamInfo<MenuEntries>& info) { return TypeName(info.param.type); });

class MorePanelTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        SignIn(AccountType::Sales);
        BringUpMenu();
        Open(SceneEnum::MenuHome);
        more = MoreMenuManager::Instance();
        // A fatal failure in SetUp skips the test body, so the tests may use the panel and its
        // button without further checks.
        ASSERT_NE(more, nullptr);
        ASSERT_TRUE(more->showBtn);
    }
    // The same button opens and closes, so each tap reverses isShow. A small frame count looks at
    // the panel in mid-slide, a large one at rest.
    void Tap(int framesAfter) {
        more->showBtn->Click();
        Frames(framesAfter);
    }
    float PanelY() { return more->gameObject().transform().position().y; }
    // The close mark and the shade show exactly while open; the "more" mark exactly while closed.
    bool ShowsOpen() {
        // Relies on the order of the lists: the close mark comes before the shade. The two
        // expectations check that all three objects agree, which is why one flag can stand for
        // them.
        bool closeMark = more->displayedOnShow[0]->activeSelf();
        bool shade = more->displayedOnShow[1]->activeSelf();
        bool moreMark = more->hiddenOnShow[0]->activeSelf();
        EXPECT_EQ(closeMark, shade);
        EXPECT_NE(closeMark, moreMark);
        return closeMark;
    }

    MoreMenuManager* more = nullptr;
    // Comes to -480, the resting height when closed; open, the panel rests at 0.
    static constexpr float kHiddenY = -0.2f * 2400;
};

TEST_F(MorePanelTest, ObjectsSwitchOnlyWhenTheSlideArrives) {
    EXPECT_FALSE(more->isShow);
    EXPECT_FALSE(ShowsOpen());
    EXPECT_FLOAT_EQ(PanelY(), kHiddenY);

    // One frame after the tap the flag has already turned, while the marks still show the old
    // state. Code that needs to know where the panel is heading reads isShow, not the marks.
    Tap(1);
    EXPECT_TRUE(more->isShow);
    EXPECT_FALSE(ShowsOpen()) << "still sliding up";
    Frames(30);
    EXPECT_TRUE(ShowsOpen());
    EXPECT_FLOAT_EQ(PanelY(), 0);

    // The mirror case: the close mark and the shade stay up until the panel is fully down.
    Tap(1);
    EXPECT_FALSE(more->isShow);
    EXPECT_TRUE(ShowsOpen()) << "still sliding down";
    Frames(30);
    EXPECT_FALSE(ShowsOpen());
    EXPECT_FLOAT_EQ(PanelY(), kHiddenY);

    more->SlideDown();
    Frames(30);
    EXPECT_FLOAT_EQ(PanelY(), kHiddenY) << "sliding down when closed is ignored";
}

TEST_F(MorePanelTest, AQuickDoubleTapComesToRestWhereTheFlagSays) {
    // Two taps bring the flag back to its start. For {false, 8} the first tap sets isShow, the
    // second clears it 8 frames later, and the panel must settle at -480, not at the 0 the first
    // slide was heading for.
    struct Case {
        bool startOpen;
        int framesBetween;
    } cases[] = {{false, 1}, {false, 8}, {true, 1}, {true, 6}};
    for (const Case& c : cases) {
        // All rows share one panel, so a full tap brings it to the wanted start when it is not
        // there. Rows one and two end closed, so row three opens it first; row four finds it open
        // already.
        if (c.startOpen != more->isShow) Tap(40);
        Tap(c.framesBetween);
        // Forty frames leave time for whatever is still moving to stop, after which flag, marks
        // and height must all tell the same state.
        Tap(40);
        EXPECT_EQ(more->isShow, c.startOpen) << c.framesBetween;
        EXPECT_EQ(ShowsOpen(), c.startOpen) << c.framesBetween;
        EXPECT_FLOAT_EQ(PanelY(), c.startOpen ? 0 : kHiddenY) << c.framesBetween;
    }
}

}  // namespace
