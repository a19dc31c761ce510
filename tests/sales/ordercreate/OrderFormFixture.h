/*
 * Drives the order form without a network: requests land in FakeHttp, and a test decides when and
 * how each one is answered. A test usually fills the data cache if the form should start with a
 * selection, calls Open(), taps, and then passes a body built by OutletsAnswer() or
 * ProductsAnswer() to Answer(). Time moves only when frames are ticked, so the helpers that open,
 * tap or answer also run the frames the screen needs to react. The cache and the request list are
 * the state shared between the test and the screen.
 */
#pragma once
// The order creation screen of the signed-in app with a scripted back-end (FakeHttp), opened from the orders
// list (which is where closing the sheet returns). Answers are built from records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystems.h"
#include "fixtures/FakeHttp.h"
#include "fixtures/PopupDriver.h"
#include "fixtures/SignedInAppFixture.h"
#include "fixtures/StoreFixture.h"
#include "net/Server.h"
#include "net/UWRHandler.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "outbox/Outbox.h"
#include "sales/ordercreate/PopupSubMenuContentOrderCreate.h"
#include "sales/records/DepotRecords.h"
#include "sales/records/OutletRecords.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "shell/SceneStack.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "templates/Registry.h"

namespace ordercreate_test {

using namespace korvane::main;

// Two outlets made here differ only in id, name and phone. The address parts are in mixed case, so
// a text built from them reveals whether the screen changes the case.
inline DataPelkOutlet Outlet(std::string id, std::string name, std::string phone) {
    DataPelkOutlet outlet;
    outlet.id_outlet = std::move(id);
    outlet.id_kode_outlet = "K7";
    outlet.kode_outlet = "MT";
    outlet.nama_outlet = std::move(name);
    outlet.no_telp = std::move(phone);
    outlet.nama_jalan = "Jl. Merdeka 1";
    outlet.kelurahan = "sukamaju";
    outlet.kecamatan = "CIBEUNYING kaler";
    outlet.kota = "kota bandung";
    outlet.provinsi = "jawa barat";
    return outlet;
}

// Products share the price of 12500 unless one is given, so a test about totals can work with the
// quantities alone: three pieces make 37500.
inline DataPelkDepoProduct Product(std::string code, std::string name, int32_t stock, int64_t price = 12500) {
    DataPelkDepoProduct product;
    product.kode_product = std::move(code);
    product.nama_product = std::move(name);
    product.harga = price;
    product.stock = stock;
    return product;
}

inline std::string OutletsAnswer(std::vector<DataPelkOutlet> outlets) {
    ResponseDataArray<DataPelkOutlet> answer;
    answer.status = "success";
    answer.data = std::move(outlets);
    return CustomExtension::ToJson(answer);
}

inline std::string ProductsAnswer(std::vector<DataPelkDepoProduct> products) {
    ResponseData<DataPelkDepoAndProducts> answer;
    // The status is capitalised here and lower case in OutletsAnswer(). Only the product list is
    // filled, the other fields of the record keep their defaults.
    answer.status = "Success";
    answer.data.product = std::move(products);
    return CustomExtension::ToJson(answer);
}

class OrderFormFixture : public testing_support::SignedInAppFixture<testing_support::FakeHttp> {
protected:
    static constexpr const char* kBase = "https://api.example.com";
    static constexpr const char* kScreen = "MenuOrdersCreate";

