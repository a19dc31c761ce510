// The interface kit's three overlays from their real templates, measured with the real fonts, saved as PNG
// through the automation's screenshot path and read back: the popup, the option picker and the loading
// overlay. Each check compares a region that layout placed with the colour that belongs there, so a blank,
// shifted or half-drawn frame fails. With FIELDSALES_SCREENSHOT_DIR set the PNGs are kept there for a look.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "fixtures/Screenshot.h"
#include "fixtures/UiFixture.h"
#include "hosts/headless/ScreenCapture.h"
#include "hosts/sdl/SdlFontMetrics.h"
#include "platform/camera/LoadTexture.h"
#include "templates/Theme.h"
#include "templates/ui/LoadingTemplates.h"
#include "templates/ui/PopupTemplates.h"
#include "templates/ui/SelectionTemplates.h"
#include "templates/ui/SheetParts.h"
#include "ui/CanvasLoading.h"
#include "ui/PopupManager.h"
#include "ui/SelectionManager.h"

namespace {

using namespace screenshot_test;
namespace eui = engine::ui;
namespace fs = std::filesystem;
namespace theme = templates::theme;

// What shows through a shade of `alpha` over `below`.
Rgb Shaded(Rgb below, engine::Color shade) {
    // Channels of `below` run 0 to 255 and those of `shade` 0 to 1, so the shade is scaled by 255
    // before mixing. The added 0.5 rounds to nearest, since the cast truncates: 40 under a white
    // shade of alpha 0.5 gives 20 + 127.5 + 0.5 = 148.
    auto mix = [&](int b, float s) {
        return static_cast<int>(b * (1 - shade.a) + s * 255.0f * shade.a + 0.5f);
    };
    return {mix(below.r, shade.r), mix(below.g, shade.g), mix(below.b, shade.b)};
}

// The screen the overlays cover: a colour no template uses, so that what is dimmed can be told from the rest.
const engine::Color kScreen = engine::Color::FromBytes(40, 120, 200);

// Prepares everything before a test body runs: real font metrics, the registered templates, and a
// coloured screen for the overlays to cover. A test then shows its overlay, runs frames until it
// has settled, calls Take, and asks the Shot about rectangles read from the laid-out objects, so
// the expected places follow the layout.
class KitScreenshotTest : public ui_test::UiFixture {
protected:
    KitScreenshotTest() {
        // ASSERT macros return from the function and cannot be used in a constructor, so missing
        // fonts are recorded with ADD_FAILURE and the test still runs, already marked as failed.
        auto metrics = hosts::SdlFontMetrics::Create();
        if (metrics)
            eui::FontMetrics::Set(std::move(metrics.value()));
        else
            ADD_FAILURE() << "no fonts to measure with: " << metrics.error();
        // Registration has to come before the test bodies, which load these templates by path.
        templates::RegisterPopupTemplates();
        templates::RegisterLoadingTemplates();
        templates::RegisterSelectionTemplates();
        input.screenSize = {kWidth, kHeight};
        auto& screen = Box("Screen", {0, 0, 1080, 2400});
        screen.AddComponent<eui::Image>().color = kScreen;
        Frames();

        const char* kept = std::getenv("FIELDSALES_SCREENSHOT_DIR");
        // An empty variable counts as unset, so `dir_` cannot become an empty path.
        keep_ = kept && *kept;
        // The process id and the test's name keep tests running side by side apart. That matters
        // because the destructor removes the whole directory.
        dir_ = keep_ ? fs::path(kept)
                     : fs::temp_directory_path() /
                           ("kit-shots-" + std::to_string(::getpid()) + "-" +
                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    ~KitScreenshotTest() override {
        // The metrics were installed through a static call and would otherwise outlive this
        // fixture.
        eui::FontMetrics::Set(nullptr);
        std::error_code ignored;
        // Only the temporary directory is removed, not one the user asked to keep. The error_code
        // overload reports a failed removal without throwing out of the destructor.
        if (!keep_) fs::remove_all(dir_, ignored);
    }

    Shot Take(const std::string& name) {
        return screenshot_test::Take(engine, capture_, (dir_ / (name + ".png")).string());
    }
    static engine::Rect On(const engine::GameObject& object) { return object.transform().WorldRect(); }
    // The middle of a rectangle, `fraction` of its size across: clear of rounded corners and borders.
    static engine::Rect Core(engine::Rect r, float fraction = 0.5f) {
        // The trimmed part is split evenly between both sides: at x 10, width 100 and fraction
        // 0.8, the result starts at x 20 and is 80 wide.
        float w = r.width * fraction, h = r.height * fraction;
        return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
    }
    // A strip across the top of the screen, above any bottom sheet.
    static engine::Rect TopStrip() { return {0, kHeight - 200.0f, static_cast<float>(kWidth), 150}; }

    hosts::ScreenCapture capture_;
    fs::path dir_;
    bool keep_ = false;
};

TEST_F(KitScreenshotTest, PopupWithATitleAMessageAndTwoButtons) {
    engine::GameObject& canvasPopup =
        engine.Instantiate(*engine.templates().Load("Prefabs/DontDestroy/CanvasPopup"));
    auto* popup = canvasPopup.GetComponent<quil::ui::PopupManager>();
    ASSERT_NE(popup, nullptr);
    Frames(30);
    const engine::Color white = theme::kWhite;
    popup->Show(
        "Koneksi Error", "Periksa koneksi internet Anda, lalu coba lagi.", nullptr,
        {{"Coba Lagi", nullptr, theme::kRed, white}, {"Tutup", nullptr, theme::kGreyLight, theme::kDark}},
        quil::ui::PopupListType::BottomVertical, false);
    // The picture has to wait until the sheet has come to rest, or the rectangles and colours
    // below would be taken mid-slide.
    Frames(60);
    ASSERT_TRUE(popup->IsShowUp());
    Shot shot = Take("popup");

    // Computed from the sheet's own kDim, so a changed dim value moves the expectation along with
    // the template.
    const Rgb dimmed = Shaded(ToRgb(kScreen), templates::sheet::kDim);
    EXPECT_GT(shot.Share(TopStrip(), dimmed), 0.95) << "the screen above the sheet is dimmed";
    // World y grows upwards, so this strip is the lowest 4 units of the title's panel, away from
    // the sheet's top corners.
    engine::Rect title = On(*popup->titleTxt->gameObject().parent());
    EXPECT_GT(shot.Share({title.x, title.y, title.width, 4}, ToRgb(white)), 0.9) << "the sheet is white";
    EXPECT_GT(shot.Ink(On(popup->titleTxt->gameObject()), ToRgb(white)), 200) << "title text";
    EXPECT_GT(shot.Ink(On(popup->messageTxt->gameObject()), ToRgb(white)), 200) << "message text";

    std::vector<engine::GameObject*> buttons;
    // The list may hold inactive rows or rows that are no buttons; only what the user can see and
    // press is counted.
    for (auto& row : popup->parentList->children())
        if (row->activeInHierarchy() && row->GetComponent<eui::Button>()) buttons.push_back(row.get());
    // Fatal, because the checks below index both buttons.
    ASSERT_EQ(buttons.size(), 2u);
    // The label covers part of the face, so the colour is asked for on 60% of it and not on nearly
    // all.
    EXPECT_GT(shot.Share(Core(On(*buttons[0]), 0.8f), ToRgb(theme::kRed)), 0.6)
        << "the first button's colour";
    EXPECT_GT(shot.Share(Core(On(*buttons[0]), 0.8f), ToRgb(white), 60), 0.02) << "its white label";
    EXPECT_GT(shot.Share(Core(On(*buttons[1]), 0.8f), ToRgb(theme::kGreyLight)), 0.6);
    EXPECT_GT(shot.Ink(On(*buttons[1]), ToRgb(theme::kGreyLight)), 50) << "the second button's dark label";
    // The later button is lower on the screen and so has the smaller y.
    EXPECT_LT(On(*buttons[1]).y, On(*buttons[0]).y) << "in the order given, top to bottom";
}

TEST_F(KitScreenshotTest, OptionPickerWithTwoHundredOptions) {
    auto* picker = quil::ui::SelectionManager::Instance();
    ASSERT_NE(picker, nullptr);
    engine::GameObject* prototype = engine.templates().Load(templates::kSelectionOptionPath);
    auto& holder = engine::GameObject::Create("Holder");
    quil::ui::SelectionOptions options;
    for (int i = 0; i < 200; ++i) {
        // The number makes each text distinct, from "Toko Outlet 1" to "Toko Outlet 200". The same
        // text is the key that options.Find uses below.
        std::string text = "Toko Outlet " + std::to_string(i + 1);
        engine::GameObject& row = engine.Instantiate(*prototype, &holder);
        row.Find("PanelText/Label1")->GetComponent<eui::Text>()->SetText(text);
        row.Find("PanelText/Label2")
            ->GetComponent<eui::Text>()
            ->SetText("Jl. Merdeka No. " + std::to_string(i + 1));
        ASSERT_TRUE(options.Add(text, &row));
    }
    picker->Show("Daftar Outlet", options, true, true);
    Frames(40);
    ASSERT_TRUE(picker->IsShowUp());
    Shot shot = Take("picker");

    const Rgb white = ToRgb(theme::kWhite);
    EXPECT_GT(shot.Share(TopStrip(), Shaded(ToRgb(kScreen), templates::sheet::kDim)), 0.95);
    EXPECT_GT(shot.Ink(On(picker->titleTxt->gameObject()), white), 200) << "the title";
    engine::Rect field = On(picker->searchIF->gameObject());
    EXPECT_GT(shot.Share(Core(field), ToRgb(theme::kGreyLight)), 0.5) << "the search field";

    // The first rows show inside the list's view, each with its text; rows below the view are clipped away.
    engine::Rect view = On(*picker->parentList->parent());
    engine::GameObject* first = options.Find("Toko Outlet 1");
    ASSERT_NE(first, nullptr);
    engine::Rect row = On(*first);
    // Stops here if the row lies wholly below the view, where its text would be clipped and the
    // ink checks would mean nothing.
    ASSERT_GT(row.yMax(), view.y);
    // Equal top edges, within one unit, mean the list is not scrolled.
    EXPECT_NEAR(row.yMax(), view.yMax(), 1.0) << "the list opens at the top";
    EXPECT_GT(shot.Ink(On(*first->Find("PanelText/Label1")), white), 150) << "the first option's text";
    EXPECT_GT(shot.Ink(On(*options.Find("Toko Outlet 3")->Find("PanelText/Label1")), white), 150);
    EXPECT_GT(shot.Share(Core(On(*first->Find("DeleteBtn")), 0.6f), ToRgb(theme::kGreyLight), 60), 0.5)
        << "the round delete button";
    EXPECT_GT(shot.Share(Core(row, 0.9f), white), 0.6) << "the row is white";
    // One unit high and one above the row's lower edge, with 60 left out at either end, so the
    // strip holds the divider alone.
    EXPECT_GT(shot.Share({row.x + 60, row.y + 1, row.width - 120, 1}, {234, 234, 238}, 2), 0.9)
        << "with its divider on the bottom edge";
    engine::Rect close = On(*picker->closeBtn->gameObject().Find("Face"));
    EXPECT_GT(shot.Share(Core(close, 0.5f), ToRgb(theme::kGreyLight), 60), 0.5) << "the round close button";
    EXPECT_GT(shot.Ink(close, ToRgb(theme::kGreyLight)), 50) << "with its cross";
    engine::Rect sheet = On(*picker->gameObject().Find("Popup/PanelPopup"));
    // Together with the next check this ties the button to the corner: its top within 150 of the
    // sheet's top, its left edge within 250 of the sheet's right.
    EXPECT_GT(close.yMax(), sheet.yMax() - 150) << "in the sheet's top right corner";
    EXPECT_GT(close.x, sheet.xMax() - 250);

    // No option's name or address contains this text, so the search leaves nothing to list.
    picker->searchIF->SetText("tidak ada");
    Frames(2);
    // A name of its own, so that the earlier picture is not overwritten.
    Shot none = Take("picker-no-hits");
    EXPECT_GT(none.Ink(On(*picker->panelNoHits), white), 150) << "the no-hits notice";
}

TEST_F(KitScreenshotTest, LoadingOverlay) {
    engine::GameObject& root = engine.Instantiate(*engine.templates().Load(templates::kCanvasLoadingPath));
    auto* overlay = root.GetComponent<quil::ui::CanvasLoading>();
    ASSERT_NE(overlay, nullptr);
    overlay->Show();
    Frames(20);
    Shot shot = Take("loading");

    // At alpha 0.45 the screen keeps 55% of its colour, (22, 66, 110) out of (40, 120, 200), and
    // 45% of kDark is added to that.
    EXPECT_GT(shot.Share(TopStrip(), Shaded(ToRgb(kScreen), theme::kDark.WithAlpha(0.45f))), 0.95)
        << "the screen is shaded";
    engine::Rect card = On(*root.Find("Panel/Card"));
    // A card that layout collapsed would leave the regions below almost empty, so its size is
    // checked first.
    EXPECT_GT(card.width, 100);
    // A band from 12 to 6 units below the card's top edge, with a tenth of the width left out on
    // each side to miss the rounded corners.
    EXPECT_GT(shot.Share({card.x + card.width * 0.1f, card.yMax() - 12, card.width * 0.8f, 6},
                         ToRgb(theme::kWhite)),
              0.9)
        << "the white card";
    // The spinner covers little of the card, so one percent of red is enough to show it was drawn.
    EXPECT_GT(shot.Share(Core(card, 0.8f), ToRgb(theme::kRed), 40), 0.01) << "the red spinner";
    EXPECT_GT(shot.Ink(Core(card, 0.9f), ToRgb(theme::kWhite)), 300) << "spinner, logo and caption";
}

}  // namespace
