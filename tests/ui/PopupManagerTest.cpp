// The popup on its real canvas template, frame by frame: its states and timing, dropped requests, the panels
// each request shows, forms and detail lists, the background tap and the height cap.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "fixtures/UiFixture.h"
#include "templates/ui/PopupTemplates.h"
#include "ui/PopupManager.h"
#include "ui/PopupProbe.h"

namespace {

namespace eui = engine::ui;
using quil::ui::InputFieldValidation;
using quil::ui::PopupButton;
using quil::ui::PopupInputField;
using quil::ui::PopupListType;
using quil::ui::PopupManager;

// The hidden place (-0.8 of it, -1920) and the cap on the message height (0.72 of it, 1728) are
// shares of the screen height, so the expected values follow from this constant. The
// smaller-screen test sets its own size and uses 1600 instead.
constexpr float kScreenHeight = 2400;

// The timing the tests rely on: a request builds the popup in its own call, IsShowUp turns true a
// frame later, and the panel needs 15 more frames to arrive, so 20 frames cover both. A hide takes
// 10 to 12 frames, and a request made during it is dropped unless HideAndKeepNext began the hide.
class PopupManagerTest : public ui_test::UiFixture {
protected:
    PopupManagerTest() {
        templates::RegisterPopupTemplates();
        engine::GameObject* prototype = engine.templates().Load("Prefabs/DontDestroy/CanvasPopup");
        popupCanvas = &engine.Instantiate(*prototype);
        popup = popupCanvas->GetComponent<PopupManager>();
        Frames(30);  // the slide to the hidden place at creation
    }

    PopupButton Button(const std::string& label, std::function<void()> action = nullptr) {
        return {label, std::move(action), {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}};
    }
    void ShowButtons(const std::string& title, const std::string& message, std::vector<PopupButton> buttons,
                     bool disableOutside = false) {
        popup->Show(title, message, nullptr, buttons, PopupListType::BottomVertical, disableOutside);
    }
    engine::GameObject& Panel() const { return *popupCanvas->Find("PanelPopup"); }
    engine::GameObject* Row(const std::string& name) const { return popup->parentList->Find(name); }
    // The button row labelled `label` in the current list.
    engine::GameObject* ButtonRow(const std::string& label) const {
        // Both the label and the Button component have to match, so an input or detail row showing
        // the same text isn't taken for a button. The first match wins.
        for (auto& row : popup->parentList->children()) {
            auto* text = row->Find("Text") ? row->Find("Text")->GetComponent<eui::Text>() : nullptr;
            if (text && text->text() == label && row->GetComponent<eui::Button>()) return row.get();
        }
        return nullptr;
    }
    engine::Vector2 Centre(const engine::GameObject& object) const {
        return object.transform().WorldRect().center();
    }
    // The path must exist in the template, since the result of Find is used unchecked. activeSelf
    // is the object's own switch, whatever its parents are set to.
    bool Active(const char* path) const { return popupCanvas->Find(path)->activeSelf(); }
    // Frames until the popup is hidden again, counting them.
    int FramesUntilHidden(int limit = 60) {
        // A frame runs before the first look, so the count starts at 1, also for a popup that is
        // already hidden. The -1 after the limit is why callers ask for more than 0.
        for (int i = 1; i <= limit; ++i) {
            Frames();
            if (!popup->IsShowUp()) return i;
        }
        return -1;
    }

    // Hides the shown popup and asks for another during the slide: nothing is up afterwards.
    void ExpectAPlainHideDropsARequest() {
        // A fatal assertion returns from the function it stands in, so this helper has to be void,
        // and a failure here ends only the helper, not the test that called it.
        ASSERT_TRUE(popup->IsShowUp());
        popup->Hide();
        // Two frames put the request in the middle of a slide that takes about ten.
        Frames(2);
        ShowButtons("", "Dibuang", {Button("Oke")});
        ASSERT_GT(FramesUntilHidden(), 0);
        Frames(20);
        EXPECT_FALSE(popup->IsShowUp());
    }

