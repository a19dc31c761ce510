/*
 * Rows come from an asynchronous answer: GetOrders clears the list and sends a numbered request,
 * ShowOrders parses the reply, and AddRow copies the template for each order. Start sends the
 * first request and subscribes to the sheet's hide event, which repeats the same path. Awake has
 * to resolve the list and the template first, because a row is skipped without them. A tap passes
 * the order on through DataMenu, under keys that begin with the tracking scene's name.
 */
#include "sales/orders/MenuOrders.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/CustomExtension.h"
#include "net/Envelopes.h"
#include "net/Server.h"
#include "sales/orders/ListRow.h"
#include "sales/panels/PopupSubMenuManager.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "support/Tools.h"

namespace korvane::main {
void MenuOrders::Awake() {
    MenuBehaviour::Awake();
    if (!viewportRect) viewportRect = gameObject().Find(kViewportPath);
    if (!parentList) parentList = gameObject().Find(kContentPath);
    if (!listItemPrefab) listItemPrefab = LoadRes(kRowTemplate);
}

void MenuOrders::Start() {
    MenuBehaviour::Start();
    if (PopupSubMenuManager* sheet = PopupSubMenuManager::Instance()) {
        sheet_ = sheet;
        engine::Ref<MenuOrders> self(this);
        hideListener_ = sheet->onSubMenuHide.AddListener(*this, [self] {
            if (self) self->GetOrders();
        });
    }
    GetOrders();
}

void MenuOrders::Update() {
    if (engine::Engine::Get().input().GetBackKeyDown()) OnBackButtonPressed();
}

void MenuOrders::OnDestroy() {
    StopAllRoutines();
    if (sheet_) sheet_->onSubMenuHide.RemoveListener(hideListener_);
}

void MenuOrders::GetOrders() {
    ClearChildren(parentList.Get());
    // Taking a new number makes earlier answers stale: with requests 1 and 2 pending, answer 1
    // finds requestSerial_ at 2 and is dropped.
    unsigned serial = ++requestSerial_;
    engine::Ref<MenuOrders> self(this);
    Server::GetSalesOrders(
        [self, serial](bool success, const std::string& text) {
            if (self && serial == self->requestSerial_) self->ShowOrders(success, text);
        },
        &gameObject());
}

void MenuOrders::ShowOrders(bool success, const std::string& text) {
    if (!success) {
        engine::Log::Debug(text);
    } else {
        auto answer = CustomExtension::FromJson<ResponseDataArray<DataPelkOrderDetail>>(text);
        if (!answer.IsSuccess()) {
            engine::Log::Debug(answer.message);
        } else {
            for (const DataPelkOrderDetail& order : answer.data) AddRow(order);
        }
    }
    // Runs after a failure too, since GetOrders has already emptied the list.
    FixVerticalLayout(parentList.Get(), true, 0.0005f);
}

void MenuOrders::AddRow(const DataPelkOrderDetail& order) {
    engine::GameObject* row = list_row::Create(*this, listItemPrefab.Get(), parentList.Get(), order.id_order);
    if (!row) return;
    list_row::SetText(*row, "PanelTitle/Name", order.nama_outlet);
    list_row::SetText(*row, "PanelTitle/Time", order.created_at);
    list_row::SetText(*row, "Status", Tools::ToMoney(order.Total(), true, true));
    // The action keeps its own copy of the order, because the parsed answer is gone by the time of
    // a tap.
    list_row::OnTap(*row, [order] { OpenTracking(order); });
}

void MenuOrders::OpenTracking(const DataPelkOrderDetail& order) {
    const std::string screen(ToString(SceneEnum::MenuOrdersTrack));
    DataMenu::Instance().AddDataCacheMenu(screen + ".title", order.nama_outlet);
    DataMenu::Instance().AddDataCacheMenu(screen + ".data", CustomExtension::ToJson(order));
    Scene::Next(SceneEnum::MenuOrdersTrack, true);
}

}  // namespace korvane::main
