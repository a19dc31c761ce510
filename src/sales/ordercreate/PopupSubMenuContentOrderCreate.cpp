/*
 * Runs the order form: an outlet and a set of product rows are gathered, then handed to the outbox
 * as one entry. Choices made in other panels come back through the data cache, which OnEnable
 * reads, while the outlet picker answers by callback. The chosen outlet, the product rows, the
 * payment method and the sending flag are shared state; UpdateUI derives the buttons from them, so
 * whatever changes one of them must call it afterwards. SendOrder raises the flag and OrderSettled
 * lowers it, whatever the outcome.
 */
#include "sales/ordercreate/PopupSubMenuContentOrderCreate.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/Server.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "sales/ordercreate/OutletOptions.h"
#include "shell/DataMenu.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "support/Tools.h"
#include "ui/SelectionManager.h"

namespace korvane::main {
namespace {

namespace eui = engine::ui;

const engine::Color kBlack{0, 0, 0, 1};
constexpr float kLayoutFix = 0.0005f;

// Strips spaces only, not tabs or line breaks. For "  KOTA " the first letter is at 2 and the last
// at 5, so four characters are kept; a text of nothing but spaces gives "".
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Trimmed last, so outer spaces go whether they came with the record or from Capitalize.
std::string Region(const std::string& name) {
    return Trim(quil::ExtendedBehaviour::Capitalize(name, true, ' '));
}

}  // namespace

// The street is kept as received and only the four region names are tidied; the picker's rows use
// PlainAddress, which tidies nothing.
std::string PopupSubMenuContentOrderCreate::OutletAddress(const DataPelkOutlet& outlet) {
    return outlet.nama_jalan + ", " + Region(outlet.kelurahan) + ", " + Region(outlet.kecamatan) + ", " +
           Region(outlet.kota) + ", " + Region(outlet.provinsi);
}

// Fills only the fields that are still empty, so a reference set beforehand wins over the path. A
// field whose lookup finds nothing stays empty, which is why the methods below test these fields
// before using them.
void PopupSubMenuContentOrderCreate::LookUp() {
    auto load = [this](engine::Ref<engine::GameObject>& field, const std::string& path) {
        if (!field) field = LoadRes(path);
    };
    load(selectionOptionPrefab, selectionOptionPath);
    load(selectProductPrefab, selectProductPath);
    if (!panelCreateOutlet)
        if (engine::GameObject* panel = LoadRes(panelCreateOutletPath))
            panelCreateOutlet = panel->GetComponent<PopupSubMenuContent>();
    if (!panelListProducts)
        if (engine::GameObject* panel = LoadRes(panelListProductsPath))
            panelListProducts = panel->GetComponent<PopupSubMenuContentListProducts>();

    engine::GameObject& self = gameObject();
    if (!parentContent) parentContent = self.Find("Viewport/Content");
    if (!parentItems) parentItems = self.Find("Viewport/Content/Items");
    if (!switchMode) switchMode = FindObject<CustomToggle>("Viewport/Content/Outlet/OrderType/Switch");
    if (!createOutletBtn)
        createOutletBtn = FindObject<PopupSubMenuButton>("Viewport/Content/Outlet/CreateBtn");
    if (!chooseOutletBtn) chooseOutletBtn = FindObject<eui::Button>("Viewport/Content/Outlet/ChooseBtn");
    if (!panelOutletInfo) panelOutletInfo = self.Find("Viewport/Content/Outlet/Info");
    if (!outletInfoCodeTxt)
        outletInfoCodeTxt = FindObject<eui::Text>("Viewport/Content/Outlet/Info/Code/Value");
    if (!outletInfoNameTxt)
        outletInfoNameTxt = FindObject<eui::Text>("Viewport/Content/Outlet/Info/Name/Value");
    if (!outletInfoAddressTxt)
        outletInfoAddressTxt = FindObject<eui::Text>("Viewport/Content/Outlet/Info/Address/Value");
    if (!outletInfoPhoneNumberTxt)
        outletInfoPhoneNumberTxt = FindObject<eui::Text>("Viewport/Content/Outlet/Info/PhoneNumber/Value");
    if (!addItemsBtn) addItemsBtn = FindObject<eui::Button>("Viewport/Content/AddItems/AddBtn");
    if (!paymentMethodBtn) paymentMethodBtn = FindObject<eui::Button>("Payment/MethodBtn");
    if (!dueDateBtn) dueDateBtn = FindObject<eui::Button>("Payment/DateBtn");
    if (!sendBtn) sendBtn = FindObject<eui::Button>("Payment/PayBtn");
    if (!totalTxt) totalTxt = FindObject<eui::Text>("Total/Value");
}

void PopupSubMenuContentOrderCreate::Awake() {
    PopupSubMenuContent::Awake();
    // Must come before OnEnable's work, which already writes to the labels and rows found here.
    LookUp();
}

void PopupSubMenuContentOrderCreate::OnEnable() {
    PopupSubMenuContent::OnEnable();
    std::string cached =
        DataMenu::Instance().GetDataCacheMenu(PopupSubMenuContentListProducts::SelectedOutletKey());
    // An empty cache entry keeps the outlet the form already holds instead of clearing it.
    if (!cached.empty()) selectedOutlet = CustomExtension::FromJson<DataPelkOutlet>(cached);
    // Called even when there is no outlet, because that is what hides the info panel and the
    // add-items row.
    OnOutletSelected(selectedOutlet);
    ShowSelectedProducts();
}

void PopupSubMenuContentOrderCreate::Start() {
    engine::Ref<PopupSubMenuContentOrderCreate> self(this);
    // Wires a button to a member function and skips a missing button. The listener goes through
    // the checked reference, so a tap that arrives after the form is gone does nothing.
    auto on = [&](eui::Button* button, void (PopupSubMenuContentOrderCreate::*action)()) {
        if (button)
            button->onClick.AddListener([self, action] {
                if (self) (self.Get()->*action)();
            });
    };
    if (CustomToggle* toggle = switchMode.Get()) {
        toggle->onValueChanged.AddListener([self](bool isOn) {
            if (self) self->OnSwitchModeChanged(isOn);
        });
        // Applied once by hand, since the listener hears only later changes and the two outlet
        // buttons must match the switch from the start.
        OnSwitchModeChanged(toggle->IsOn());
    }
    if (createOutletBtn) createOutletBtn->SetContent(panelCreateOutlet.Get());
    on(chooseOutletBtn.Get(), &PopupSubMenuContentOrderCreate::ShowAvailableOutlet);
    on(addItemsBtn.Get(), &PopupSubMenuContentOrderCreate::ShowAvailableDepo);
    on(paymentMethodBtn.Get(), &PopupSubMenuContentOrderCreate::ShowPaymentMethod);
    on(sendBtn.Get(), &PopupSubMenuContentOrderCreate::SendOrder);
    // NOTE: the add-items button's sub-menu handler may run before the one above; prepared now, it stores the
    // outlet itself before the picker opens, whichever runs first.
    ShowAvailableDepo();
    UpdateUI();
}

// Without an outlet the labels keep their old texts, which is harmless because the panel holding
// them is hidden.
void PopupSubMenuContentOrderCreate::OnOutletSelected(const std::optional<DataPelkOutlet>& data) {
    selectedOutlet = data;
    if (data) {
        if (outletInfoCodeTxt) outletInfoCodeTxt->SetText(data->kode_outlet);
        if (outletInfoNameTxt) outletInfoNameTxt->SetText(data->nama_outlet);
        if (outletInfoAddressTxt) outletInfoAddressTxt->SetText(OutletAddress(*data));
        if (outletInfoPhoneNumberTxt) outletInfoPhoneNumberTxt->SetText(data->no_telp);
    }
    if (panelOutletInfo) panelOutletInfo->SetActive(data.has_value());
    if (addItemsBtn)
        if (engine::GameObject* row = addItemsBtn->gameObject().parent()) row->SetActive(data.has_value());
    // Comes after the SetActive calls, so the layout is worked out from the parts that are now
    // visible.
    FixVerticalLayout(parentContent.Get(), true, kLayoutFix);
    UpdateUI();
}

// The due date can be set only for "credit", the exact text ShowPaymentMethod passes on. Sending
// needs an outlet, at least one product row and no order still waiting for its outcome.
void PopupSubMenuContentOrderCreate::UpdateUI() {
    if (dueDateBtn) dueDateBtn->SetInteractable(paymentMethod == "credit");
    if (sendBtn)
        sendBtn->SetInteractable(selectedOutlet.has_value() && !selectedProducts.empty() && !sending);
}

// Sums price times quantity over the rows: 2 at 12000 and 3 at 5000 give 39000. A row whose item
// is gone or has no product data adds nothing.
int64_t PopupSubMenuContentOrderCreate::Total() const {
    int64_t total = 0;
    for (const auto& [code, row] : selectedProducts)
        if (const StockItem* item = row.Get(); item && item->productData)
            total += item->productData->harga * item->GetQuantity();
    return total;
}

void PopupSubMenuContentOrderCreate::ShowTotal() {
    if (totalTxt) totalTxt->SetText(Tools::ToMoney(Total(), true, true));
}

// Rebuilds the product rows from the cached selection: the old rows go, then each distinct product
// code gets a new row with quantity 1. It runs whenever the form is enabled, which is how products
// picked in the other panel reach the form.
void PopupSubMenuContentOrderCreate::ShowSelectedProducts() {
    std::string cached =
        DataMenu::Instance().GetDataCacheMenu(PopupSubMenuContentListProducts::SelectedProductsKey());
    ListDataPelkProducts picked =
        cached.empty() ? ListDataPelkProducts{} : CustomExtension::FromJson<ListDataPelkProducts>(cached);
    // Cleared before the rows are removed, so no entry is left pointing at a row that is going
    // away.
    selectedProducts.clear();
    if (parentItems)
        for (auto& row : parentItems->children()) row->SetActive(false);  // hidden until the end of the frame
    ClearChildren(parentItems.Get());
    if (!selectProductPrefab || !parentItems) {
        if (!picked.products.empty())
            engine::Log::Warning("PopupSubMenuContentOrderCreate: no product row template or list");
        // The selection is already empty here, so the total shows zero and the send button is
        // disabled.
        ShowTotal();
        UpdateUI();
        return;
    }
    engine::Ref<PopupSubMenuContentOrderCreate> self(this);
    for (const DataPelkDepoProduct& product : picked.products) {
        const std::string& code = product.kode_product;
        // The code identifies a row in QuantityChanged, so it must be unique: products A, B, A
        // give two rows.
        if (std::any_of(selectedProducts.begin(), selectedProducts.end(),
                        [&](const auto& entry) { return entry.first == code; }))
            continue;
        engine::GameObject* row = CreateObject(*selectProductPrefab, parentItems.Get());
        if (!row) continue;
        StockItem* item = row->GetComponent<StockItem>();
        if (!item) item = &row->AddComponent<StockItem>();
        item->Init(product);
        // Set before the handler is attached, so the starting quantity does not call
        // QuantityChanged for a row that is not in selectedProducts yet.
        item->SetQuantity(1);
        item->onQuantityChanged = [self, code](int32_t quantity) {
            if (self) self->QuantityChanged(code, quantity);
        };
        if (item->btn) item->btn->SetInteractable(false);
        selectedProducts.emplace_back(code, item);
    }
    FixVerticalLayout(parentItems.Get(), true, kLayoutFix);
    ShowTotal();
    UpdateUI();
}

// A positive quantity changes only the total; zero or less takes the product out of the order.
void PopupSubMenuContentOrderCreate::QuantityChanged(const std::string& code, int32_t quantity) {
    if (quantity > 0) {
        ShowTotal();
        return;
    }
    auto entry = std::find_if(selectedProducts.begin(), selectedProducts.end(),
                              [&](const auto& e) { return e.first == code; });
    // A removed row may still report a change before it is really destroyed; its code is no longer
    // found and the call ends here.
    if (entry == selectedProducts.end()) return;
    if (StockItem* item = entry->second.Get()) {
        // Hidden first so that the layout pass below no longer counts the row, even if its
        // destruction comes later.
        item->gameObject().SetActive(false);
        engine::Engine::Get().Destroy(item->gameObject());
    }
    // Erased before the total and the buttons are refreshed, as both read this list. Dropping the
    // 3 at 5000 from a total of 39000 leaves 24000, and dropping the last row disables the send
    // button.
    selectedProducts.erase(entry);
    FixVerticalLayout(parentItems.Get(), true, kLayoutFix);
    ShowTotal();
    UpdateUI();
}

// On means registering a new outlet and off means choosing an existing one, so just one of the two
// buttons shows at a time.
void PopupSubMenuContentOrderCreate::OnSwitchModeChanged(bool isOn) {
    if (createOutletBtn) createOutletBtn->gameObject().SetActive(isOn);
    if (chooseOutletBtn) chooseOutletBtn->gameObject().SetActive(!isOn);
}

// The outlets are requested again on every tap, so one registered since the last tap can appear in
// the list.
void PopupSubMenuContentOrderCreate::ShowAvailableOutlet() {
    engine::Ref<PopupSubMenuContentOrderCreate> self(this);
    Server::GetOutletsBySales(
        [self](bool success, const std::string& text) {
            if (self) self->OutletsAnswered(success, text);
        },
        &gameObject());
}

// There are two ways to fail: the request itself, where the text is logged as the reason, and an
// answer whose envelope reports no success. Both end before the empty check, so a failure is not
// taken for a salesperson without outlets and does not lead to the offer to register one.
void PopupSubMenuContentOrderCreate::OutletsAnswered(bool success, const std::string& text) {
    if (!success) {
        engine::Log::Warning("GetOutletsBySales: " + text);
        return;
    }
    auto answer = CustomExtension::FromJson<ResponseDataArray<DataPelkOutlet>>(text);
    if (!answer.IsSuccess()) {
        engine::Log::Warning("GetOutletsBySales: " + answer.message);
        return;
    }
    if (answer.data.empty())
        OfferRegistration();
    else
        ListOutlets(answer.data);
}

void PopupSubMenuContentOrderCreate::ListOutlets(const std::vector<DataPelkOutlet>& outlets) {
    if (!selectionOptionPrefab) {
        engine::Log::Warning("PopupSubMenuContentOrderCreate: no outlet option template");
        return;
    }
    // Looked up before any row is built, because the rows are made under this form and need a
    // picker to move them into its list.
    quil::ui::SelectionManager* picker = quil::ui::SelectionManager::Instance();
    if (!picker) return;
    engine::Ref<PopupSubMenuContentOrderCreate> self(this);
    quil::ui::SelectionOptions options =
        BuildOutletOptions(outlets, *selectionOptionPrefab, gameObject(),
                           {kOptionTitleMinSize, kOptionTitleMaxSize}, [self](const DataPelkOutlet& outlet) {
                               if (self) self->OnOutletSelected(outlet);
                           });
    picker->Show("Daftar Outlet", options, false, true);
}

void PopupSubMenuContentOrderCreate::OfferRegistration() {
    engine::Ref<PopupSubMenuContentOrderCreate> self(this);
    std::vector<quil::ui::PopupButton> buttons{
        {"Ya, tentu saja",
         [self] {
             if (!self) return;
             // Raising the switch's event runs OnSwitchModeChanged(true), which shows the create
             // button before the next line invokes it.
             if (self->switchMode) self->switchMode->onValueChanged.Invoke(true);
             if (self->createOutletBtn) self->createOutletBtn->Invoke();
         },
         Tools::PaletteMaroon, quil::ui::kPopupWhite},
        {"Tidak",
         [] {
             if (PopupSubMenuManager* sheet = PopupSubMenuManager::Instance()) sheet->Hide();
         },
         quil::ui::kPopupWhite, kBlack},
    };
    PopupWindow("", "Belum ada outlet terdaftar, daftarkan outlet ?", std::move(buttons), true, true);
}

// Prepares the add-items button rather than opening the panel itself. It runs from Start and again
// on each tap; assigning onClick replaces the earlier handler, so repeated calls do not pile up.
void PopupSubMenuContentOrderCreate::ShowAvailableDepo() {
    auto* button = addItemsBtn ? addItemsBtn->GetComponent<PopupSubMenuButton>() : nullptr;
    if (!button) {
        engine::Log::Warning("PopupSubMenuContentOrderCreate: the add-items button opens no panel");
        return;
    }
    engine::Ref<PopupSubMenuContentOrderCreate> self(this);
    button->onClick = [self] {
        // Reads the outlet at the moment of the tap, so the product panel gets the current choice
        // and not the one held when the handler was made.
        if (!self || !self->selectedOutlet) return;
        DataMenu::Instance().AddDataCacheMenu(PopupSubMenuContentListProducts::SelectedOutletKey(),
                                              CustomExtension::ToJson(*self->selectedOutlet));
    };
    button->SetContent(panelListProducts.Get());
}

void PopupSubMenuContentOrderCreate::ShowPaymentMethod() {
    engine::Ref<PopupSubMenuContentOrderCreate> self(this);
    // Makes one handler per method. The captured pointers refer to string literals, which live as
    // long as the program, so they are still valid when the user taps.
    auto choose = [self](const char* method) {
        return [self, method] {
            if (self) self->OnPaymentMethodSelected(method);
        };
    };
    std::vector<quil::ui::PopupButton> buttons{
        {"Cash", choose("cash"), quil::ui::kPopupWhite, kBlack},
        {"Credit", choose("credit"), quil::ui::kPopupWhite, kBlack},
    };
    PopupWindow("", "Payment Method", std::move(buttons), false, false);
}

void PopupSubMenuContentOrderCreate::OnPaymentMethodSelected(const std::string& method) {
    // Kept in lower case, as UpdateUI compares it with "credit"; only the label is capitalized.
    paymentMethod = method;
    if (paymentMethodBtn)
        if (auto* label = FindObject<eui::Text>("Text", &paymentMethodBtn->gameObject()))
            label->SetText(Capitalize(method, false, ' '));
    UpdateUI();
}

void PopupSubMenuContentOrderCreate::SendOrder() {
    // A second tap before the first has settled would store a second order.
    if (sending) return;
    if (!selectedOutlet) {
        engine::Log::Warning("PopupSubMenuContentOrderCreate.SendOrder: no outlet chosen");
        return;
    }
    if (selectedProducts.empty()) {
        engine::Log::Warning("PopupSubMenuContentOrderCreate.SendOrder: no products");
        return;
    }
    std::vector<DataPelkOrderCreate> lines;
    // The quantity is read from the row itself, as selectedProducts holds only the code and the
    // reference.
    for (auto& [code, row] : selectedProducts)
        if (StockItem* item = row.Get())
            lines.push_back({code, selectedOutlet->id_kode_outlet, item->GetQuantity()});
    Outbox* outbox = Outbox::Instance();
    if (!outbox) {
        // Takes the same path as a real outcome, so the user gets the usual message and the form
        // stays open.
        OrderSettled(OutboxSettled{OutboxSettled::Outcome::NotStored, Outbox::kNotStoredText, ""});
        return;
    }
    OutboxEntry entry;
    entry.kind = OutboxKind::Order;
    entry.operation = "order/send_pesanan";
    entry.fields = Server::SalesOrderForm(selectedOutlet->id_outlet, lines).fields();
    // Counts product lines, not pieces: 2 of one product and 3 of another at "Toko A" give "Toko A
    // - 2 produk".
    entry.summary = selectedOutlet->nama_outlet + " - " + std::to_string(lines.size()) + " produk";
    // Raised before Queue, because a callback that ran inside that call would lower the flag and a
    // later assignment would then lock the button for good.
    sending = true;
    UpdateUI();
    engine::Ref<PopupSubMenuContentOrderCreate> self(this);
    outbox->Queue(std::move(entry), [self](const OutboxSettled& settled) {
        if (self) self->OrderSettled(settled);
    });
}

void PopupSubMenuContentOrderCreate::OrderSettled(const OutboxSettled& settled) {
    // Lowered first for every outcome, so that a form that stays open can be sent again.
    sending = false;
    UpdateUI();
    using Outcome = OutboxSettled::Outcome;
    auto closeForm = [] {
        if (PopupSubMenuManager* sheet = PopupSubMenuManager::Instance()) sheet->Hide();
    };
    std::string message = settled.message;
    // The default for the outcomes that leave the form open: it has no closeForm action, unlike
    // the buttons set for Delivered and Queued below.
    quil::ui::PopupButton button{"Tutup", nullptr, Tools::PaletteMaroon, quil::ui::kPopupWhite};
    switch (settled.outcome) {
        case Outcome::Delivered:
            button = {"Selesai", closeForm, Tools::PaletteMaroon, quil::ui::kPopupWhite};
            break;
        case Outcome::Queued:
            // The order lives on in the outbox, which sends it when it can: the form has done its part.
            engine::Log::Warning("CreateSalesOrder: kept in the outbox: " + settled.message);
            message = "Pesanan disimpan dan akan dikirim saat koneksi kembali";
            button = {"Selesai", closeForm, Tools::PaletteMaroon, quil::ui::kPopupWhite};
            break;
        case Outcome::Refused:
            // The form stays filled for the user to fix and send again.
            engine::Log::Warning("CreateSalesOrder: the back-end refused the order");
            break;
        case Outcome::NotStored:
            engine::Log::Error("CreateSalesOrder: the order could not be stored");
            break;
    }
    PopupWindow("", message, std::vector<quil::ui::PopupButton>{button}, false, true);
}

// An outlet or a single product is enough to count as input; a payment method alone is not.
bool PopupSubMenuContentOrderCreate::HoldsInput() const {
    return selectedOutlet.has_value() || !selectedProducts.empty();
}

}  // namespace korvane::main
