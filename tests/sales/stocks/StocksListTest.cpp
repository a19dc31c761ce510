// The stocks screen against a scripted back-end: depot rows, the search over code, name and regions,
// depots that share a key, the empty answer, and the tapped depot handed to the product list.

#include "fixtures/ListScreenFixture.h"
#include "fixtures/PopupDriver.h"
#include "net/json/CustomExtension.h"
#include "sales/records/DepotRecords.h"
#include "sales/stocks/MenuStocks.h"
#include "shell/DataMenu.h"

namespace {

using namespace korvane::main;

constexpr const char* kList = "Canvas/Container/Viewport/Content";
constexpr const char* kOperation = "List_depo/getListDepo";

// Two depots share every searched field and differ only in the street.
constexpr const char* kDepots = R"({"status":"success","message":"ok","data":[
  {"created_at":"2022-11-01 08:00:00","id":"1","kode":"DP-JKT","nama":"Depo Jakarta","provinsi":"DKI JAKARTA",
   "kota":"KOTA ADM. JAKARTA PUSAT","kecamatan":"GAMBIR","kelurahan":"GAMBIR","nama_jalan":"Jl. Merdeka Barat 3"},
  {"id":"2","kode":"DP-BDG","nama":"Depo Bandung","provinsi":"JAWA BARAT","kota":"KOTA BANDUNG",
   "kecamatan":"SUMUR BANDUNG","kelurahan":"BRAGA","nama_jalan":"Jl. Braga No. 20"},
  {"id":"3","kode":"DP-BDG","nama":"Depo Bandung","provinsi":"JAWA BARAT","kota":"KOTA BANDUNG",
   "kecamatan":"SUMUR BANDUNG","kelurahan":"BRAGA","nama_jalan":"Jl. Asia Afrika 1"}]})";

// Opens the screen with the three depots above and reads back the streets on show. The street is
// the one visible text that tells the second and third depot apart.
class StocksListTest : public lists_test::ListScreenFixture {
protected:
    void OpenWithDepots() {
        Open(SceneEnum::MenuStocks);
        // Exactly one request may be out at this point, and it is the one that the next line
        // answers.
        ASSERT_EQ(SentTo(kOperation).size(), 1u);
        AnswerLatest(kOperation, kDepots);
    }
    // Dereferences the lookup, so call it only while the stocks screen is open.
    MenuStocks& Screen() { return *engine->FindObjectOfType<MenuStocks>(); }
    std::vector<std::string> ShownStreets() {
        std::vector<std::string> streets;
        for (engine::GameObject* row : Rows(kList, false)) {
            std::string address = TextOf(*row, "PanelText/Label2");
            // The street is the part of the address before the first comma: "Jl. Braga No. 20,
            // BRAGA, ..." gives "Jl. Braga No. 20". Without a comma, find returns npos and the
            // whole text is kept. A street that contained a comma would be cut short.
            streets.push_back(address.substr(0, address.find(',')));
        }
        return streets;
    }
};

TEST_F(StocksListTest, OneRowPerDepotWithNameAndAddress) {
    OpenWithDepots();
    auto rows = Rows(kList);
    ASSERT_EQ(rows.size(), 3u) << "depots with equal keys each keep a row";
    EXPECT_EQ(rows[0]->name(), "DP-JKT");
    EXPECT_EQ(TextOf(*rows[0], "PanelText/Label1"), "Depo Jakarta");
    // The address runs from the street up to the province. GAMBIR appears twice because the
    // kelurahan and the kecamatan have the same name.
    EXPECT_EQ(TextOf(*rows[0], "PanelText/Label2"),
              "Jl. Merdeka Barat 3, GAMBIR, GAMBIR, KOTA ADM. JAKARTA PUSAT, DKI JAKARTA");
    for (engine::GameObject* row : rows) EXPECT_EQ(row->Find("DeleteBtn"), nullptr);
    EXPECT_EQ(Screen().listDepo.size(), 3u);
    // The key is the lower-cased code, name, kelurahan, kecamatan, kota and provinsi joined with
    // underscores. The street is left out, so depots 2 and 3 share one key, and the container has
    // to hold both under it.
    EXPECT_EQ(Screen().listDepo.count("dp-bdg_depo bandung_braga_sumur bandung_kota bandung_jawa barat"), 2u);
}

TEST_F(StocksListTest, SearchMatchesCodeNameAndRegionsInAnyCaseButNotTheStreet) {
    OpenWithDepots();
    struct Case {
        const char* keyword;
        std::vector<std::string> streets;
    };
    const std::vector<std::string> all{"Jl. Merdeka Barat 3", "Jl. Braga No. 20", "Jl. Asia Afrika 1"};
    // The keywords run one after another on the same screen, so each search must start from the
    // full list and not from the last result: "merdeka" leaves no row, and the empty keyword after
    // it must bring back all three. "asia afrika" and "merdeka" occur only in streets and so find
    // nothing.
    const Case cases[] = {
        {"dp-jkt", {"Jl. Merdeka Barat 3"}},
        {"DEPO bandung", {"Jl. Braga No. 20", "Jl. Asia Afrika 1"}},
        {"Gambir", {"Jl. Merdeka Barat 3"}},
        {"jawa barat", {"Jl. Braga No. 20", "Jl. Asia Afrika 1"}},
        {"depo", all},
        {"asia afrika", {}},
        {"merdeka", {}},
        {"", all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        // No frames are run after SetText here, so the filter is expected to act on the change
        // itself.
        engine->FindByPath("Canvas/Container/Search/InputField")
            ->GetComponent<engine::ui::InputField>()
            ->SetText(c.keyword);
        EXPECT_EQ(ShownStreets(), c.streets);
    }
}

TEST_F(StocksListTest, NoDepotsSaysSo) {
    Open(SceneEnum::MenuStocks);
    // A success with no depots brings up the popup, while the failed answer in the next test must
    // not.
    AnswerLatest(kOperation, R"({"status":"success","message":"ok","data":[]})");
    Frames(5);
    EXPECT_TRUE(Rows(kList).empty());
    ASSERT_TRUE(testing_support::ShownPopup().shown);
    EXPECT_EQ(testing_support::ShownPopup().message, MenuStocks::kNoDepots);
    // Taps beside it do not close it: it comes with its own close button.
    EXPECT_EQ(testing_support::ShownPopup().buttons, std::vector<std::string>{"Tutup"});
}

TEST_F(StocksListTest, AFailedAnswerStaysQuiet) {
    Open(SceneEnum::MenuStocks);
    AnswerLatest(kOperation, R"({"status":"failed","message":"Tidak ada akses"})");
    Frames(5);
    EXPECT_TRUE(Rows(kList).empty());
    EXPECT_FALSE(testing_support::ShownPopup().shown);
}

TEST_F(StocksListTest, TappingADepotCachesItForTheProductList) {
    OpenWithDepots();
    Frames(2);
    auto rows = Rows(kList);
    ASSERT_EQ(rows.size(), 3u);
    // Row 2 shares its key with row 1, so a lookup by key could hand over the wrong depot. The id
    // and the street below show that the tapped record itself was cached.
    Tap(*rows[2]);
    Frames(3);
    // The depot is kept in the menu cache as JSON text and is parsed back into a record here.
    auto depo = CustomExtension::FromJson<DataPelkDepo>(
        DataMenu::Instance().GetDataCacheMenu("MenuStocks.selectedDepo"));
    EXPECT_EQ(depo.id, "3");
    EXPECT_EQ(depo.nama_jalan, "Jl. Asia Afrika 1");
}

}  // namespace
