#include "sales/orders/MenuOrders.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/Server.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "outbox/Outbox.h"
#include "outbox/screen/MenuOutbox.h"
#include "sales/orders/EmptyNote.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "support/Tools.h"
#include "ui/ListRow.h"

namespace korvane::main {
void MenuOrders::Awake() {
    MenuBehaviour::Awake();
    if (!viewportRect) viewportRect = gameObject().Find(kViewportPath);
    if (!parentList) parentList = gameObject().Find(kContentPath);
    if (!listItemPrefab) listItemPrefab = LoadRes(kRowTemplate);
    if (!pendingItemPrefab) pendingItemPrefab = LoadRes(kPendingRowTemplate);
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
    if (Outbox* outbox = Outbox::Instance()) {
        outbox_ = outbox;
        engine::Ref<MenuOrders> self(this);
        outboxListener_ = outbox->onChanged.AddListener([self] {
            if (self) self->ShowPending();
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
    if (outbox_) outbox_->onChanged.RemoveListener(outboxListener_);
}

void MenuOrders::GetOrders() {
    ClearChildren(parentList.Get());
    answeredNone_ = false;
    ShowPending();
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
            answeredNone_ = answer.data.empty();
        }
    }
    UpdateEmptyNote();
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

void MenuOrders::ShowPending() {
    auto& engine = engine::Engine::Get();
    for (auto& row : pendingRows_)
        if (row) engine.Destroy(*row);
    pendingRows_.clear();
    if (outbox_)
        for (const OutboxEntry& entry : outbox_->Entries())
            if (entry.kind == OutboxKind::Order) AddPendingRow(entry, pendingRows_.size());
    UpdateEmptyNote();
    FixVerticalLayout(parentList.Get(), true, 0.0005f);
}

// The outlet's name is only in the entry's summary, which the order form wrote: it is shown as it is.
void MenuOrders::AddPendingRow(const OutboxEntry& entry, size_t position) {
    engine::GameObject* row = list_row::Create(*this, pendingItemPrefab.Get(), parentList.Get(),
                                               "Outbox" + std::to_string(entry.id));
    if (!row) return;
    // Before the rows being destroyed too, which only leave at the end of the frame.
    row->SetSiblingIndex(position);
    pendingRows_.emplace_back(row);
    list_row::SetText(*row, "PanelTitle/Name", entry.summary);
    // As the back-end's rows beside it show their time.
    list_row::SetText(*row, "PanelTitle/Time",
                      Tools::DateTimeText(static_cast<std::time_t>(entry.createdAt)));
    list_row::SetText(*row, "Status", MenuOutbox::ShortStateText(entry.state));
    list_row::OnTap(*row, [] { MenuOutbox::Open(); });
}

void MenuOrders::UpdateEmptyNote() {
    list_row::SetEmptyNote(gameObject(), answeredNone_ && pendingRows_.empty() ? kNoOrders : "");
}

void MenuOrders::OpenTracking(const DataPelkOrderDetail& order) {
    const std::string screen(ToString(SceneEnum::MenuOrdersTrack));
    DataMenu::Instance().AddDataCacheMenu(screen + ".title", order.nama_outlet);
    DataMenu::Instance().AddDataCacheMenu(screen + ".data", CustomExtension::ToJson(order));
    Scene::Next(SceneEnum::MenuOrdersTrack, true);
}

}  // namespace korvane::main
