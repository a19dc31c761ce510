// A tapped depot's stock in the sheet over the stocks screen, against a scripted back-end: the request names
// the depot's code, the rows show name, price and stock, an empty list says so, and every way the stock can
// fail to arrive (a back-end without the request, a refusal, an answer that cannot be read, no answer) says
// that it cannot be shown; out of reach, the last stock seen stands in; the back key closes the sheet before
// it leaves.

#include "fixtures/CaseName.h"
#include "fixtures/ListScreenFixture.h"
#include "net/json/CustomExtension.h"
#include "sales/stocks/MenuStocks.h"
#include "sales/stocks/PopupSubMenuContentDepoStock.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "support/Tools.h"

namespace {

using namespace korvane::main;

// ListScreenFixture's Rows takes this path to the depot rows behind the sheet. The product rows
// are found separately, from the sheet's own panel.
constexpr const char* kList = "Canvas/Container/Viewport/Content";
constexpr const char* kDepotsOperation = "List_depo/getListDepo";
constexpr const char* kStockOperation = "List_depo/getProductByDepo";

// The order matters: TapDepot takes an index into these rows, so 0 is DP-JKT and 1 is DP-BDG.
constexpr const char* kDepots = R"({"status":"success","message":"ok","data":[
  {"id":"1","kode":"DP-JKT","nama":"Depo Jakarta","provinsi":"DKI JAKARTA","kota":"KOTA ADM. JAKARTA PUSAT",
   "kecamatan":"GAMBIR","kelurahan":"GAMBIR","nama_jalan":"Jl. Merdeka Barat 3"},
  {"id":"2","kode":"DP-BDG","nama":"Depo Bandung","provinsi":"JAWA BARAT","kota":"KOTA BANDUNG",
   "kecamatan":"SUMUR BANDUNG","kelurahan":"BRAGA","nama_jalan":"Jl. Braga No. 20"}]})";

// The second product has a stock of 0, so the first test also shows that a sold-out product keeps
// its row.
constexpr const char* kBandungStock = R"({"status":"success","message":"Data found","data":{
  "list_depo":{"id":"2","kode":"DP-BDG","nama":"Depo Bandung"},
  "product":[
    {"kode_product":"PRD-001","nama_product":"Beras Premium 5 kg","id_kode_outlet":"","harga":73500,"stock":50},
    {"kode_product":"PRD-002","nama_product":"Minyak Goreng 1 L","id_kode_outlet":"","harga":18500,"stock":0},
    {"kode_product":"PRD-003","nama_product":"Gula Pasir 1 kg","id_kode_outlet":"","harga":17000,"stock":7}]}})";

// Adds to the list-screen fixture a tap that opens the sheet and readers for its rows, message and
// title. The readers look their objects up on each call, so they follow the sheet as it closes and
// opens again. ProductRows and Message go through Panel() without a null check and may only be
// called while the sheet is open.
class DepotStockTest : public lists_test::ListScreenFixture {
protected:
    // Opens the screen, lists the depots and taps the one at `index`.
    void TapDepot(size_t index) {
        Open(SceneEnum::MenuStocks);
        // This answers a request that is already out, so Open has to come first: the screen asks
        // for its depots on opening.
        AnswerLatest(kDepotsOperation, kDepots);
        Frames(2);
        auto rows = Rows(kList);
        // A failed ASSERT leaves this helper but not the calling test. It keeps rows[index] below
        // within bounds.
        ASSERT_GT(rows.size(), index);
        Tap(*rows[index]);
        Frames(3);
        ASSERT_NE(Panel(), nullptr) << "the tap opens the depot's stock";
    }
    // Null while no sheet is open, which is how the tests see that it has closed.
    PopupSubMenuContentDepoStock* Panel() { return engine->FindObjectOfType<PopupSubMenuContentDepoStock>(); }
    // The pointers are borrowed from the list's children, which own the rows, so fetch them again
    // after the list may have changed. A missing list gives an empty vector just as an empty one
    // does, and the tests that expect no rows check Message() too.
    std::vector<engine::GameObject*> ProductRows() {
        std::vector<engine::GameObject*> rows;
        if (engine::GameObject* list = Panel()->gameObject().Find("Viewport/Content"))
            for (auto& child : list->children()) rows.push_back(child.get());
        return rows;
    }
    // The message line's text while it shows, else "".
    std::string Message() {
        // activeInHierarchy also takes the parents into account, so a message under a hidden
        // parent counts as not showing.
        engine::GameObject* message = Panel()->gameObject().Find("Message");
        if (!message || !message->activeInHierarchy()) return "";
        auto* text = message->GetComponent<engine::ui::Text>();
        // The marker differs from "" so that a message object without a text component fails the
        // checks for silence instead of passing them.
        return text ? text->text() : "<no text>";
    }
    // The key is in the input of one tick only, so it counts as a single press. The five frames
    // after it leave time for the sheet to close or the scene to change.
    void BackKey() {
        engine::FrameInput input;
        input.keysPressed.push_back(engine::Key::Back);
        engine->Tick(1.0 / 60, input);
        Frames(5);
    }
    // The title belongs to the sheet's manager, not to the depot panel. The marker turns a missing
    // sheet or title into a readable mismatch instead of a crash.
    std::string SheetTitle() {
        PopupSubMenuManager* sheet = PopupSubMenuManager::Instance();
        return sheet && sheet->titleTxt ? sheet->titleTxt->text() : "<no sheet title>";
    }
};

