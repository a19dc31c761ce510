/*
 * Requests the products of the outlet stored for the current scene and keeps the marks on their
 * rows in step with the picked list. Start sends the request and Answered builds the rows, then
 * refreshes the remembered picks and marks them; marking walks the rows, so they must exist first.
 * After that a tap travels from its row to OnProductSelected, which reads the list from the cache,
 * changes it, stores it and marks the rows again. The panel holds no copy of the list between
 * calls: the cached JSON is its only state.
 */
#include "sales/products/PopupSubMenuContentListProducts.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "net/Server.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "sales/products/UniqueKey.h"
#include "sales/records/OutletRecords.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "shell/panels/PopupSubMenuManager.h"

namespace korvane::main {
namespace {

// Compares codes rather than whole records, because a remembered product may differ from the
// offered one in price or stock.
bool Holds(const ListDataPelkProducts& list, const std::string& code) {
    return std::any_of(list.products.begin(), list.products.end(),
                       [&](const DataPelkDepoProduct& p) { return p.kode_product == code; });
}

ListDataPelkProducts ReadPicked() {
    std::string cached =
        DataMenu::Instance().GetDataCacheMenu(PopupSubMenuContentListProducts::SelectedProductsKey());
    // Nothing stored means nothing picked; the empty text never reaches the parser.
    return cached.empty() ? ListDataPelkProducts{} : CustomExtension::FromJson<ListDataPelkProducts>(cached);
}

}  // namespace

// The scene name prefixes both keys, so picks made on one screen do not show up on another.
std::string PopupSubMenuContentListProducts::SelectedOutletKey() {
    return Scene::CurrentSceneName() + ".selectedOutlet";
}

std::string PopupSubMenuContentListProducts::SelectedProductsKey() {
    return Scene::CurrentSceneName() + ".selectedProducts";
}

void PopupSubMenuContentListProducts::Awake() {
    PopupSubMenuContent::Awake();
    // A preset reference is kept; only unset ones are looked up.
    if (!productItemPrefab) productItemPrefab = LoadRes(productItemPath);
    if (!parentList) parentList = gameObject().Find("Viewport/Content");
    if (!selectBtn) selectBtn = FindObject<engine::ui::Button>("Selection/SubmitBtn");
}

void PopupSubMenuContentListProducts::Start() {
    ClearChildren(parentList.Get());
    // The map refers to the rows just cleared, so both are emptied together.
    products.clear();
    if (engine::ui::Button* select = selectBtn.Get()) {
        // The button's parent is the whole selection bar, so hiding it takes the button along.
        if (engine::GameObject* bar = select->gameObject().parent())
            bar->SetActive(Scene::CurrentScene() != SceneEnum::MenuStocks);
        engine::Ref<PopupSubMenuContentListProducts> self(this);
        select->onClick.AddListener([self] {
            if (self) self->Select();
        });
    }
    std::string cached = DataMenu::Instance().GetDataCacheMenu(SelectedOutletKey());
    // Without a stored outlet the list stays empty and no request is sent.
    if (cached.empty()) return;
    const std::string idOutlet = CustomExtension::FromJson<DataPelkOutlet>(cached).id_outlet;
    if (idOutlet.empty()) {
        engine::Log::Warning("PopupSubMenuContentListProducts: the stored outlet has no id_outlet");
        return;
    }
    engine::Ref<PopupSubMenuContentListProducts> self(this);
    Server::GetProductsByOutlet(
        idOutlet,
        [self](bool success, const std::string& text) {
            // The answer may come after the panel is gone, hence the check.
            if (self) self->Answered(success, text);
        },
        &gameObject());
}

void PopupSubMenuContentListProducts::Answered(bool success, const std::string& text) {
    if (!success) {
        engine::Log::Warning("GetProductsByOutlet: " + text);
        return;
    }
    auto answer = CustomExtension::FromJson<ResponseData<DataPelkDepoAndProducts>>(text);
    // A request can succeed and still carry a refusal in its envelope, so both are checked before
    // the data is used.
    if (!answer.IsSuccess()) {
        engine::Log::Warning("GetProductsByOutlet: " + answer.message);
        return;
    }
    if (answer.data.product.empty()) {
        // The default "Tutup": the popup keeps taps beside it from closing it.
        PopupWindow("", "Belum ada produk terdaftar", std::nullopt, false, true);
        return;
    }
    for (const DataPelkDepoProduct& product : answer.data.product) AddRow(product);
    MarkPicked(RefreshPicked(answer.data.product));
    FixVerticalLayout(parentList.Get(), true, 0.0005f);
}

void PopupSubMenuContentListProducts::AddRow(const DataPelkDepoProduct& product) {
    if (!productItemPrefab || !parentList) {
        engine::Log::Warning("PopupSubMenuContentListProducts: no row template or list");
        return;
    }
    engine::GameObject* row = CreateObject(*productItemPrefab, parentList.Get());
    if (!row) return;
    StockItem* item = row->GetComponent<StockItem>();
    // A template without the component gets one here.
    if (!item) item = &row->AddComponent<StockItem>();
    item->Init(product);
    // Must follow Init, which sets the row's tap button by stock; on the stocks screen this call
    // then disables it whatever the stock.
    item->SetAsViewOnly();
    engine::Ref<PopupSubMenuContentListProducts> self(this);
    item->onDepoProductSelected = [self](const DataPelkDepoProduct& tapped) {
        if (self) self->OnProductSelected(tapped);
    };
    std::string key =
        UniqueKey(product.nama_product, [&](const std::string& k) { return products.contains(k); });
    products.emplace(std::move(key), item);
}

// A product picked on an earlier visit carries the stock and price of then; the order form bounds its
// quantity by what the picked list says, so the list takes them from this answer.
ListDataPelkProducts PopupSubMenuContentListProducts::RefreshPicked(
    const std::vector<DataPelkDepoProduct>& offered) {
    ListDataPelkProducts picked = ReadPicked();
    bool changed = false;
    for (DataPelkDepoProduct& remembered : picked.products) {
        auto fresh = std::find_if(offered.begin(), offered.end(), [&](const DataPelkDepoProduct& p) {
            return p.kode_product == remembered.kode_product;
        });
        // A pick missing from the answer stays as remembered, and an unchanged one causes no
        // write. With stock 5 remembered and 3 offered, the record is replaced and the list stored
        // once after the loop.
        if (fresh == offered.end() || *fresh == remembered) continue;
        remembered = *fresh;
        changed = true;
    }
    if (changed)
        DataMenu::Instance().AddDataCacheMenu(SelectedProductsKey(), CustomExtension::ToJson(picked));
    return picked;
}

void PopupSubMenuContentListProducts::MarkPicked(const ListDataPelkProducts& picked) {
    for (auto& [name, row] : products) {
        StockItem* item = row.Get();
        if (!item || !item->productData) continue;
        const int32_t wanted = Holds(picked, item->productData->kode_product) ? 1 : 0;
        // SetQuantity redraws the row but does not report a tap, so marking cannot lead back into
        // OnProductSelected.
        if (item->GetQuantity() != wanted) item->SetQuantity(wanted);
    }
}

// Products are matched by code, as the order form merges them: a second tap on a picked product takes it
// out, whichever of its rows was tapped.
void PopupSubMenuContentListProducts::OnProductSelected(const DataPelkDepoProduct& product) {
    // With two rows of code A, tapping the first adds A and the second row goes from 0 to 1;
    // tapping the second then removes A and the first returns to 0.
    ListDataPelkProducts picked = ReadPicked();
    if (Holds(picked, product.kode_product))
        std::erase_if(picked.products,
                      [&](const DataPelkDepoProduct& p) { return p.kode_product == product.kode_product; });
    else
        picked.products.push_back(product);
    DataMenu::Instance().AddDataCacheMenu(SelectedProductsKey(), CustomExtension::ToJson(picked));
    // The tapped row has toggled itself already; rows of the same product follow it.
    MarkPicked(picked);
    // Taking out the last product disables the button.
    if (selectBtn) selectBtn->SetInteractable(!picked.products.empty());
    FixVerticalLayout(parentList.Get(), true, 0.0005f);
    UpdateUI();
}

void PopupSubMenuContentListProducts::Select() {
    // Nothing is stored here, since each tap has already written the list.
    if (PopupSubMenuManager* sheet = PopupSubMenuManager::Instance()) sheet->Hide();
}

void PopupSubMenuContentListProducts::UpdateUI() {
    if (!selectBtn) return;
    if (auto* label = FindObject<engine::ui::Text>("Text", &selectBtn->gameObject()))
        label->SetText(kSelectLabel);
}

}  // namespace korvane::main