    engine::GameObject* popupCanvas = nullptr;
    PopupManager* popup = nullptr;
};

TEST_F(PopupManagerTest, StartsHiddenBelowTheScreen) {
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsShowUp());
    EXPECT_EQ(Panel().transform().position(), (engine::Vector3{540, -0.8f * kScreenHeight, 0}));
    EXPECT_FALSE(Active("Background"));
    EXPECT_FALSE(quil::ui::ProbePopup().shown);
    engine.DestroyImmediate(*popupCanvas);
    EXPECT_FALSE(quil::ui::ProbePopup().shown);  // no popup manager at all
}

TEST_F(PopupManagerTest, ShowsFromTheNextFrameAndHidesNoEarlierThanAFramePlusTheSlide) {
    ShowButtons("Judul", "Pesan", {Button("Ya"), Button("Batal")});
    EXPECT_FALSE(popup->IsShowUp());  // building
    EXPECT_TRUE(Active("Background"));
    Frames();
    EXPECT_TRUE(popup->IsShowUp());
    Frames(15);  // 0.25 s of steps
    EXPECT_EQ(Panel().transform().position(), (engine::Vector3{540, 0, 0}));

    auto probe = quil::ui::ProbePopup();
    EXPECT_TRUE(probe.shown);
    EXPECT_EQ(probe.title, "Judul");
    EXPECT_EQ(probe.message, "Pesan");
    EXPECT_EQ(probe.notice, "");
    EXPECT_EQ(probe.buttons, (std::vector<std::string>{"Ya", "Batal"}));

    double hideAt = engine.time().time;
    popup->Hide();
    int frames = FramesUntilHidden();
    ASSERT_GT(frames, 0);
    // One frame of waiting plus 0.15 s of slide is 10 frames at 1/60 s. The limit of 12 below
    // leaves room for two more ticks, and 1e-6 absorbs rounding in the summed clock.
    EXPECT_GE(engine.time().time - hideAt, 1.0 / 60 + 0.15 - 1e-6);
    EXPECT_LE(frames, 12);
    EXPECT_EQ(Panel().transform().position(), (engine::Vector3{540, -0.8f * kScreenHeight, 0}));
    EXPECT_FALSE(Active("Background"));
    Frames();
    EXPECT_EQ(popup->parentList->childCount(), 0u);  // the rows go; the container goes at the next show
    EXPECT_FALSE(quil::ui::ProbePopup().shown);
}

// The swing's destinations are screen pixels and the sheet is as wide as the canvas, whatever the screen.
TEST_F(PopupManagerTest, SlidesToTheBottomCentreOfASmallerScreen) {
    input.screenSize = {720, 1600};
    Frames();
    ShowButtons("Judul", "Pesan", {Button("Oke")});
    Frames(20);
    EXPECT_NEAR(Panel().transform().position().x, 360, 1e-3);
    EXPECT_NEAR(Panel().transform().position().y, 0, 1e-3);
    engine::Rect sheet = Panel().transform().WorldRect();
    EXPECT_NEAR(sheet.x, 0, 1e-3);
    EXPECT_NEAR(sheet.width, 720, 1e-3);
    popup->Hide();
    ASSERT_GT(FramesUntilHidden(), 0);
    EXPECT_NEAR(Panel().transform().position().y, -0.8f * 1600, 1e-3);
}

TEST_F(PopupManagerTest, DropsRequestsWhileShownAndWhileHiding) {
    ShowButtons("Pertama", "", {Button("Oke")});
    Frames(20);
    ShowButtons("Kedua", "", {Button("Lain")});
    popup->ShowDetail("Ketiga", "", {}, false);
    Frames(2);
    EXPECT_EQ(popup->ShownTitle(), "Pertama");
    EXPECT_EQ(popup->ButtonLabels(), std::vector<std::string>{"Oke"});

    popup->Hide();
    Frames();
    ShowButtons("Keempat", "", {Button("Lagi")});
    popup->ShowForm("Kelima", "", "Kirim", {{"nama", {}}}, nullptr);
    ASSERT_GT(FramesUntilHidden(), 0);
    // A kept request would be up by now, so a popup that is still hidden means both were dropped
    // and not merely delayed.
    Frames(20);
    EXPECT_FALSE(popup->IsShowUp());
    EXPECT_FALSE(Active("Background"));

    // The refused form left no rows behind for the next popup.
    ShowButtons("Keenam", "", {Button("Oke")});
    Frames();
    EXPECT_TRUE(popup->IsShowUp());
    EXPECT_TRUE(popup->createdIF.empty());
    EXPECT_EQ(popup->parentList->childCount(), 1u);
}