    void SetUp() override {
        SignedInAppFixture::SetUp();
        // Api() builds its addresses from the same kBase. If the two differed, SentTo() would find
        // none of the screen's requests.
        Server::Configure({kBase, "user:secret"});
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Tick(1.0 / 60);
    }
    // Half a second of app time at 60 frames a second, for animations and deferred work to finish.
    void Settle() { Frames(30); }
    void CacheOutlet(const DataPelkOutlet& outlet) {
        Cache(".selectedOutlet", CustomExtension::ToJson(outlet));
    }
    void CachePicked(const std::vector<DataPelkDepoProduct>& products) {
        // The list is wrapped in a record, so the cached text is a JSON object and not a bare
        // array.
        Cache(".selectedProducts", CustomExtension::ToJson(ListDataPelkProducts{products}));
    }
    void Cache(const std::string& suffix, const std::string& value) {
        // Keys are the screen's name plus the suffix, for example MenuOrdersCreate.selectedOutlet.
        // The suffix brings its own dot.
        DataMenu::Instance().AddDataCacheMenu(kScreen + suffix, value);
    }
    std::string Cached(const std::string& suffix) {
        return DataMenu::Instance().GetDataCacheMenu(kScreen + suffix);
    }
    // As the orders list does: its button opens this screen and remembers the list.
    void Open() {
        quil::scene::SceneStack::SetLatest("MenuOrders");
        Scene::Next(SceneEnum::MenuOrdersCreate, false);
        Frames(3);
        Settle();
        // A failed assertion leaves only this method. The calling test goes on unless it checks
        // for the failure itself.
        ASSERT_NE(Form(), nullptr);
    }

    // Also while a panel over it hides it.
    PopupSubMenuContentOrderCreate* Form() {
        return engine->FindObjectOfType<PopupSubMenuContentOrderCreate>(true);
    }
    PopupSubMenuContentListProducts* Picker() {
        return engine->FindObjectOfType<PopupSubMenuContentListProducts>();
    }
    // Needs an existing manager, so call it after Open().
    PopupSubMenuManager& Sheet() { return *PopupSubMenuManager::Existing(); }
    // A wrong path is recorded as a failure and the starting object is returned, so the test
    // carries on with a valid reference. Later failures in the same test may just follow from
    // that.
    engine::GameObject& At(engine::Component& from, const std::string& path) {
        engine::GameObject* found = from.gameObject().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? *found : from.gameObject();
    }
    // An empty path means the object itself. If the object or its text component is missing, the
    // result names the path, so a comparison fails with a hint.
    static std::string TextOf(engine::GameObject& object, const std::string& path = "") {
        engine::GameObject* found = path.empty() ? &object : object.Find(path);
        auto* text = found ? found->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : "<no text at " + path + ">";
    }
    // An object without a button also gives false. A test that expects false therefore does not
    // prove that the button is there.
    static bool Interactable(engine::GameObject& object) {
        auto* button = object.GetComponent<engine::ui::Button>();
        return button && button->interactable();
    }
    void Tap(engine::GameObject& object) {
        auto* button = object.GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << object.Path();
        button->Click();
        Frames(2);
    }

    std::string Api(const std::string& operation) const { return std::string(kBase) + "/api/" + operation; }
    // The results are positions in http->sent, in sending order, which Latest() and Answer() rely
    // on when they take the last one.
    std::vector<size_t> SentTo(const std::string& operation) const { return http->SentTo(Api(operation)); }
    // Without a matching request the failure is recorded and the very first request is returned in
    // its place. If nothing was sent at all, at() throws, which ends the test.
    const testing_support::FakeHttp::Sent& Latest(const std::string& operation) {
        auto sent = SentTo(operation);
        EXPECT_FALSE(sent.empty()) << "no request to " << operation;
        return http->sent.at(sent.empty() ? 0 : sent.back());
    }
    void Answer(const std::string& operation, const std::string& body) {
        auto sent = SentTo(operation);
        ASSERT_FALSE(sent.empty()) << "no request to " << operation;
        // Answers the latest request to the operation. An earlier one that is still open stays
        // unanswered. The frames afterwards let the screen process the body before the test looks
        // at it.
        http->Answer(sent.back(), 200, body);
        Frames(3);
        Settle();
    }

    // The product rows on the form, in order.
    std::vector<StockItem*> FormRows() {
        // Destroyed rows remain among the children until the engine removes them, so they are
        // skipped here. Otherwise a row just taken off the form would still be counted. Children
        // without a StockItem are left out as well.
        std::vector<StockItem*> rows;
        for (auto& child : At(*Form(), "Viewport/Content/Items").children())
            if (!child->IsDestroyPending())
                if (auto* item = child->GetComponent<StockItem>()) rows.push_back(item);
        return rows;
    }
};

}  // namespace ordercreate_test
