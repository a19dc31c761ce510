// The order form on a scripted back-end: choosing an outlet, the payment method, the product rows and their
// quantities across a visit to the picker, the order lines sent and the answer's popup.

#include "engine/Log.h"
#include "fixtures/PopupDriver.h"
#include "platform/language/Language.h"
#include "sales/ordercreate/OrderFormFixture.h"
#include "ui/SelectionManager.h"

namespace {

using namespace ordercreate_test;

// Drives the order form through its scene objects and checks three outlets of its work: the text
// on screen, the requests sent and the JSON kept in the cache. A test first seeds the outlet and
// the picked products, because the form builds its rows from that cache when it opens, then taps,
// answers the request and lets the scene settle before looking. Rows are fetched again after a
// change, since a quantity of 0 or a return from the picker replaces them. The parameterised
// suites build on the same fixture and repeat one scenario per language, answer or popup choice.
constexpr const char* kOutlets = "Outlet/getAllList";
constexpr const char* kProducts = "List_depo/getListDepoAndProductBySales";
constexpr const char* kSend = "order/send_pesanan";
constexpr const char* kOutletPath = "Viewport/Content/Outlet";

class OrderFormTest : public OrderFormFixture {
protected:
    engine::GameObject& Send() { return At(*Form(), "Payment/PayBtn"); }
    engine::GameObject& AddItemsRow() { return At(*Form(), "Viewport/Content/AddItems"); }
    // Sets the whole text at once and then runs frames so the form can react. Typing "0" takes the
    // row off the form, so the reference passed in must not be used afterwards; fetch the rows
    // again instead.
    void TypeQuantity(StockItem& row, const std::string& text) {
        row.quantityIF->SetText(text);
        Frames();
    }
    // Pairs each product code with the row's own quantity rather than the text in its field, in
    // the order the form shows them. Comparing the whole vector therefore catches a missing, extra
    // or misplaced row as well as a wrong number.
    std::vector<std::pair<std::string, int>> Quantities() {
        std::vector<std::pair<std::string, int>> shown;
        for (StockItem* row : FormRows())
            shown.emplace_back(row->productData->kode_product, row->GetQuantity());
        return shown;
    }
};

TEST_F(OrderFormTest, ChoosingAnOutletFillsTheBoxAndShowsTheAddItemsRow) {
    Open();
    EXPECT_EQ(TextOf(Sheet().titleTxt->gameObject()), "Buat Pesanan");
    EXPECT_FALSE(Interactable(Send())) << "no outlet yet";
    EXPECT_FALSE(AddItemsRow().activeSelf());
    EXPECT_FALSE(At(*Form(), "Viewport/Content/Outlet/Info").activeSelf());
    EXPECT_TRUE(At(*Form(), "Viewport/Content/Outlet/ChooseBtn").activeSelf()) << "the switch starts off";
    EXPECT_FALSE(At(*Form(), "Viewport/Content/Outlet/CreateBtn").activeSelf());

    Tap(At(*Form(), "Viewport/Content/Outlet/ChooseBtn"));
    EXPECT_EQ(Latest(kOutlets).Field("id_user"), "sales1");
    // Two outlets share a name: both are listed.
    Answer(kOutlets, OutletsAnswer({Outlet("O-1", "Toko Jaya", "0811"), Outlet("O-2", "Toko Jaya", "0822")}));
    auto* picker = quil::ui::SelectionManager::Instance();
    ASSERT_TRUE(picker->IsShowUp());
    auto& list = *picker->parentList;
    ASSERT_EQ(list.childCount(), 2u);
    EXPECT_EQ(list.GetChild(0)->name(), "Toko Jaya");
    // The phone number in the label is what tells the two equal names apart.
    EXPECT_EQ(TextOf(*list.GetChild(1), "PanelText/Label1"), "Toko Jaya (0822)");
    EXPECT_EQ(TextOf(*list.GetChild(1), "PanelText/Label2"),
              "Jl. Merdeka 1, sukamaju, CIBEUNYING kaler, kota bandung, jawa barat")
        << "the list shows the address as received";
    EXPECT_EQ(list.GetChild(1)->Find("DeleteBtn"), nullptr);

    // The second entry is tapped on purpose: a lookup by name would find the first one and put
    // 0811 in the box instead of 0822.
    Tap(*list.GetChild(1));
    Settle();
    EXPECT_FALSE(picker->IsShowUp());
    struct Box {
        const char* field;
        const char* shown;
    };
    // The box changes the letter case of the address while the list does not: "CIBEUNYING kaler"
    // becomes "Cibeunying Kaler" and "jawa barat" becomes "Jawa Barat".
    for (Box box : {Box{"Code", "MT"}, Box{"Name", "Toko Jaya"}, Box{"PhoneNumber", "0822"},
                    Box{"Address", "Jl. Merdeka 1, Sukamaju, Cibeunying Kaler, Kota Bandung, Jawa Barat"}})
        EXPECT_EQ(TextOf(At(*Form(), std::string(kOutletPath) + "/Info/" + box.field + "/Value")), box.shown)
            << box.field;
    EXPECT_TRUE(At(*Form(), "Viewport/Content/Outlet/Info").activeSelf());
    EXPECT_TRUE(AddItemsRow().activeSelf());
    EXPECT_FALSE(Interactable(Send())) << "no products yet";
}

// The button's words are those of the language; the due date follows the method, not the words.
struct Language {
    const char* name;
    const char* title;
    const char* credit;
    const char* cash;
};

class OrderFormLanguageTest : public OrderFormTest, public ::testing::WithParamInterface<Language> {};

TEST_P(OrderFormLanguageTest, OnlyCreditEnablesTheDueDate) {
    // The language is installed before the form opens, so the form is built and its popup filled
    // with these words.
    ASSERT_TRUE(platform::InstallLanguage(*engine, GetParam().name).ok());
    Open();
    EXPECT_FALSE(Interactable(At(*Form(), "Payment/DateBtn")));
    struct Case {
        const char* choice;
        bool dueDate;
    };
    const Language& language = GetParam();
    // Credit comes round a second time to show that the date button follows the current choice in
    // both directions: enabled, disabled, then enabled again.
    for (Case c : {Case{language.credit, true}, Case{language.cash, false}, Case{language.credit, true}}) {
        SCOPED_TRACE(c.choice);
        Tap(At(*Form(), "Payment/MethodBtn"));
        Settle();
        EXPECT_EQ(testing_support::ShownPopup().message, language.title);
        ASSERT_TRUE(testing_support::PressPopupButton(c.choice));
        Settle();
        // The button takes over the chosen word, so the next round starts from a button that
        // already names a method.
        EXPECT_EQ(TextOf(At(*Form(), "Payment/MethodBtn"), "Text"), c.choice);
        EXPECT_EQ(Interactable(At(*Form(), "Payment/DateBtn")), c.dueDate);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, OrderFormLanguageTest,
                         ::testing::Values(Language{"", "Payment Method", "Credit", "Cash"},
                                           Language{"id", "Metode Pembayaran", "Kredit", "Tunai"}),
                         [](const auto& info) {
                             // GoogleTest needs a non-empty suffix for each case, so a row without
                             // a language name gets a word of its own.
                             return std::string(*info.param.name ? info.param.name : "default");
                         });

TEST_F(OrderFormTest, RowsComeFromThePickedListOnePerCodeAndStartAtOneAfterThePicker) {
    const DataPelkOutlet outlet = Outlet("O-9", "Toko Baru", "0899");
    CacheOutlet(outlet);
    // P1 is in the list twice. Three entries give two rows, in the order of first appearance, and
    // the repeat does not raise the quantity to 2.
    CachePicked({Product("P1", "Teh", 10), Product("P2", "Kopi", 10), Product("P1", "Teh", 10)});
    Open();
    EXPECT_EQ(Quantities(), (std::vector<std::pair<std::string, int>>{{"P1", 1}, {"P2", 1}}));
    for (StockItem* row : FormRows()) {
        EXPECT_EQ(row->quantityIF->text(), "1");
        EXPECT_FALSE(row->btn->interactable()) << "tapping a form row changes nothing";
    }

    TypeQuantity(*FormRows()[0], "0");
    Frames();
    EXPECT_EQ(Quantities(), (std::vector<std::pair<std::string, int>>{{"P2", 1}}))
        << "quantity 0 removes the row";
    // With P1 gone, index 0 is now P2, and two clicks take it from 1 to 3.
    FormRows()[0]->increaseBtn->Click();
    FormRows()[0]->increaseBtn->Click();
    EXPECT_EQ(Quantities(), (std::vector<std::pair<std::string, int>>{{"P2", 3}}));

    Tap(At(*Form(), "Viewport/Content/AddItems/AddBtn"));
    ASSERT_NE(Picker(), nullptr);
    EXPECT_EQ(Sheet().Depth(), 2u);
    EXPECT_EQ(Latest(kProducts).Field("id_outlet"), "O-9")
        << "the outlet was stored before the picker read it";
    // The cached outlet is read back and compared as a whole, so each field that equality covers
    // has to survive the trip through JSON.
    EXPECT_EQ(CustomExtension::FromJson<DataPelkOutlet>(Cached(".selectedOutlet")), outlet);
    // The picker is submitted without a product answer or a tap, so the picked list stays as it
    // was. P1 comes back for that reason: quantity 0 took its row off the form, but not its entry
    // out of the cached list.
    Tap(At(*Picker(), "Selection/SubmitBtn"));
    Settle();
    EXPECT_EQ(Sheet().Depth(), 1u);
    EXPECT_EQ(Quantities(), (std::vector<std::pair<std::string, int>>{{"P1", 1}, {"P2", 1}}))
        << "every return to the form starts all rows at 1";
}

TEST_F(OrderFormTest, TheTotalFollowsTheRowsAndSendingWaitsForAProduct) {
    CacheOutlet(Outlet("O-9", "Toko Baru", "0899"));
    CachePicked({Product("P1", "Teh", 10, 12500), Product("P2", "Kopi", 3, 7000)});
    Open();
    engine::GameObject& total = At(*Form(), "Total/Value");
    // Both rows start at 1, so the first total is 12.500 + 7.000.
    EXPECT_EQ(TextOf(total), "Rp 19.500");
    EXPECT_TRUE(Interactable(Send()));

    FormRows()[1]->increaseBtn->Click();
    TypeQuantity(*FormRows()[0], "4");
    EXPECT_EQ(TextOf(total), "Rp 64.000") << "4 x 12.500 + 2 x 7.000";
    // Only P2 is left, at the quantity 2 it was given above: 2 x 7.000.
    TypeQuantity(*FormRows()[0], "0");
    EXPECT_EQ(TextOf(total), "Rp 14.000");
    EXPECT_TRUE(Interactable(Send()));
    // Index 0 is P2 by now. The two clicks take it from 2 to 1 to 0, and no frame runs between
    // them, so both reach the same row.
    FormRows()[0]->decreaseBtn->Click();
    FormRows()[0]->decreaseBtn->Click();
    Frames();
    EXPECT_TRUE(FormRows().empty());
    EXPECT_EQ(TextOf(total), "Rp 0");
    EXPECT_FALSE(Interactable(Send())) << "the last row is gone";
    // The call goes past the disabled button, so SendOrder has to check for an empty form itself.
    Form()->SendOrder();
    EXPECT_TRUE(SentTo(kSend).empty()) << "nor does a direct call send an empty order";
}

TEST_F(OrderFormTest, APickedProductTakesItsStockAndPriceFromTheLatestProductAnswer) {
    CacheOutlet(Outlet("O-9", "Toko Baru", "0899"));
    // Picked on an earlier visit, when there were 2 left at 12.500.
    CachePicked({Product("P1", "Teh", 2, 12500)});
    Open();
    Tap(At(*Form(), "Viewport/Content/AddItems/AddBtn"));
    ASSERT_NE(Picker(), nullptr);
    // P1 comes second in the answer, behind a product that was not picked. The row must find its
    // record by code, not by position, and P2 must not gain a row of its own.
    Answer(kProducts, ProductsAnswer({Product("P2", "Kopi", 5, 7000), Product("P1", "Teh", 40, 13000)}));
    Tap(At(*Picker(), "Selection/SubmitBtn"));
    Settle();
    ASSERT_EQ(FormRows().size(), 1u);
    StockItem& row = *FormRows()[0];
    EXPECT_EQ(row.stockTxt->text(), "Stock: 40");
    // 30 lies between the old stock of 2 and the new stock of 40, so a row still bound to the old
    // record would cut it down to 2. The total uses the new price too: 30 x 13.000 is 390.000,
    // where the old price would give 375.000.
    TypeQuantity(row, "30");
    EXPECT_EQ(row.GetQuantity(), 30) << "bounded by today's stock, not the 2 of then";
    EXPECT_EQ(TextOf(At(*Form(), "Total/Value")), "Rp 390.000");
}

TEST_F(OrderFormTest, ATapInTheQuantityFieldSelectsItSoTypingReplacesTheQuantity) {
    CacheOutlet(Outlet("O-9", "Toko Baru", "0899"));
    // A stock of 50 leaves room for 25, so the stock bound cannot change the typed number.
    CachePicked({Product("P1", "Teh", 50)});
    Open();
    StockItem& row = *FormRows()[0];
    engine::ui::InputField& field = *row.quantityIF;
    // The tap is handed straight to the field's handler, at the middle of its rectangle, so this
    // covers the field's own reaction and not the hit test.
    engine::ui::PointerEventData tap;
    tap.position = field.transform().WorldRect().center();
    field.OnPointerClick(tap);
    ASSERT_TRUE(field.isFocused());
    // The field holds "1", so the range from 0 to 1 is its whole text, and the typed "25" takes
    // its place.
    EXPECT_EQ(field.selection(), (std::pair<size_t, size_t>{0, 1}));
    field.ProcessInput("25", {});
    Frames();
    EXPECT_EQ(row.GetQuantity(), 25) << "not 125";
    EXPECT_EQ(field.text(), "25");
}

// One order and its outcome. The product lines are compared as text, so the order of the keys
// counts. The status alone decides which button the popup has and whether pressing it leaves the
// form, as the message is the same in both cases.
struct SendCase {
    const char* what;
    std::vector<DataPelkDepoProduct> picked;
    const char* lines;
    const char* status;
    const char* button;
    bool closes;
};

class OrderSendTest : public OrderFormTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(OrderSendTest, SendsOneLinePerRowAndShowsTheAnswer) {
    const SendCase& c = GetParam();
    CacheOutlet(Outlet("O-3", "Toko Tiga", "0833"));
    // No quantity is touched after this, so each line goes out with the starting quantity of 1.
    CachePicked(c.picked);
    Open();
    Tap(Send());
    const auto& sent = Latest(kSend);
    EXPECT_EQ(sent.Field("id_outlet"), "O-3");
    EXPECT_EQ(sent.Field("sales"), "sales1");
    EXPECT_EQ(sent.Field("product"), c.lines);
    Answer(kSend, std::string(R"({"status":")") + c.status + R"(","message":"Pesanan diproses"})");
    auto popup = testing_support::ShownPopup();
    EXPECT_EQ(popup.message, "Pesanan diproses");
    EXPECT_EQ(popup.buttons, std::vector<std::string>{c.button});
    ASSERT_TRUE(testing_support::PressPopupButton(c.button));
    Settle();
    if (c.closes) {
        EXPECT_EQ(Scene::CurrentSceneName(), "MenuOrders") << "the sheet closed and the screen went back";
    } else {
        EXPECT_EQ(Scene::CurrentSceneName(), kScreen);
        // A refused order keeps its rows, so the user can change it and send it again without
        // picking anew.
        EXPECT_EQ(FormRows().size(), c.picked.size()) << "the form stays with its rows";
    }
}

// A single row still goes out as an array with one element, and two rows keep the order in which
// they were picked.
INSTANTIATE_TEST_SUITE_P(
    Answers, OrderSendTest,
    ::testing::Values(SendCase{"OneRowSucceeds",
                               {Product("P1", "Teh", 10)},
                               R"([{"kode_product":"P1","id_kode_outlet":"K7","qty":1}])",
                               "success",
                               "Selesai",
                               true},
                      SendCase{"TwoRowsFail",
                               {Product("P1", "Teh", 10), Product("P2", "Kopi", 10)},
                               R"([{"kode_product":"P1","id_kode_outlet":"K7","qty":1},)"
                               R"({"kode_product":"P2","id_kode_outlet":"K7","qty":1}])",
                               "failed",
                               "Tutup",
                               false}),
    [](const auto& info) { return std::string(info.param.what); });

struct OfferCase {
    const char* answer;
    bool newOutletMode;
    bool sheetOpen;
};

class RegistrationOfferTest : public OrderFormTest, public ::testing::WithParamInterface<OfferCase> {};

// An empty outlet list leaves nothing to choose, so the form asks a question instead. Yes turns
// the switch to a new outlet and keeps the sheet; no closes the sheet and returns to the order
// list.
TEST_P(RegistrationOfferTest, WithoutOutletsTheFormOffersRegistrationOrCloses) {
    const OfferCase& c = GetParam();
    Open();
    Tap(At(*Form(), "Viewport/Content/Outlet/ChooseBtn"));
    Answer(kOutlets, OutletsAnswer({}));
    EXPECT_EQ(testing_support::ShownPopup().message, "Belum ada outlet terdaftar, daftarkan outlet ?");
    ASSERT_TRUE(testing_support::PressPopupButton(c.answer));
    Settle();
    // After a no the form is gone, so the pointer is tested first and a missing form counts as the
    // switch being off.
    EXPECT_EQ(Form() && Form()->switchMode->isOnObjectTarget->activeSelf(), c.newOutletMode) << "the switch";
    if (c.newOutletMode) {
        EXPECT_TRUE(Form()->createOutletBtn->gameObject().activeSelf());
        EXPECT_FALSE(Form()->chooseOutletBtn->gameObject().activeSelf());
        // The registration panel opens over the form once its template exists; until then the button says
        // why.
        EXPECT_TRUE(Sheet().Depth() == 2 || engine::Log::Contains("contentToShow is empty"));
    }
    // Existing is used because the sheet may have gone with its scene; a null pointer counts as
    // closed.
    auto* sheet = PopupSubMenuManager::Existing();
    EXPECT_EQ(sheet && sheet->IsShown(), c.sheetOpen);
    EXPECT_EQ(Scene::CurrentSceneName(), c.sheetOpen ? kScreen : "MenuOrders");
}

INSTANTIATE_TEST_SUITE_P(Choices, RegistrationOfferTest,
                         ::testing::Values(OfferCase{"Ya, tentu saja", true, true},
                                           OfferCase{"Tidak", false, false}),
                         [](const auto& info) {
                             // The answers contain spaces and a comma, which a GoogleTest name
                             // must not, so the case is named after its outcome.
                             return std::string(info.param.newOutletMode ? "Yes" : "No");
                         });

TEST_F(OrderFormTest, AFingerBesideTheSheetsRoundCloseButtonStillClosesIt) {
    Open();
    ASSERT_TRUE(Sheet().IsShown());
    engine::GameObject* close = engine->FindByPath("CanvasSubMenu/Popup/Panel/CloseBtn");
    ASSERT_NE(close, nullptr);
    // The button's rectangle is the area that takes the finger, while its child Face is the round
    // picture inside it. The two are measured apart because the test needs a point that is in the
    // first and not in the second.
    engine::Rect target = close->transform().WorldRect();
    EXPECT_GE(target.width, 144) << "a finger-sized target";
    EXPECT_GE(target.height, 144);
    engine::GameObject* faceObject = close->Find("Face");
    ASSERT_NE(faceObject, nullptr);
    engine::Rect face = faceObject->transform().WorldRect();
    // Inside the target, just outside the round face.
    engine::Vector2 beside{target.x + 4, target.y + 4};
    // Guards the test itself: if the face reached as far left as this point, the tap would prove
    // nothing about the margin.
    ASSERT_LT(beside.x, face.x);
    // The press goes through the engine's input, unlike a direct Click, so the hit test decides
    // what the finger meets. Pressing and releasing take one tick each, at the same position.
    engine::FrameInput input;
    input.pointerPresent = true;
    input.pointerDown = true;
    input.pointerPosition = beside;
    engine->Tick(1.0 / 60, input);
    input.pointerDown = false;
    engine->Tick(1.0 / 60, input);
    Frames(60);
    EXPECT_FALSE(Sheet().IsShown());
}

TEST_F(OrderFormTest, TheBackKeyClosesThePickerThenAsksBeforeDiscardingTheFormThenReturnsToTheList) {
    Open();
    Tap(At(*Form(), "Viewport/Content/Outlet/ChooseBtn"));
    Answer(kOutlets, OutletsAnswer({Outlet("O-1", "Toko Jaya", "0811")}));
    auto* picker = quil::ui::SelectionManager::Instance();
    ASSERT_TRUE(picker->IsOpen());
    // The input lives inside the lambda, so the key counts as pressed for one tick only, and one
    // call cannot close two layers.
    auto back = [&] {
        engine::FrameInput input;
        input.keysPressed = {engine::Key::Back};
        engine->Tick(1.0 / 60, input);
        Settle();
    };
    back();
    EXPECT_FALSE(picker->IsOpen());
    EXPECT_TRUE(Sheet().IsShown()) << "the form stays under the picker";
    EXPECT_EQ(Scene::CurrentSceneName(), kScreen);

    // Choosing an outlet makes the form worth asking about. The list is requested afresh on this
    // second visit, so it has to be answered again.
    Tap(At(*Form(), "Viewport/Content/Outlet/ChooseBtn"));
    Answer(kOutlets, OutletsAnswer({Outlet("O-1", "Toko Jaya", "0811")}));
    Tap(*picker->parentList->GetChild(0));
    Settle();
    ASSERT_TRUE(Form()->selectedOutlet.has_value());
    // The order matters: "Batal" must leave the form open, or there would be nothing for the
    // second back key to ask about. "Buang" then lets it go.
    for (const char* answer : {"Batal", "Buang"}) {
        SCOPED_TRACE(answer);
        back();
        EXPECT_EQ(testing_support::ShownPopup().title, "Buang isian formulir ini?");
        EXPECT_EQ(Scene::CurrentSceneName(), kScreen) << "asked, not gone";
        ASSERT_TRUE(testing_support::PressPopupButton(answer));
        Settle();
    }
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuOrders");
}

// The counterpart of the question above: with no outlet and no products there is nothing to lose,
// so a single back key leads straight to the order list.
TEST_F(OrderFormTest, AnEmptyFormClosesWithTheBackKeyWithoutAsking) {
    Open();
    engine::FrameInput input;
    input.keysPressed = {engine::Key::Back};
    engine->Tick(1.0 / 60, input);
    Settle();
    EXPECT_FALSE(testing_support::ShownPopup().shown);
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuOrders");
}

}  // namespace