// A hide from HideAndKeepNext keeps the first request of its slide and builds it when the slide ends; the
// rest of the one-at-a-time rule stays: later requests of that slide, requests while a popup is fully shown
// and requests during a plain hide are dropped.
TEST_F(PopupManagerTest, HideAndKeepNextShowsTheFirstRequestOfItsSlideAfterIt) {
    ShowButtons("Koneksi Error", "Tidak ada koneksi internet", {Button("Coba Lagi")});
    Frames(20);
    popup->HideAndKeepNext();
    Frames(2);
    // This first request is the one that is kept, with its own buttons and a true for the outside
    // tap, which the popup now sliding away had left at false.
    ShowButtons("Koneksi Error", "Server tidak dapat dihubungi", {Button("Coba Lagi"), Button("Tutup")},
                true);
    ShowButtons("Kedua", "", {Button("Lain")});
    popup->ShowForm("Ketiga", "", "Kirim", {{"nama", {}}}, nullptr);
    EXPECT_TRUE(popup->IsShowUp());
    EXPECT_EQ(popup->ShownTitle(), "Koneksi Error") << "the old popup slides on";

    int frames = FramesUntilHidden();
    ASSERT_GT(frames, 0) << "the old popup goes";
    Frames(20);
    auto probe = quil::ui::ProbePopup();
    EXPECT_TRUE(probe.shown) << "and the kept one comes up after it";
    // The old and the kept popup have the same title, so the message and the labels tell which one
    // is up.
    EXPECT_EQ(probe.message, "Server tidak dapat dihubungi");
    EXPECT_EQ(probe.buttons, (std::vector<std::string>{"Coba Lagi", "Tutup"}));
    EXPECT_TRUE(popup->createdIF.empty()) << "the dropped form left no rows";
    EXPECT_EQ(Panel().transform().position(), (engine::Vector3{540, 0, 0}));
    // y counts up from the bottom, so 2300 of 2400 is above the sheet and hits the background.
    // With the old popup's setting this tap would close the popup.
    Tap({540, 2300});
    Frames(20);
    EXPECT_TRUE(popup->IsShowUp()) << "it keeps its own outside-tap setting";

    ShowButtons("Keempat", "", {Button("Oke")});
    Frames(2);
    EXPECT_EQ(popup->ShownMessage(), "Server tidak dapat dihubungi") << "a shown popup still refuses";

    // The hold ended with its slide.
    ExpectAPlainHideDropsARequest();
}

TEST_F(PopupManagerTest, AFormKeptDuringTheSlideComesUpWithItsRows) {
    ShowButtons("", "Gagal", {Button("Coba Lagi")});
    Frames(20);
    std::map<std::string, std::string> received;
    popup->HideAndKeepNext();
    Frames();
    // The field list is a temporary that ends with this statement, while the rows are built only
    // after the slide, so the kept request needs its own copy of the fields and the callback.
    popup->ShowForm("Masuk", "", "Kirim", {{"username", {"Nama", "budi", InputFieldValidation::Standard}}},
                    [&](const std::map<std::string, std::string>& values) { received = values; });
    ASSERT_GT(FramesUntilHidden(), 0);
    Frames(20);
    ASSERT_TRUE(popup->IsShowUp());
    ASSERT_EQ(popup->createdIF.size(), 1u);
    EXPECT_EQ(popup->createdIF["username"]->text(), "budi");
    Tap(Centre(*ButtonRow("Kirim")));
    EXPECT_EQ(received, (std::map<std::string, std::string>{{"username", "budi"}}));

    // Nothing asked for in a kept slide: the next hide is a plain one again.
    ASSERT_GT(FramesUntilHidden(), 0);
    ShowButtons("", "Lagi", {Button("Oke")});
    Frames(20);
    popup->HideAndKeepNext();
    ASSERT_GT(FramesUntilHidden(), 0);
    Frames(5);
    // The slide is over by now, so this is an ordinary request. It gives the check below a popup
    // to hide; had the hold outlived its empty slide, the request made during that hide would come
    // up.
    ShowButtons("", "Baru", {Button("Oke")});
    Frames(20);
    ExpectAPlainHideDropsARequest();
}

