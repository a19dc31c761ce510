#pragma once
// The stocks screen: a searchable list of the depots. Each row hands the tapped depot to the screen's cache
// and opens, in the sheet, that depot's products with their stock (PopupSubMenuContentDepoStock). The
// search matches a depot's code, name and region names in any letter case, never its street. While the
// sheet is open it holds the back key; once it closes, the back key leaves the screen again.

#include <map>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "sales/records/DepotRecords.h"
#include "sales/stocks/PopupSubMenuContentDepoStock.h"
#include "shell/MenuBehaviour.h"

namespace korvane::main {

class MenuStocks : public MenuBehaviour {
    ENGINE_COMPONENT(MenuStocks)
public:
    static constexpr const char* kScrollPath = "Container/Viewport";
    static constexpr const char* kContentPath = "Container/Viewport/Content";
    static constexpr const char* kSearchPath = "Container/Search/InputField";
    static constexpr const char* kRowTemplate = "Prefabs/ListItem/ListItemDepo";
    static constexpr const char* kProductsTemplate = PopupSubMenuContentDepoStock::kTemplate;
    static constexpr const char* kNoDepots = "Belum ada depo terdaftar";
    static constexpr const char* kNoDepotsNote = "Belum ada depo";
    static constexpr const char* kNoResults = "Tidak ada hasil";

    // One row: "PanelText/Label1", "PanelText/Label2", "DeleteBtn"; preset, else loaded.
    engine::Ref<engine::GameObject> depoItemPrefab;
    engine::Ref<PopupSubMenuContent>
        popupListProducts;  // the depot stock panel template; preset, else loaded
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> parentList;
    engine::Ref<engine::ui::InputField> searchIF;
    // Rows by search key; depots with equal keys each keep their own row.
    std::multimap<std::string, engine::Ref<engine::GameObject>> listDepo;

    // The depot's code, name and region names joined with "_", lower-cased.
    static std::string SearchKey(const DataPelkDepo& depo);
    // An empty keyword shows every row, otherwise the rows whose key holds the lower-cased keyword; when
    // that leaves none, the note says so.
    void OnSearching(const std::string& keyword);
    // Fills the list from one answer of the depot request.
    void ShowDepots(bool success, const std::string& text);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void AddRow(const DataPelkDepo& depo);
};

}  // namespace korvane::main
