/*
 * Shows the outbox entries as a list of rows and hands the user's choices back to the outbox.
 * Start subscribes to the outbox's change event, and a change rebuilds the whole list through
 * Refresh, so a button handler only asks the outbox to act and leaves the redrawing to that event.
 * Handlers hold the screen through engine::Ref and test it before use, since they may run after it
 * is gone. OnDestroy ends the subscription that Start made.
 */
#include "outbox/screen/MenuOutbox.h"

#include <ctime>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "outbox/Outbox.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "support/Tools.h"
#include "ui/ListRow.h"
#include "ui/PopupManager.h"

namespace korvane::main {
namespace {

// Does nothing when the path or its Button component is missing, so a row template without one of
// the buttons still gives a usable row.
void OnButton(engine::GameObject& row, const char* path, std::function<void()> action) {
    engine::GameObject* found = row.Find(path);
    auto* button = found ? found->GetComponent<engine::ui::Button>() : nullptr;
    if (button) button->onClick.AddListener(std::move(action));
}

}  // namespace

// The title is stored under the scene's name plus ".title" before the switch, so that it is
// already there when the new screen loads.
void MenuOutbox::Open() {
    const std::string screen(ToString(SceneEnum::MenuOutbox));
    DataMenu::Instance().AddDataCacheMenu(screen + ".title", kTitle);
    Scene::Next(SceneEnum::MenuOutbox, true);
}

std::string MenuOutbox::KindText(OutboxKind kind) {
    switch (kind) {
        case OutboxKind::Order:
            return "Pesanan";
        case OutboxKind::Outlet:
            return "Pendaftaran outlet";
        case OutboxKind::Track:
            return "Rekaman rute";
    }
    return "Data";
}

std::string MenuOutbox::StateText(OutboxState state) {
    switch (state) {
        case OutboxState::Pending:
            return "Menunggu dikirim";
        case OutboxState::Uncertain:
            return "Belum pasti terkirim, sedang dicek";
        case OutboxState::Refused:
            return "Ditolak server";
    }
    return "";
}

// Uncertain is swapped for Pending before the lookup, so both read "Menunggu dikirim"; Refused
// keeps its own text.
std::string MenuOutbox::ShortStateText(OutboxState state) {
    return StateText(state == OutboxState::Uncertain ? OutboxState::Pending : state);
}

std::string MenuOutbox::CreatedText(int64_t unixSeconds) {
    const std::optional<std::tm> parts = engine::Clock::LocalParts(static_cast<std::time_t>(unixSeconds));
    if (!parts) return "";
    const std::tm& local = *parts;
    // Both buffers have room for the terminating null: "2027-01-03" takes 11 of 16 bytes and
    // "14:05" takes 6 of 8.
    char date[16];
    char time[8];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    std::strftime(time, sizeof time, "%H:%M", &local);
    return "Dibuat " + Tools::FormatDate(date, DateFormat::DD_MMM_YYYY) + " " + time;
}

void MenuOutbox::Awake() {
    MenuBehaviour::Awake();
    // References set beforehand are kept; only unset ones are looked up or loaded.
    if (!parentList) parentList = gameObject().Find(kContentPath);
    if (!emptyNotice) emptyNotice = gameObject().Find(kEmptyPath);
    if (!listItemPrefab) listItemPrefab = LoadRes(kRowTemplate);
}

void MenuOutbox::Start() {
    MenuBehaviour::Start();
    // Without an outbox, outbox_ stays unset, Refresh shows the empty notice and OnDestroy has no
    // listener to remove.
    if (Outbox* outbox = Outbox::Instance()) {
        outbox_ = outbox;
        engine::Ref<MenuOutbox> self(this);
        changedListener_ = outbox->onChanged.AddListener([self] {
            if (self) self->Refresh();
        });
    }
    // The listener reports later changes only, so the first fill happens here.
    Refresh();
}

void MenuOutbox::Update() {
    if (engine::Engine::Get().input().GetBackKeyDown()) OnBackButtonPressed();
}

void MenuOutbox::OnDestroy() {
    StopAllRoutines();
    if (outbox_) outbox_->onChanged.RemoveListener(changedListener_);
}

void MenuOutbox::Refresh() {
    // AddRow only appends, so the old rows must go first or entries would show twice.
    ClearChildren(parentList.Get());
    std::vector<OutboxEntry> entries;
    if (outbox_) entries = outbox_->Entries();
    for (const OutboxEntry& entry : entries) AddRow(entry);
    if (emptyNotice) emptyNotice->SetActive(entries.empty());
    FixVerticalLayout(parentList.Get(), true, 0.0005f);
}

void MenuOutbox::AddRow(const OutboxEntry& entry) {
    engine::GameObject* row =
        list_row::Create(*this, listItemPrefab.Get(), parentList.Get(), "Entry" + std::to_string(entry.id));
    if (!row) return;
    list_row::SetText(*row, "Kind", KindText(entry.kind));
    list_row::SetText(*row, "Summary", entry.summary);
    list_row::SetText(*row, "State", StateText(entry.state));
    list_row::SetText(*row, "Error", entry.lastError);
    if (engine::GameObject* error = row->Find("Error")) error->SetActive(!entry.lastError.empty());
    list_row::SetText(*row, "Time", CreatedText(entry.createdAt));

    // The handlers copy the id, because `entry` refers into the vector local to Refresh, which is
    // gone by the time a button is pressed.
    const int64_t id = entry.id;
    engine::Ref<MenuOutbox> self(this);
    OnButton(*row, "Buttons/SendBtn", [self, id] {
        if (self && self->outbox_) self->outbox_->SendNow(id);
    });
    OnButton(*row, "Buttons/DiscardBtn", [self, id] {
        if (self) self->ConfirmDiscard(id);
    });
}

void MenuOutbox::ConfirmDiscard(int64_t id) {
    engine::Ref<MenuOutbox> self(this);
    engine::Ref<quil::ui::PopupManager> popup(FindPopupManager());
    std::vector<quil::ui::PopupButton> buttons{
        {kDiscardLabel,
         [self, id] {
             if (self && self->outbox_) self->outbox_->Discard(id);
         },
         Tools::PaletteRed, quil::ui::kPopupWhite},
        {"Batal",
         [popup] {
             if (popup) popup->Hide();
         },
         quil::ui::kPopupWhite, quil::ui::kPopupGrey},
    };
    PopupWindow("", kDiscardQuestion, buttons, false, false);
}

}  // namespace korvane::main