TEST_F(PopupManagerTest, ShowsTheTitleAndMessagePanelsOnlyWithText) {
    struct Case {
        std::string title, message;
    };
    for (const Case& c : {Case{"Judul", "Pesan"}, Case{"Judul", ""}, Case{"", "Pesan"}, Case{"", ""}}) {
        SCOPED_TRACE(c.title + "|" + c.message);
        ShowButtons(c.title, c.message, {Button("Tutup")});
        Frames(20);
        EXPECT_EQ(Active("PanelPopup/PanelTitle"), !c.title.empty());
        EXPECT_EQ(Active("PanelPopup/PanelMessage"), !c.message.empty());
        EXPECT_EQ(popup->ShownTitle(), c.title);
        EXPECT_EQ(popup->ShownMessage(), c.message);
        EXPECT_EQ(popup->ButtonLabels(), std::vector<std::string>{"Tutup"});
        // Each round must end fully hidden. A request made while a popup is up or sliding away is
        // dropped, and the next round would then check the old text.
        popup->Hide();
        ASSERT_GT(FramesUntilHidden(), 0);
    }
}

TEST_F(PopupManagerTest, NoticeShowsOnceAndAtOnce) {
    // SetNotice acts without a popup and without a frame. The text then stays for the next popup,
    // and hiding that popup uses it up, so the second one, which sets none, shows no notice panel.
    popup->SetNotice("Periksa kembali data Anda");
    EXPECT_TRUE(Active("PanelPopup/PanelNotice"));
    EXPECT_EQ(popup->noticeTxt->text(), "Periksa kembali data Anda");

    ShowButtons("Judul", "Pesan", {Button("Oke")});
    Frames(20);
    EXPECT_EQ(quil::ui::ProbePopup().notice, "Periksa kembali data Anda");
    popup->Hide();
    ASSERT_GT(FramesUntilHidden(), 0);

    ShowButtons("Judul", "Pesan", {Button("Oke")});
    Frames(20);
    EXPECT_FALSE(Active("PanelPopup/PanelNotice"));
    EXPECT_EQ(quil::ui::ProbePopup().notice, "");
}

TEST_F(PopupManagerTest, ButtonRunsItsActionAndClosesDroppingAFollowUpPopup) {
    std::vector<std::string> seen;
    ShowButtons("", "Hapus?",
                {Button("Hapus",
                        [&] {
                            // The action runs while the popup still counts as shown, so the
                            // request it makes falls under the one-at-a-time rule and is lost.
                            seen.push_back(popup->IsShowUp() ? "shown" : "hidden");
                            ShowButtons("Lagi", "", {Button("Oke")});
                        }),
                 Button("Batal")});
    Frames(20);
    engine::GameObject* row = ButtonRow("Hapus");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetComponent<eui::Image>()->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(row->Find("Text")->GetComponent<eui::Text>()->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    Tap(Centre(*row));
    EXPECT_EQ(seen, std::vector<std::string>{"shown"});
    ASSERT_GT(FramesUntilHidden(), 0);
    Frames(20);
    EXPECT_FALSE(popup->IsShowUp());
}

TEST_F(PopupManagerTest, FormHandsBackWhatWasTypedInEachRow) {
    std::map<std::string, std::string> received;
    bool shownAtCallback = false;
    popup->ShowForm("Masuk", "Isi akun Anda", "Kirim",
                    {{"username", {"Nama pengguna", "", InputFieldValidation::Standard}},
                     {"password", {"Kata sandi", "lama", InputFieldValidation::Password}},
                     {"username", {"Nama", "budi", InputFieldValidation::Standard}}},  // the later one wins
                    [&](const std::map<std::string, std::string>& values) {
                        received = values;
                        shownAtCallback = popup->IsShowUp();
                    });
    Frames(20);
    // Three entries with two keys make two fields. The repeated username keeps the first entry's
    // place at the top but takes the hint and the text of the later one.
    ASSERT_EQ(popup->createdIF.size(), 2u);
    engine::GameObject* user = Row("username");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->GetSiblingIndex(), 0u);
    EXPECT_EQ(user->Find("InputField/Text Area/Placeholder")->GetComponent<eui::Text>()->text(), "Nama");
    EXPECT_FALSE(user->Find("Label")->activeSelf());
    eui::RectOffset padding = user->GetComponent<eui::VerticalLayoutGroup>()->padding();
    EXPECT_EQ(padding.left, 32);
    EXPECT_EQ(padding.right, 32);
    EXPECT_EQ(padding.bottom, 32);
    EXPECT_EQ(popup->createdIF["username"]->text(), "budi");

    // Typed as a user would: tap the field, type, end the edit.
    eui::InputField* password = popup->createdIF["password"].Get();
    Tap(Centre(password->gameObject()));
    ASSERT_TRUE(password->isFocused());
    // Four backspaces clear the four letters of the preset text. Any left over would show up in
    // the password handed back.
    Type("",
         {engine::Key::Backspace, engine::Key::Backspace, engine::Key::Backspace, engine::Key::Backspace});
    Type("rahasia1", {engine::Key::Enter});
    // Set on the field directly, without tapping or typing; the form has to hand back what the
    // field holds when it is sent.
    popup->createdIF["username"]->SetText("siti");

    engine::GameObject* submit = ButtonRow("Kirim");
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(submit->GetComponent<eui::Image>()->color, quil::ui::kPopupGrey);
    EXPECT_EQ(popup->ButtonLabels(), std::vector<std::string>{"Kirim"});
    Tap(Centre(*submit));
    EXPECT_EQ(received, (std::map<std::string, std::string>{{"username", "siti"}, {"password", "rahasia1"}}));
    EXPECT_TRUE(shownAtCallback);  // the popup has only started hiding
    ASSERT_GT(FramesUntilHidden(), 0);
}