TEST_F(DepotStockTest, TheTappedDepotsProductsWithPriceAndStock) {
    TapDepot(1);
    auto sent = SentTo(kStockOperation);
    ASSERT_EQ(sent.size(), 1u);
    // SentTo gives positions in http->sent, not the requests themselves, hence the double lookup.
    EXPECT_EQ(http->sent[sent[0]].Field("kode_depo"), "DP-BDG");
    EXPECT_EQ(http->sent[sent[0]].request.form.size(), 1u) << "the code is the only field";
    // The stock is still unanswered here, so the title has to come from the tapped depot and not
    // from the answer.
    EXPECT_EQ(SheetTitle(), "Depo Bandung");
    EXPECT_EQ(Message(), "") << "nothing to say while the answer is on its way";

    AnswerLatest(kStockOperation, kBandungStock);
    struct Row {
        const char* name;
        int64_t price;
        const char* stock;
    };
    const Row expected[] = {{"Beras Premium 5 kg", 73500, "Stock: 50"},
                            {"Minyak Goreng 1 L", 18500, "Stock: 0"},
                            {"Gula Pasir 1 kg", 17000, "Stock: 7"}};
    auto rows = ProductRows();
    // Stops the test on a wrong count, because the loop below indexes expected by the number of
    // rows.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(TextOf(*rows[i], "Detail/Title"), expected[i].name);
        // The expected text comes from the same formatter, so this checks the amount and the two
        // flags, not how money is spelled.
        EXPECT_EQ(TextOf(*rows[i], "Detail/Price"), Tools::ToMoney(expected[i].price, true, true));
        EXPECT_EQ(TextOf(*rows[i], "Detail/Amount/Stock"), expected[i].stock);
        EXPECT_EQ(rows[i]->Find("Detail/Amount/Quantity"), nullptr) << "view only";
        EXPECT_EQ(rows[i]->Find("Detail/Amount/IncreaseBtn"), nullptr) << "view only";
        // The row keeps its button component and only its interactable state is off, so removing
        // the component would break this line.
        EXPECT_FALSE(rows[i]->GetComponent<engine::ui::Button>()->interactable()) << "nothing to pick here";
    }
    EXPECT_EQ(Message(), "");
}

// The first test taps row 1. Tapping row 0 shows that the code and the title follow the row.
TEST_F(DepotStockTest, EachDepotAsksForItsOwnCode) {
    TapDepot(0);
    ASSERT_EQ(SentTo(kStockOperation).size(), 1u);
    EXPECT_EQ(http->sent[SentTo(kStockOperation).back()].Field("kode_depo"), "DP-JKT");
    EXPECT_EQ(SheetTitle(), "Depo Jakarta");
}

TEST_F(DepotStockTest, AnEmptyDepotSaysSo) {
    TapDepot(0);
    // This is a success with an empty product array, and it must not be mixed up with the failures
    // in MissingStockTest, which lead to kCannotShow.
    AnswerLatest(
        kStockOperation,
        R"({"status":"success","message":"Data found","data":{"list_depo":{"kode":"DP-JKT"},"product":[]}})");
    EXPECT_TRUE(ProductRows().empty());
    EXPECT_EQ(Message(), PopupSubMenuContentDepoStock::kNoProducts);
}

