#pragma once
// One product row, used by the product picker (as a view-only row that a tap marks and unmarks) and by the
// order form (with a quantity field and plus and minus buttons). It shows the product's name, price and
// stock, keeps a quantity between 0 and the stock, and reports taps and every quantity update.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "sales/records/DepotRecords.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class StockItem : public quil::CustomBehaviour {
    ENGINE_COMPONENT(StockItem)
public:
    static constexpr const char* kTemplate = "Prefabs/ListItem/StockItem";

    engine::Ref<engine::ui::Button> btn;             // the row's own tap button, added when missing
    engine::Ref<engine::GameObject> selected;        // "Selected"
    engine::Ref<engine::ui::Text> titleTxt;          // "Detail/Title"
    engine::Ref<engine::ui::Text> descriptionTxt;    // "Detail/Description"
    engine::Ref<engine::ui::Text> priceTxt;          // "Detail/Price"
    engine::Ref<engine::ui::Text> stockTxt;          // "Detail/Amount/Stock"
    engine::Ref<engine::ui::Image> image;            // preset by the template
    engine::Ref<engine::ui::Button> increaseBtn;     // "Detail/Amount/IncreaseBtn"
    engine::Ref<engine::ui::Button> decreaseBtn;     // "Detail/Amount/DecreaseBtn"
    engine::Ref<engine::ui::InputField> quantityIF;  // "Detail/Amount/Quantity"
    std::function<void(const DataPelkDepoProduct&)> onDepoProductSelected;  // after a tap on the row
    std::function<void(int32_t)> onQuantityChanged;                         // after every quantity update
    std::optional<DataPelkDepoProduct> productData;
    int32_t quantity = 0;

    // Shows the product; nothing for none.
    void Init(const std::optional<DataPelkDepoProduct>& product);
    // Removes the quantity field and the plus and minus buttons.
    void SetAsViewOnly();
    void SetQuantity(int32_t qty);
    int32_t GetQuantity() const { return quantity; }
    void Increase();
    void Decrease();
    void UpdateUI();

protected:
    void Awake() override;
    void Start() override;

private:
    void Tapped();
    void FieldChanged(const std::string& text);
    void LookUp();
};

}  // namespace korvane::main