TEST_F(PopupManagerTest, EachKindOfInputGetsItsOwnRow) {
    struct Case {
        InputFieldValidation validation;
        eui::ContentType contentType;
    };
    // The order matters: the place in this list becomes the row's place in the popup, and the loop
    // below compares that with the enum's number. A new kind has to be put at its own number.
    const Case cases[] = {{InputFieldValidation::Password, eui::ContentType::Password},
                          {InputFieldValidation::Standard, eui::ContentType::Standard},
                          {InputFieldValidation::Email, eui::ContentType::Email},
                          {InputFieldValidation::NumberOnly, eui::ContentType::IntegerNumber}};
    quil::ui::PopupInputFields fields;
    for (const Case& c : cases)
        fields.emplace_back("f" + std::to_string(static_cast<int>(c.validation)),
                            PopupInputField{std::nullopt, "", c.validation});
    popup->ShowForm("", "", "Simpan", fields, nullptr);
    Frames(20);
    for (const Case& c : cases) {
        std::string key = "f" + std::to_string(static_cast<int>(c.validation));
        // The check comes before the use: looking up a missing key gives an empty entry, which the
        // next line would follow.
        ASSERT_TRUE(popup->createdIF[key]) << key;
        EXPECT_EQ(popup->createdIF[key]->contentType, c.contentType) << key;
        EXPECT_EQ(Row(key)->GetSiblingIndex(), static_cast<size_t>(c.validation)) << key;
    }
    EXPECT_EQ(popup->prefabInputField,
              engine.templates().Load(PopupManager::InputTemplate(cases[3].validation)));
    EXPECT_EQ(popup->ButtonLabels(), std::vector<std::string>{"Simpan"});  // after the rows
}

