#pragma once
// The stock of one depot, in the sheet over the stocks screen: the products of the depot that the screen
// stored under ".selectedDepo", each with its price and stock, as view-only product rows. When the stock
// cannot be had (no answer, a refusal, a back-end that does not know the request, an answer that cannot be
// read) a line says so instead of leaving the sheet blank, and an empty list says that the depot has no
// products yet. The sheet's title is the depot's name.

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "sales/products/StockItem.h"
#include "sales/records/DepotRecords.h"
#include "shell/panels/PopupSubMenuContent.h"

namespace korvane::main {

class PopupSubMenuContentDepoStock : public PopupSubMenuContent {
    ENGINE_COMPONENT(PopupSubMenuContentDepoStock)
public:
    static constexpr const char* kTemplate = "Prefabs/SubMenu/PopupSubMenuContentDepoStock";
    static constexpr const char* kCannotShow = "Stok depo tidak dapat ditampilkan";
    static constexpr const char* kNoProducts = "Belum ada produk di depo ini";

    engine::Ref<engine::GameObject> productItemPrefab;  // StockItem's template when unset
    engine::Ref<engine::GameObject> parentList;         // "Viewport/Content", the product rows
    engine::Ref<engine::ui::Text> messageTxt;           // "Message", shown only when there are no rows
    std::optional<DataPelkDepo> depo;                   // the stored depot; none when the cache holds none

    // The current screen's cache key of the tapped depot.
    static std::string SelectedDepoKey();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void Answered(bool success, const std::string& text);
    void ShowProducts(const std::vector<DataPelkDepoProduct>& products);
    void ShowMessage(const std::string& message);
};

}  // namespace korvane::main
