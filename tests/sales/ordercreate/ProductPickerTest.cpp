// The product picker over the order form, and the product row's quantity rules.

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "sales/ordercreate/OrderFormFixture.h"
#include "support/Tools.h"

namespace {

using namespace ordercreate_test;

// Checks the picker as a view onto the cached list of picked products, and the row component on
// its own. A tap on a picker row changes both its mark and the cached list, and submitting brings
// the form back with rows built from that list. The row tests need no form: they place one row on
// a bare canvas and work its buttons and its text field directly.
constexpr const char* kProducts = "List_depo/getListDepoAndProductBySales";

class ProductPickerTest : public OrderFormFixture {
protected:
    // The outlet is cached first because the picker asks for products only when one is stored.
    // Picked products are left alone, so a test can seed them before the call. The assertion ends
    // only this helper, not the test that called it.
    void OpenPicker(std::vector<DataPelkDepoProduct> products) {
        CacheOutlet(Outlet("O-5", "Toko Lima", "0855"));
        Open();
        Tap(At(*Form(), "Viewport/Content/AddItems/AddBtn"));
        Answer(kProducts, ProductsAnswer(std::move(products)));
        ASSERT_NE(Picker(), nullptr);
    }
    engine::GameObject& Row(size_t index) { return *At(*Picker(), "Viewport/Content").GetChild(index); }
    // Reads the cached list, which the form uses too, so a mark on screen without a stored pick
    // does not pass.
    std::vector<std::string> PickedCodes() {
        std::vector<std::string> codes;
        for (auto& p : CustomExtension::FromJson<ListDataPelkProducts>(Cached(".selectedProducts")).products)
            codes.push_back(p.kode_product);
        return codes;
    }
    bool Marked(size_t index) { return Row(index).Find("Selected")->activeSelf(); }
};

TEST_F(ProductPickerTest, TapsBuildThePickedListInTapOrder) {
    OpenPicker({Product("P1", "Teh", 3, 12500), Product("P2", "Kopi", 8), Product("P3", "Gula", 1),
                Product("P4", "Garam", 0)});
    ASSERT_EQ(At(*Picker(), "Viewport/Content").childCount(), 4u);
    EXPECT_EQ(TextOf(Row(0), "Detail/Title"), "Teh");
    EXPECT_EQ(TextOf(Row(0), "Detail/Price"), Tools::ToMoney(12500, true, true));
    EXPECT_EQ(TextOf(Row(0), "Detail/Amount/Stock"), "Stock: 3");
    EXPECT_EQ(Row(0).Find("Detail/Amount/Quantity"), nullptr) << "view only";
    EXPECT_FALSE(Interactable(Row(3))) << "no stock, no tap";

    // Tapping rows 2, 0 and 1 gives P3, P1, P2. The list keeps the order of the taps, not that of
    // the rows.
    for (size_t index : {2u, 0u, 1u}) Tap(Row(index));
    EXPECT_EQ(PickedCodes(), (std::vector<std::string>{"P3", "P1", "P2"}));
    EXPECT_TRUE(Marked(0) && Marked(1) && Marked(2));
    EXPECT_TRUE(Interactable(At(*Picker(), "Selection/SubmitBtn")));
    EXPECT_EQ(TextOf(At(*Picker(), "Selection/SubmitBtn"), "Text"), "Pilih");

    Tap(Row(0));
    EXPECT_EQ(PickedCodes(), (std::vector<std::string>{"P3", "P2"})) << "a second tap takes it out";
    EXPECT_FALSE(Marked(0));
}

TEST_F(ProductPickerTest, EqualNamesKeepTheirRowsAndPickedProductsStayMarked) {
    CachePicked({Product("P2", "Kopi", 8)});
    // The names are equal and only the codes differ, so a picker that went by name would merge the
    // rows or mark both.
    OpenPicker({Product("P1", "Kopi", 5), Product("P2", "Kopi", 8)});
    ASSERT_EQ(At(*Picker(), "Viewport/Content").childCount(), 2u);
    EXPECT_EQ(Picker()->products.size(), 2u) << "one entry per record";
    EXPECT_FALSE(Marked(0));
    EXPECT_TRUE(Marked(1)) << "already in the list: the mark agrees with it";

    // This tap removes a pick made before the picker opened. With P1 tapped next, the form must
    // show P1 alone.
    Tap(Row(1));
    EXPECT_TRUE(PickedCodes().empty());
    Tap(Row(0));
    Tap(At(*Picker(), "Selection/SubmitBtn"));
    Settle();
    ASSERT_EQ(FormRows().size(), 1u);
    EXPECT_EQ(FormRows()[0]->productData->kode_product, "P1");
}

TEST_F(ProductPickerTest, NoProductsSaysSo) {
    OpenPicker({});
    EXPECT_EQ(testing_support::ShownPopup().message, "Belum ada produk terdaftar");
    EXPECT_EQ(At(*Picker(), "Viewport/Content").childCount(), 0u);
    // Taps beside it do not close it, so it has a button that does.
    EXPECT_TRUE(testing_support::PressPopupButton("Tutup"));
    Settle();
    EXPECT_FALSE(testing_support::ShownPopup().shown);
}

TEST_F(ProductPickerTest, WithoutAStoredOutletNothingIsAsked) {
    Open();
    // The picker is shown directly through the sheet, with no outlet in the cache. It still opens,
    // but it sends no request.
    Sheet().Show(Form()->panelListProducts.Get());
    Settle();
    ASSERT_NE(Picker(), nullptr);
    EXPECT_TRUE(SentTo(kProducts).empty());
}

class StockItemTest : public OrderFormFixture {
protected:
    // Frames run between creating the row and Init, so the component has started before it
    // receives its product. A fresh row stands at quantity 0, unlike the rows of the form, which
    // start at 1.
    StockItem& Row(int32_t stock) {
        auto& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject* prototype = engine->templates().Load(StockItem::kTemplate);
        auto& item = *engine->Instantiate(*prototype, &canvas).GetComponent<StockItem>();
        Frames();
        item.Init(Product("P1", "Teh", stock));
        return item;
    }
};

TEST_F(StockItemTest, QuantityStaysBetweenZeroAndTheStock) {
    StockItem& row = Row(5);
    std::vector<int> reported;
    row.onQuantityChanged = [&](int32_t q) { reported.push_back(q); };
    EXPECT_FALSE(row.decreaseBtn->interactable()) << "nothing to take away at 0";
    // Seven clicks against a stock of 5: the last two must change nothing.
    for (int i = 0; i < 7; ++i) row.increaseBtn->Click();
    EXPECT_EQ(row.GetQuantity(), 5);
    EXPECT_FALSE(row.increaseBtn->interactable());
    EXPECT_EQ(reported.back(), 5);

    struct Typed {
        const char* text;
        int quantity;
        const char* shown;
    };
    // The cases build on each other. "9" is cut to 5 and the field is rewritten, and "2" is taken
    // as it is. An empty field or a lone "-" is an unfinished entry, so the quantity stays at 2
    // and the text is left for the user to go on typing.
    for (Typed t :
         {Typed{"9", 5, "5"}, Typed{"2", 2, "2"}, Typed{"", 2, ""}, Typed{"-", 2, "-"}, Typed{"0", 0, "0"}}) {
        SCOPED_TRACE(t.text);
        row.quantityIF->SetText(t.text);
        EXPECT_EQ(row.GetQuantity(), t.quantity);
        EXPECT_EQ(row.quantityIF->text(), t.shown);
    }
    EXPECT_FALSE(row.decreaseBtn->interactable());
    EXPECT_FALSE(row.gameObject().Find("Selected")->activeSelf());
}

TEST_F(StockItemTest, WithoutStockNothingCanBePicked) {
    StockItem& row = Row(0);
    // Asks for 1 directly, past the buttons; the stock of 0 still bounds it.
    row.SetQuantity(1);
    EXPECT_EQ(row.GetQuantity(), 0);
    EXPECT_FALSE(row.btn->interactable());
}

TEST_F(StockItemTest, AViewOnlyRowTogglesItsMarkAndReportsEveryTap) {
    StockItem& row = Row(4);
    int reports = 0;
    // Adds 1 per report that carries the right product, so the final 3 includes the tap that took
    // the mark away.
    row.onDepoProductSelected = [&](const DataPelkDepoProduct& p) { reports += p.kode_product == "P1"; };
    // Drops the quantity field, and from here on a tap switches the quantity between 0 and 1.
    row.SetAsViewOnly();
    EXPECT_EQ(row.quantityIF.Get(), nullptr);
    for (int expected : {1, 0, 1}) {
        row.btn->Click();
        EXPECT_EQ(row.GetQuantity(), expected);
        EXPECT_EQ(row.gameObject().Find("Selected")->activeSelf(), expected == 1);
    }
    EXPECT_EQ(reports, 3);
}

}  // namespace
