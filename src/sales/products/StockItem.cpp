#include "sales/products/StockItem.h"

#include <charconv>

#include "engine/Engine.h"
#include "engine/ui/TextCatalogue.h"
#include "shell/Scene.h"
#include "support/Tools.h"

namespace korvane::main {
namespace {

namespace eui = engine::ui;

template <class T>
void DestroyPart(engine::Ref<T>& part) {
    if (T* found = part.Get()) engine::Engine::Get().Destroy(found->gameObject());
    part = nullptr;  // gone for every check from now on, not only after the end of the frame
}

}  // namespace

void StockItem::LookUp() {
    if (!btn) btn = GetComponent<eui::Button>();
    if (!btn) btn = &gameObject().AddComponent<eui::Button>();
    if (!selected) selected = gameObject().Find("Selected");
    if (!titleTxt) titleTxt = FindObject<eui::Text>("Detail/Title");
    if (!descriptionTxt) descriptionTxt = FindObject<eui::Text>("Detail/Description");
    if (!priceTxt) priceTxt = FindObject<eui::Text>("Detail/Price");
    if (!stockTxt) stockTxt = FindObject<eui::Text>("Detail/Amount/Stock");
    if (!increaseBtn) increaseBtn = FindObject<eui::Button>("Detail/Amount/IncreaseBtn");
    if (!decreaseBtn) decreaseBtn = FindObject<eui::Button>("Detail/Amount/DecreaseBtn");
    if (!quantityIF) quantityIF = FindObject<eui::InputField>("Detail/Amount/Quantity");
}

void StockItem::Awake() {
    quil::CustomBehaviour::Awake();
    LookUp();
}

void StockItem::Start() {
    engine::Ref<StockItem> self(this);
    if (eui::Button* row = btn.Get())
        row->onClick.AddListener([self] {
            if (self) self->Tapped();
        });
    if (eui::InputField* field = quantityIF.Get()) {
        // A typed quantity replaces the one shown rather than being written after it (1 becoming 13).
        field->selectAllOnFocus = true;
        field->onValueChanged.AddListener([self](const std::string& text) {
            if (self) self->FieldChanged(text);
        });
    }
    if (eui::Button* plus = increaseBtn.Get())
        plus->onClick.AddListener([self] {
            if (self) self->Increase();
        });
    if (eui::Button* minus = decreaseBtn.Get())
        minus->onClick.AddListener([self] {
            if (self) self->Decrease();
        });
}

void StockItem::Init(const std::optional<DataPelkDepoProduct>& product) {
    if (!product) return;
    // A row made in code may be initialised before it wakes.
    LookUp();
    gameObject().SetName(product->nama_product);
    productData = product;
    if (titleTxt) titleTxt->SetText(product->nama_product);
    if (descriptionTxt) descriptionTxt->SetText("");
    if (priceTxt) priceTxt->SetText(Tools::ToMoney(product->harga, true, true));
    if (stockTxt) stockTxt->SetText(eui::TextCatalogue::Shown("Stock: ") + std::to_string(product->stock));
    if (btn) btn->SetInteractable(product->stock > 0);
    UpdateUI();
}

void StockItem::SetAsViewOnly() {
    LookUp();
    DestroyPart(quantityIF);
    DestroyPart(increaseBtn);
    DestroyPart(decreaseBtn);
    if (Scene::CurrentScene() == SceneEnum::MenuStocks && btn) btn->SetInteractable(false);
}

void StockItem::SetQuantity(int32_t qty) {
    quantity = qty;
    UpdateUI();
}

void StockItem::Tapped() {
    // The shown mark decides the direction: an unmarked row at 0 goes to 1, a marked row at 1 goes
    // to 0. The handler runs before the final UpdateUI, so GetQuantity already gives it the new
    // value while the mark may still be the old one.
    const bool marked = selected && selected->activeSelf();
    quantity += marked ? -1 : 1;
    if (onDepoProductSelected && productData) {
        auto report = onDepoProductSelected;  // the handler may replace itself
        report(*productData);
    }
    UpdateUI();
}

void StockItem::FieldChanged(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    // The whole text must be a number that fits: "12" is taken, while "12a" stops before the end
    // and a value beyond int32_t gives an error.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // An emptied or half-typed field keeps the quantity, so that typing a new number is not overwritten.
    if (text.empty() || error != std::errc{} || stop != end) return;
    quantity = value;
    UpdateUI();
}

void StockItem::Increase() {
    if (!productData || quantity < productData->stock) ++quantity;
    UpdateUI();
}

void StockItem::Decrease() {
    if (quantity > 0) --quantity;
    UpdateUI();
}

void StockItem::UpdateUI() {
    if (eui::Button* plus = increaseBtn.Get(); plus && productData) {
        const int32_t stock = productData->stock;
        // With stock 5, a typed 8 becomes 5, the plus button is disabled and the field is
        // rewritten as 5. The limit sits in the plus button's branch, so a view-only row is not
        // cut to its stock.
        if (stock < quantity) quantity = stock;
        plus->SetInteractable(quantity < stock || stock < 0);
    }
    if (eui::Button* minus = decreaseBtn.Get()) minus->SetInteractable(quantity > 0);
    // Without notice: the field's own handler would only read back what is written here.
    if (eui::InputField* field = quantityIF.Get()) field->SetTextWithoutNotify(std::to_string(quantity));
    // Tapped reads this state to choose its direction, so the mark has to follow the quantity at
    // every update.
    if (engine::GameObject* mark = selected.Get()) mark->SetActive(quantity > 0);
    // Stays last, because no member may be touched once the handler has destroyed the row.
    if (onQuantityChanged) {
        auto report = onQuantityChanged;  // the handler may destroy this row
        report(quantity);
    }
}

}  // namespace korvane::main