TEST_F(DepotStockTest, TheBackKeyClosesTheSheetFirstThenLeaves) {
    // Opening the home screen first gives the second back press a scene to return to. TapDepot
    // then opens the stocks screen over it.
    Open(SceneEnum::MenuHome);
    TapDepot(1);
    AnswerLatest(kStockOperation, kBandungStock);
    BackKey();
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuStocks");
    EXPECT_EQ(Panel(), nullptr) << "the sheet closed";
    BackKey();
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuHome");
}

TEST_F(DepotStockTest, OutOfReachTheLastStockSeenStandsIn) {
    TapDepot(1);
    AnswerLatest(kStockOperation, kBandungStock);
    PopupSubMenuManager::Instance()->Hide();
    // Hiding takes some frames to finish, so the panel is only required to be gone after these.
    Frames(30);
    ASSERT_EQ(Panel(), nullptr);

    // The stocks screen stayed open behind the sheet, so its row is tapped directly. TapDepot
    // would open the scene again and wait for a new depot list.
    Tap(*Rows(kList)[1]);
    Frames(3);
    ASSERT_NE(Panel(), nullptr);
    ASSERT_EQ(SentTo(kStockOperation).size(), 2u) << "every opening asks again";
    // Only the second request fails. The first was answered above, which is what leaves a last
    // stock to fall back on.
    http->Fail(SentTo(kStockOperation).back(), "Could not connect");
    Frames(5);
    ASSERT_EQ(ProductRows().size(), 3u);
    // The rows are fetched again, since those of the first sheet went with it. The value 50 comes
    // from the first answer.
    EXPECT_EQ(TextOf(*ProductRows()[0], "Detail/Amount/Stock"), "Stock: 50");
    EXPECT_EQ(Message(), "");
}

// One way for the stock to stay away. The text in what becomes the test's name through CaseName,
// so each entry needs its own, as gtest does not accept two tests with the same name.
struct MissingStock {
    const char* what;
    long status;  // 0: the request ends without an answer
    // Not read when status is 0, because there is no answer to carry it.
    const char* body;
};

// WithParamInterface adds the parameter to a fixture that already derives from a gtest class, so
// the helpers above can be used unchanged.
class MissingStockTest : public DepotStockTest, public ::testing::WithParamInterface<MissingStock> {};

TEST_P(MissingStockTest, StockThatCannotBeHadSaysItCannotBeShown) {
    const MissingStock& c = GetParam();
    // No stock has been answered earlier in this test, so there is nothing to stand in and the
    // message has to show.
    TapDepot(1);
    // Status 0 ends the request with a connection error. The other cases deliver an HTTP answer
    // with the given status and body.
    if (c.status == 0)
        http->Fail(SentTo(kStockOperation).back(), "Could not connect");
    else
        AnswerLatest(kStockOperation, c.body, c.status);
    Frames(3);
    EXPECT_TRUE(ProductRows().empty());
    EXPECT_EQ(Message(), PopupSubMenuContentDepoStock::kCannotShow);
}

// The cases cover two 404s, with and without a JSON body, refusals whose status is a text or a
// boolean, two bodies that are no envelope, a 500 and a lost connection. Five of them arrive with
// HTTP 200, so the status code alone must not count as success.
INSTANTIATE_TEST_SUITE_P(
    Answers, MissingStockTest,
    ::testing::Values(MissingStock{"a back-end without the request", 404,
                                   R"({"status":"failed","message":"Unknown operation"})"},
                      MissingStock{"a plain 404 page", 404, "<html><body>Not Found</body></html>"},
                      MissingStock{"a failed envelope", 200,
                                   R"({"status":"failed","message":"Depot 'DP-BDG' is not registered"})"},
                      MissingStock{"a boolean failed envelope", 200, R"({"status":false,"message":"no"})"},
                      MissingStock{"text that is not JSON", 200, "<html>gateway</html>"},
                      MissingStock{"JSON that is no envelope", 200,
                                   R"([{"kode_product":"PRD-001","stock":5}])"},
                      MissingStock{"a server error", 500, ""}, MissingStock{"no answer at all", 0, ""}),
    [](const auto& info) { return testing_support::CaseName(info.param.what); });

}  // namespace
