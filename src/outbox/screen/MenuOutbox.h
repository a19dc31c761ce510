#pragma once
// The outbox screen: the signed-in user's writes that the back-end does not have yet, oldest first, each
// with what it is, where it stands, the last failure and when it was made. Each can be sent at once or,
// after a confirmation, discarded. The list follows every change of the outbox while the screen is open.

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "outbox/OutboxEntry.h"
#include "shell/MenuBehaviour.h"

namespace korvane::main {

class Outbox;

class MenuOutbox : public MenuBehaviour {
    ENGINE_COMPONENT(MenuOutbox)
public:
    static constexpr const char* kContentPath = "Container/Viewport/Content";
    static constexpr const char* kEmptyPath = "Empty";
    static constexpr const char* kRowTemplate = "Prefabs/ListItem/ListItemOutbox";
    static constexpr const char* kTitle = "Menunggu Dikirim";
    static constexpr const char* kEmptyText = "Tidak ada data yang menunggu dikirim";
    static constexpr const char* kSendLabel = "Kirim sekarang";
    static constexpr const char* kDiscardLabel = "Hapus";
    static constexpr const char* kDiscardQuestion = "Hapus data ini? Data yang dihapus tidak akan dikirim.";

    // One entry: "Kind", "Summary", "State", "Error", "Time", "Buttons/SendBtn", "Buttons/DiscardBtn";
    // preset, else loaded.
    engine::Ref<engine::GameObject> listItemPrefab;
    engine::Ref<engine::GameObject> parentList;
    // Shown instead of the list while nothing waits.
    engine::Ref<engine::GameObject> emptyNotice;

    // Opens this screen with its title, keeping the current one for the back key.
    static void Open();

    static std::string KindText(OutboxKind kind);
    static std::string StateText(OutboxState state);
    // For a list's status column: to the user an entry being checked still waits to be sent.
    static std::string ShortStateText(OutboxState state);
    // "Dibuat 3 Jan 2027 14:05" in the device's time zone.
    static std::string CreatedText(int64_t unixSeconds);

    // Rebuilds the rows from the outbox.
    void Refresh();
    // Asks before discarding entry `id`; only "Hapus" discards it.
    void ConfirmDiscard(int64_t id);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AddRow(const OutboxEntry& entry);

    engine::Ref<Outbox> outbox_;
    engine::Event<>::ListenerId changedListener_ = 0;
};

}  // namespace korvane::main
