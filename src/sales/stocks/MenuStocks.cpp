/*
 * Asks the server once for the depots, builds a row for each and afterwards filters these rows in
 * memory by showing and hiding them, so typing causes no further request. Start connects the
 * search field and sends the request; ShowDepots checks the answer, AddRow builds a row and its
 * entry in listDepo, and OnSearching applies the keyword. A tap hands its depot to
 * PopupSubMenuContentDepoStock as JSON in the DataMenu cache.
 */
#include "sales/stocks/MenuStocks.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "net/Server.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "sales/orders/EmptyNote.h"
#include "shell/DataMenu.h"
#include "shell/panels/PopupSubMenuButton.h"
#include "shell/panels/PopupSubMenuContent.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "ui/ListRow.h"
#include "ui/LowerCase.h"

namespace korvane::main {
namespace {

std::string Address(const DataPelkDepo& depo) {
    return depo.nama_jalan + ", " + depo.kelurahan + ", " + depo.kecamatan + ", " + depo.kota + ", " +
           depo.provinsi;
}

}  // namespace

std::string MenuStocks::SearchKey(const DataPelkDepo& depo) {
    return quil::ui::LowerCase(depo.kode + "_" + depo.nama + "_" + depo.kelurahan + "_" + depo.kecamatan +
                               "_" + depo.kota + "_" + depo.provinsi);
}

void MenuStocks::Awake() {
    MenuBehaviour::Awake();
    if (!scrollRect) scrollRect = FindObject<engine::ui::ScrollRect>(kScrollPath);
    if (!parentList) parentList = gameObject().Find(kContentPath);
    if (!searchIF) searchIF = FindObject<engine::ui::InputField>(kSearchPath);
    if (!depoItemPrefab) depoItemPrefab = LoadRes(kRowTemplate);
    if (!popupListProducts)
        if (engine::GameObject* panel = LoadRes(kProductsTemplate))
            popupListProducts = panel->GetComponent<PopupSubMenuContent>();
}

void MenuStocks::Start() {
    MenuBehaviour::Start();
    // The answer can arrive after the screen has been left, so both callbacks hold a Ref and test
    // it before touching the screen.
    engine::Ref<MenuStocks> self(this);
    if (searchIF)
        searchIF->onValueChanged.AddListener([self](const std::string& keyword) {
            if (self) self->OnSearching(keyword);
        });
    Server::GetListDepo(
        [self](bool success, const std::string& text) {
            if (self) self->ShowDepots(success, text);
        },
        &gameObject());
}

void MenuStocks::Update() {
    if (engine::Engine::Get().input().GetBackKeyDown()) OnBackButtonPressed();
}

void MenuStocks::ShowDepots(bool success, const std::string& text) {
    if (!success) {
        engine::Log::Warning(text);
        return;
    }
    auto answer = CustomExtension::FromJson<ResponseDataArray<DataPelkDepo>>(text);
    if (!answer.IsSuccess()) {
        engine::Log::Warning(answer.message);
        return;
    }
    if (answer.data.empty()) {
        // The default "Tutup": the popup keeps taps beside it from closing it.
        PopupWindow("", kNoDepots, std::nullopt, false, true);
        // The popup goes with a tap; the list keeps saying it.
        list_row::SetEmptyNote(gameObject(), kNoDepotsNote);
        return;
    }
    // Rows and index are emptied together, since listDepo refers to the row objects under
    // parentList; emptying only one would leave entries without a matching row.
    ClearChildren(parentList.Get());
    listDepo.clear();
    for (const DataPelkDepo& depo : answer.data) AddRow(depo);
    // Text typed while the request was running had no rows to act on, so the current keyword is
    // applied now; this also sets or clears the note.
    OnSearching(searchIF ? searchIF->text() : "");
}

void MenuStocks::AddRow(const DataPelkDepo& depo) {
    engine::GameObject* row = list_row::Create(*this, depoItemPrefab.Get(), parentList.Get(), depo.kode);
    if (!row) return;
    auto& opener = row->AddComponent<PopupSubMenuButton>();
    list_row::SetText(*row, "PanelText/Label1", depo.nama);
    list_row::SetText(*row, "PanelText/Label2", Address(depo));
    if (engine::GameObject* remove = row->Find("DeleteBtn")) engine::Engine::Get().Destroy(*remove);
    // Captured as text by value, because the depot record belongs to the answer and is gone by the
    // time of a tap.
    std::string json = CustomExtension::ToJson(depo);
    opener.onClick = [json] {
        DataMenu::Instance().AddDataCacheMenu(PopupSubMenuContentDepoStock::SelectedDepoKey(), json);
    };
    opener.SetContent(popupListProducts.Get());
    listDepo.emplace(SearchKey(depo), engine::Ref<engine::GameObject>(row));
}

void MenuStocks::OnSearching(const std::string& keyword) {
    std::string lower = quil::ui::LowerCase(keyword);
    bool anyShown = false;
    for (auto& [key, row] : listDepo) {
        if (!row) continue;
        // A plain substring test on the joined key: for code "D01" and name "Timur" the key starts
        // with "d01_timur", so "TIM" matches as "tim", and "1_t" matches across the join.
        const bool shown = lower.empty() || key.find(lower) != std::string::npos;
        row->SetActive(shown);
        anyShown = anyShown || shown;
    }
    // Before the depots came, and after an answer without depots, the list's own note stands.
    if (!listDepo.empty()) list_row::SetEmptyNote(gameObject(), anyShown ? "" : kNoResults);
}

}  // namespace korvane::main
