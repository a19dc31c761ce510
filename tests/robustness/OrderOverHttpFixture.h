#pragma once
// The order form on every real template, sending over the app's real HTTP path (libcurl, the request runner,
// the API catalogue) to a FaultServer that plays the back-end. The form opens with an outlet and two products
// already chosen (as the pickers leave them in the screen's cache), so sending the order is the only request
// that matters. Frames yield a little real time, so the server's bytes arrive while the app's clock runs.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "account/Account.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystems.h"
#include "net/CustomExtension.h"
#include "net/Server.h"
#include "net/UWRHandler.h"
#include "outbox/Outbox.h"
#include "platform/http/CurlHttp.h"
#include "robustness/FaultServer.h"
#include "sales/ordercreate/PopupSubMenuContentOrderCreate.h"
#include "sales/records/DepotRecords.h"
#include "sales/records/OutletRecords.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "shell/SceneStack.h"
#include "support/PopupDriver.h"
#include "support/StoreFixture.h"
#include "templates/Registry.h"
#include "ui/CanvasLoading.h"

namespace robustness_test {

using namespace korvane::main;

inline constexpr const char* kOrderPath = "/api/order/send_pesanan";
inline constexpr const char* kOrderSent = R"({"status":"success","message":"Pesanan berhasil dibuat"})";

class OrderOverHttpFixture : public account_test::StoreFixture {
protected:
    static void SetUpTestSuite() { templates::RegisterAll(); }

    void SetUp() override {
        StoreFixture::SetUp();
        engine::ui::InstallUi(*engine);
        engine->AddSystem<platform::CurlHttp>();
        quil::scene::SceneStack::Clear();
        Account::SetType(AccountType::Sales);
        Account::SetUsername("sales1");
        auto& services = engine::GameObject::Create("Services");
        services.AddComponent<UWRHandler>();
        services.AddComponent<Outbox>();
        engine->DontDestroyOnLoad(services);
    }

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
    quil::ui::CanvasLoading* Loading() { return engine->FindObjectOfType<quil::ui::CanvasLoading>(true); }
    // Shown and not on its way out.
    bool LoadingUp() {
        quil::ui::CanvasLoading* loading = Loading();
        return loading &&
               (loading->isShow || (loading->panel && loading->panel->transform().localScale().y > 0));
    }

    void Frames(int n = 1, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            engine->Tick(seconds, input);
            input = {};
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Ticks frames of `step` until `done` holds, at most `seconds` of app time; whether it held.
    bool FramesUntil(const std::function<bool()>& done, double seconds, double step = 1.0 / 60) {
        for (double t = 0; t < seconds; t += step) {
            if (done()) return true;
            Frames(1, step);
        }
        return done();
    }
    void PressBack() {
        input.keysPressed.push_back(engine::Key::Back);
        Frames(2);
    }

    engine::FrameInput input;
};

}  // namespace robustness_test
