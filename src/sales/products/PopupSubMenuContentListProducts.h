#pragma once
// The product picker panel: the products that the outlet stored for this screen can order, with price and
// stock. Tapping a row marks it and adds the product to the screen's picked list in the cache (tapping it
// again takes it out); "Pilih" closes the panel, and the order form under it builds its rows from that list.
// The stocks screen opens the same panel as a view-only list, without the selection bar.

#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "sales/products/StockItem.h"
#include "sales/records/DepotRecords.h"
#include "shell/panels/PopupSubMenuContent.h"

namespace korvane::main {

class PopupSubMenuContentListProducts : public PopupSubMenuContent {
    ENGINE_COMPONENT(PopupSubMenuContentListProducts)
public:
    static constexpr const char* kTemplate = "Prefabs/SubMenu/PopupSubMenuContentListProducts";
    static constexpr const char* kSelectLabel = "Pilih";

    engine::Ref<engine::GameObject> productItemPrefab;  // from productItemPath when unset
    std::string productItemPath = StockItem::kTemplate;
    engine::Ref<engine::GameObject> parentList;              // "Viewport/Content"
    std::map<std::string, engine::Ref<StockItem>> products;  // by product name, made unique when names repeat
    engine::Ref<engine::ui::Button> selectBtn;               // "Selection/SubmitBtn"

    void OnProductSelected(const DataPelkDepoProduct& product);
    void Select();
    void UpdateUI();

    // The cache keys of the current screen.
    static std::string SelectedOutletKey();
    static std::string SelectedProductsKey();

protected:
    void Awake() override;
    void Start() override;

private:
    void Answered(bool success, const std::string& text);
    void AddRow(const DataPelkDepoProduct& product);
    // The picked list with each product that `offered` holds taken from it; stored when that changed it.
    ListDataPelkProducts RefreshPicked(const std::vector<DataPelkDepoProduct>& offered);
    // Marks exactly the rows whose product is in the picked list.
    void MarkPicked(const ListDataPelkProducts& picked);
};

}  // namespace korvane::main
