#pragma once
// Order creation. The order form is a sheet panel: the sales person chooses an outlet (one of theirs from the
// option picker, or a new one through the registration panel, which stores it in the cache), adds products
// through the product picker panel (which keeps the picked list in the cache), sets each row's quantity and a
// payment method, and sends the order. Every time the form becomes active it rebuilds the outlet box and the
// product rows from the screen's cache, all rows at quantity 1. The order's total (price times quantity over
// the rows) stands above the send button, which needs an outlet and at least one product row.
// MenuOrdersCreate is the screen that hosts it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "outbox/Outbox.h"
#include "sales/products/PopupSubMenuContentListProducts.h"
#include "sales/products/StockItem.h"
#include "sales/records/OutletRecords.h"
#include "shell/panels/PopupSubMenuButton.h"
#include "shell/panels/PopupSubMenuContent.h"
#include "ui/CustomToggle.h"

namespace korvane::main {

class PopupSubMenuContentOrderCreate : public PopupSubMenuContent {
    ENGINE_COMPONENT(PopupSubMenuContentOrderCreate)
public:
    static constexpr const char* kTemplate = "Prefabs/SubMenu/PopupSubMenuContentOrderCreate";
    static constexpr const char* kOutletCreateTemplate = "Prefabs/SubMenu/PopupSubMenuContentOutletCreate";
    static constexpr const char* kOptionTemplate = "Prefabs/ListItem/SelectionOption";
    // The outlet option's title fits between these sizes (canvas units).
    static constexpr int kOptionTitleMinSize = 36;
    static constexpr int kOptionTitleMaxSize = 42;

    // Templates; each taken from its path when the template does not preset it.
    engine::Ref<engine::GameObject> selectionOptionPrefab;
    std::string selectionOptionPath = kOptionTemplate;
    engine::Ref<engine::GameObject> selectProductPrefab;
    std::string selectProductPath = StockItem::kTemplate;
    engine::Ref<PopupSubMenuContent> panelCreateOutlet;
    std::string panelCreateOutletPath = kOutletCreateTemplate;
    engine::Ref<PopupSubMenuContentListProducts> panelListProducts;
    std::string panelListProductsPath = PopupSubMenuContentListProducts::kTemplate;

    engine::Ref<engine::GameObject> parentContent;  // "Viewport/Content"
    engine::Ref<engine::GameObject> parentItems;    // "Viewport/Content/Items"
    engine::Ref<CustomToggle> switchMode;  // "Viewport/Content/Outlet/OrderType/Switch": on = new outlet
    engine::Ref<PopupSubMenuButton> createOutletBtn;         // "Viewport/Content/Outlet/CreateBtn"
    engine::Ref<engine::ui::Button> chooseOutletBtn;         // "Viewport/Content/Outlet/ChooseBtn"
    engine::Ref<engine::GameObject> panelOutletInfo;         // "Viewport/Content/Outlet/Info"
    engine::Ref<engine::ui::Text> outletInfoCodeTxt;         // ".../Info/Code/Value"
    engine::Ref<engine::ui::Text> outletInfoNameTxt;         // ".../Info/Name/Value"
    engine::Ref<engine::ui::Text> outletInfoAddressTxt;      // ".../Info/Address/Value"
    engine::Ref<engine::ui::Text> outletInfoPhoneNumberTxt;  // ".../Info/PhoneNumber/Value"
    engine::Ref<engine::ui::Button>
        addItemsBtn;  // "Viewport/Content/AddItems/AddBtn", with a PopupSubMenuButton
    engine::Ref<engine::ui::Button> paymentMethodBtn;  // "Payment/MethodBtn"; its "Text" shows the method
    engine::Ref<engine::ui::Button> dueDateBtn;        // "Payment/DateBtn"
    engine::Ref<engine::ui::Button> sendBtn;           // "Payment/PayBtn"
    engine::Ref<engine::ui::Text> totalTxt;            // "Total/Value"
    std::optional<DataPelkOutlet> selectedOutlet;
    std::string paymentMethod = "cash";  // "cash" or "credit"; the button shows it in the app's language
    bool sending = false;                // from the send tap until the order is settled
    // The product rows on the form by product code, in the order they were added.
    std::vector<std::pair<std::string, engine::Ref<StockItem>>> selectedProducts;

    void OnOutletSelected(const std::optional<DataPelkOutlet>& data);
    void ShowSelectedProducts();
    void OnSwitchModeChanged(bool isOn);
    void ShowAvailableOutlet();
    void ShowAvailableDepo();
    void ShowPaymentMethod();
    void OnPaymentMethodSelected(const std::string& method);
    void UpdateUI();
    void SendOrder();
    // The sum of price times quantity over the product rows.
    int64_t Total() const;

    // The outlet's address as the form shows it: the street, then the four region names capitalised.
    static std::string OutletAddress(const DataPelkOutlet& outlet);

    // A chosen outlet or product rows.
    bool HoldsInput() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void LookUp();
    void OutletsAnswered(bool success, const std::string& text);
    void ListOutlets(const std::vector<DataPelkOutlet>& outlets);
    void OfferRegistration();
    void OrderSettled(const OutboxSettled& settled);
    void QuantityChanged(const std::string& code, int32_t quantity);
    void ShowTotal();
};

}  // namespace korvane::main
