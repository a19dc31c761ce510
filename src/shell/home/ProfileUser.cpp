/*
 * Builds the profile list from the account: Awake settles the row template and the parent, then
 * Start makes five rows through CreateItem and lays them out.
 */
#include "shell/home/ProfileUser.h"

#include "account/Account.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

namespace korvane::main {

void ProfileUser::Awake() {
    CustomBehaviour::Awake();
    if (!profileItemPrefab) profileItemPrefab = LoadRes(kItemTemplate);
    // Without a preset parent the rows go directly under this object.
    if (!parentList) parentList = &gameObject();
}

void ProfileUser::Start() {
    CreateItem("Id Pengguna", Account::Username());
    CreateItem("Nama", Account::NamaWarga());
    CreateItem("Alamat", Account::Alamat());
    CreateItem("No. Handphone", Account::NoTelp());
    CreateItem("Role", Account::Jabatan());
    // Runs after the last row is added, so the layout covers them all.
    FixVerticalLayout(parentList.Get(), true, 0.0005f);
}

engine::GameObject* ProfileUser::CreateItem(const std::string& key, const std::string& value) {
    if (!profileItemPrefab) {
        engine::Log::Warning("Profile row '" + key + "' not made: no row template");
        return nullptr;
    }
    engine::GameObject* row = CreateObject(*profileItemPrefab, parentList.Get());
    if (!row) return nullptr;
    row->SetName(key);
    // A row lacking either child text is still kept and returned, with that text left as the
    // template has it.
    if (auto* text = FindObject<engine::ui::Text>("Key", row)) text->SetText(key);
    if (auto* text = FindObject<engine::ui::Text>("Value", row)) text->SetText(value);
    return row;
}

}  // namespace korvane::main
