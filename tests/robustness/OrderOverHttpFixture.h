#pragma once
// The order form on the app over its real HTTP path, sending to a FaultServer that plays the back-end (or to
// the real one). The form opens with an outlet and two products already chosen (as the pickers leave them in
// the screen's cache), so sending the order is the only request that matters.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "net/Server.h"
#include "net/json/CustomExtension.h"
#include "robustness/AppOverHttpFixture.h"
#include "robustness/FaultServer.h"
#include "sales/ordercreate/PopupSubMenuContentOrderCreate.h"
#include "sales/records/DepotRecords.h"
#include "sales/records/OutletRecords.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "support/PopupDriver.h"

namespace robustness_test {

inline constexpr const char* kOrderPath = "/api/order/send_pesanan";
inline constexpr const char* kOrderSent = R"({"status":"success","message":"Pesanan berhasil dibuat"})";

class OrderOverHttpFixture : public AppOverHttpFixture {
protected:
    // Every other request of the screens gets an empty success list.
    static FaultServer::Plan OrderPlan(std::function<FaultReply()> order) {
        return [order](const ReceivedRequest& request) {
            if (request.target == kOrderPath) return order();
            return FaultReply::Json(R"({"status":"success","message":"","data":[]})");
        };
    }
    static void UseBackEnd(const FaultServer& server) {
        Server::Configure({server.baseUrl(), "sales-app:s3cr3t"});
    }

    // The form as the pickers leave it: one outlet, two products, the second at quantity 3. The default ids
    // are none of the reference back-end's.
    void OpenFilledForm(const std::string& outletId = "OUT-7", const std::string& category = "K7",
                        const std::vector<std::string>& codes = {"PRD001", "PRD002"}) {
        DataPelkOutlet outlet;
        outlet.id_outlet = outletId;
        outlet.id_kode_outlet = category;
        outlet.kode_outlet = "MT";
        outlet.nama_outlet = "Toko Maju";
        DataMenu::Instance().AddDataCacheMenu("MenuOrdersCreate.selectedOutlet",
                                              CustomExtension::ToJson(outlet));
        // The pickers keep their choice under the screen's name.
        ListDataPelkProducts picked;
        for (const std::string& code : codes) {
            DataPelkDepoProduct product;
            product.kode_product = code;
            product.nama_product = "Produk " + code;
            product.harga = 12500;
            product.stock = 40;
            picked.products.push_back(product);
        }
        DataMenu::Instance().AddDataCacheMenu("MenuOrdersCreate.selectedProducts",
                                              CustomExtension::ToJson(picked));
        quil::scene::SceneStack::SetLatest("MenuOrders");
        Scene::Next(SceneEnum::MenuOrdersCreate, false);
        ASSERT_TRUE(FramesUntil(
            [&] { return Form() != nullptr && Form()->selectedProducts.size() == codes.size(); }, 5));
        Frames(30);
        Form()->selectedProducts[1].second->Increase();
        Form()->selectedProducts[1].second->Increase();
    }

    // What the user entered, as "outlet|code:qty|code:qty".
    std::string Entered() {
        PopupSubMenuContentOrderCreate* form = Form();
        if (!form) return "<no form>";
        std::string text = form->selectedOutlet ? form->selectedOutlet->id_outlet : "<no outlet>";
        for (auto& [code, row] : form->selectedProducts)
            text += "|" + code + ":" + (row ? std::to_string(row->GetQuantity()) : "<gone>");
        return text;
    }

    void Send() {
        ASSERT_NE(Form(), nullptr);
        ASSERT_TRUE(Form()->sendBtn && Form()->sendBtn->interactable());
        Form()->sendBtn->Click();
    }

    // The form, also while a panel over it hides it.
    PopupSubMenuContentOrderCreate* Form() {
        return engine->FindObjectOfType<PopupSubMenuContentOrderCreate>(true);
    }
};

}  // namespace robustness_test
