/*
 * Loads and lists the products of one depot. Awake reads the depot from the DataMenu cache,
 * OnEnable takes the title from it, and Start sends the request with its code, so the record must
 * be cached before the panel awakes. Answered sorts the outcome into rows or a message line; a
 * failure or an empty list goes to ShowMessage.
 */
#include "sales/stocks/PopupSubMenuContentDepoStock.h"

#include "engine/Log.h"
#include "net/Server.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"

namespace korvane::main {

// Both the row that stores the depot and the panel that reads it build the key here. In a scene
// named "MenuStocks" it is "MenuStocks.selectedDepo", so both must run in the same scene.
std::string PopupSubMenuContentDepoStock::SelectedDepoKey() {
    return Scene::CurrentSceneName() + ".selectedDepo";
}

void PopupSubMenuContentDepoStock::Awake() {
    PopupSubMenuContent::Awake();
    if (!productItemPrefab) productItemPrefab = LoadRes(StockItem::kTemplate);
    if (!parentList) parentList = gameObject().Find("Viewport/Content");
    if (!messageTxt) messageTxt = FindObject<engine::ui::Text>("Message");
    std::string cached = DataMenu::Instance().GetDataCacheMenu(SelectedDepoKey());
    if (!cached.empty()) depo = CustomExtension::FromJson<DataPelkDepo>(cached);
}

void PopupSubMenuContentDepoStock::OnEnable() {
    if (depo && !depo->nama.empty()) title = depo->nama;
    PopupSubMenuContent::OnEnable();
}

void PopupSubMenuContentDepoStock::Start() {
    // The list is cleared and the message hidden before the request goes out, so nothing the
    // answer adds can be wiped afterwards.
    ClearChildren(parentList.Get());
    if (messageTxt) messageTxt->gameObject().SetActive(false);
    // The request identifies the depot by its code, so a record without one counts as no depot.
    if (!depo || depo->kode.empty()) {
        engine::Log::Warning("PopupSubMenuContentDepoStock: no depot code stored under " + SelectedDepoKey());
        ShowMessage(kCannotShow);
        return;
    }
    engine::Ref<PopupSubMenuContentDepoStock> self(this);
    Server::GetProductByDepo(
        depo->kode,
        [self](bool success, const std::string& text) {
            if (self) self->Answered(success, text);
        },
        &gameObject());
}

void PopupSubMenuContentDepoStock::Answered(bool success, const std::string& text) {
    // The runner has shown its own popup for a failed request; the sheet says what it means here.
    if (!success) {
        engine::Log::Warning("GetProductByDepo: " + text);
        ShowMessage(kCannotShow);
        return;
    }
    // The success flag only says that the request brought text back; the envelope inside has its
    // own verdict, which must be checked before the data is used.
    auto answer = CustomExtension::FromJson<ResponseData<DataPelkDepoAndProducts>>(text);
    if (!answer.IsSuccess()) {
        engine::Log::Warning("GetProductByDepo: " + answer.message);
        ShowMessage(kCannotShow);
        return;
    }
    if (answer.data.product.empty()) {
        ShowMessage(kNoProducts);
        return;
    }
    ShowProducts(answer.data.product);
}

void PopupSubMenuContentDepoStock::ShowProducts(const std::vector<DataPelkDepoProduct>& products) {
    if (!productItemPrefab || !parentList) {
        engine::Log::Warning("PopupSubMenuContentDepoStock: no row template or list");
        ShowMessage(kCannotShow);
        return;
    }
    for (const DataPelkDepoProduct& product : products) {
        engine::GameObject* row = CreateObject(*productItemPrefab, parentList.Get());
        if (!row) continue;
        StockItem* item = row->GetComponent<StockItem>();
        if (!item) item = &row->AddComponent<StockItem>();
        item->Init(product);
        item->SetAsViewOnly();
    }
    // Done once after the loop, when the rows are all in place.
    FixVerticalLayout(parentList.Get(), true, 0.0005f);
}

void PopupSubMenuContentDepoStock::ShowMessage(const std::string& message) {
    if (!messageTxt) return;
    messageTxt->SetText(message);
    messageTxt->gameObject().SetActive(true);
}

}  // namespace korvane::main