TEST_F(PopupManagerTest, DetailShowsTheCallersRowsThenTutup) {
    popup->ShowDetail("Rincian", "", {}, false);
    Frames(20);
    EXPECT_EQ(popup->ButtonLabels(), std::vector<std::string>{"Tutup"});
    EXPECT_EQ(popup->parentList->childCount(), 1u);
    // Tutup closes the popup, and the next ShowDetail is accepted only once the slide is over.
    Tap(Centre(*ButtonRow("Tutup")));
    ASSERT_GT(FramesUntilHidden(), 0);

    auto& first = Box("Baris 1", {0, 0, 200, 100});
    auto& second = Box("Baris 2", {0, 0, 200, 100});
    first.AddComponent<eui::LayoutElement>().SetPreferredHeight(100);
    second.AddComponent<eui::LayoutElement>().SetPreferredHeight(100);
    // A scale other than 1 shows that taking a row into the list resets it; left at 2, the row
    // would be drawn at twice the height set above.
    second.transform().SetLocalScale({2, 2, 1});
    popup->ShowDetail("Rincian", "", {&first, &second}, false);
    Frames(20);
    ASSERT_EQ(popup->parentList->childCount(), 3u);
    // Compared by address: the caller's own objects are moved into the list in the order given,
    // not copied.
    EXPECT_EQ(popup->parentList->GetChild(0), &first);
    EXPECT_EQ(popup->parentList->GetChild(1), &second);
    EXPECT_EQ(second.transform().localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(popup->ButtonLabels(), std::vector<std::string>{"Tutup"});
}

TEST_F(PopupManagerTest, BackgroundTapHidesUnlessDisabled) {
    for (bool disableOutside : {true, false}) {
        SCOPED_TRACE(disableOutside);
        ShowButtons("Judul", "Pesan", {Button("Oke")}, disableOutside);
        Frames(20);
        Tap({540, 2300});  // above the sheet
        Frames(20);
        EXPECT_EQ(popup->IsShowUp(), disableOutside);
        // When the tap was ignored, this hide clears the popup for the next round. When the tap
        // has already closed it, hiding again has to leave it hidden.
        popup->Hide();
        Frames(20);
        EXPECT_FALSE(popup->IsShowUp());
    }
}

TEST_F(PopupManagerTest, TallPopupCapsItsMessageUntilHidden) {
    std::string longMessage;
    for (int i = 0; i < 120; ++i) longMessage += "Baris pesan yang panjang nomor " + std::to_string(i) + ". ";
    ShowButtons("Judul", longMessage, {Button("Oke")});
    auto* element = popup->panelMessage->GetComponent<eui::LayoutElement>();
    // 0.72 x 2400 = 1728. The cap is set within the request itself, before a frame has run.
    EXPECT_FLOAT_EQ(element->preferredHeight(), 0.72f * kScreenHeight);
    Frames(20);
    float view = popup->panelMessage->transform().rect().height;
    EXPECT_FLOAT_EQ(view, 0.72f * kScreenHeight);
    EXPECT_GT(popup->messageTxt->transform().rect().height, view);  // the rest scrolls
    auto* scroll = popup->panelMessage->GetComponent<eui::ScrollRect>();
    // 1 is the top and 0 the bottom, so a long message opens at its first line.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top

    popup->Hide();
    ASSERT_GT(FramesUntilHidden(), 0);
    // In a LayoutElement -1 means no preferred height of its own, so the next message is sized by
    // its text again. A cap left in place would give the short message a panel 1728 high.
    EXPECT_EQ(element->preferredHeight(), -1);
    EXPECT_TRUE(element->enabled());

    ShowButtons("Judul", "Pendek", {Button("Oke")});
    Frames(20);
    EXPECT_EQ(element->preferredHeight(), -1);
    EXPECT_LT(Panel().transform().rect().height, 0.72f * kScreenHeight);
    // Without the cap the panel still has to take a height from its text and not shrink to
    // nothing.
    EXPECT_GT(popup->panelMessage->transform().rect().height, 0);
}

TEST_F(PopupManagerTest, APopupBuiltWhileAnEarlierHideSlidesStaysUp) {
    // The manager hides itself when it is created; a request a frame later (a failed request at start-up)
    // must not be taken down when that first hide finishes.
    popup->Hide();
    // Nothing is shown, so the hide above is not a popup sliding away, and the request two frames
    // later is accepted instead of dropped.
    Frames(2);
    ShowButtons("Koneksi Error", "Periksa koneksi", {Button("Tutup")});
    // 40 frames are well past the end of a slide, so the earlier hide has had its chance to
    // finish.
    Frames(40);
    EXPECT_TRUE(popup->IsShowUp());
    EXPECT_EQ(popup->ShownMessage(), "Periksa koneksi");
    EXPECT_EQ(popup->ButtonLabels(), (std::vector<std::string>{"Tutup"}));
    // IsShowUp alone would not reveal a panel that the old slide had pulled back down towards
    // -1920.
    EXPECT_NEAR(Panel().transform().position().y, 0, 0.01);
}

}  // namespace
