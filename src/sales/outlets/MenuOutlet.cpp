/*
 * Lists the outlets the server returns and opens an outlet's photo when its row is tapped. Awake
 * resolves the list container and the row template, and Start then requests the list. The answer
 * comes back through a callback to ShowOutlets, which adds the rows and refreshes the layout.
 */
#include "sales/outlets/MenuOutlet.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/Server.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "sales/orders/EmptyNote.h"
#include "support/DateFormat.h"
#include "support/Tools.h"
#include "support/photo/ShowImageManager.h"
#include "ui/ListRow.h"

namespace korvane::main {
namespace {

// A date the formatter cannot read is shown as it came, rather than losing the row.
std::string RegistrationDate(const std::string& createdAt) {
    try {
        return Tools::FormatDate(createdAt, DateFormat::DD_MMM_YYYY);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("MenuOutlet: registration date: ") + e.what());
        return createdAt;
    }
}

}  // namespace

// Joins the two parts with a slash only when neither brings one: "a" and "b.jpg" give "a/b.jpg",
// and so do "a/" and "b.jpg". The empty checks come first because back() and front() must not be
// called on an empty view.
std::string MenuOutlet::PhotoPath(std::string_view folder, std::string_view file) {
    if (folder.empty()) return std::string(file);
    if (file.empty()) return std::string(folder);
    if (folder.back() == '/' || file.front() == '/') return std::string(folder) + std::string(file);
    return std::string(folder) + "/" + std::string(file);
}

std::string MenuOutlet::Address(const DataPelkOutlet& outlet) {
    return outlet.nama_jalan + ", " + outlet.kelurahan + ", " + outlet.kecamatan + ", " + outlet.kota + ", " +
           outlet.provinsi;
}

void MenuOutlet::Awake() {
    MenuBehaviour::Awake();
    // A container or template that is already set is kept; both are needed before Start, whose
    // request leads to AddRow.
    if (!parentList) parentList = gameObject().Find(kContentPath);
    if (!listItemPrefab) listItemPrefab = LoadRes(kRowTemplate);
}

void MenuOutlet::Start() {
    MenuBehaviour::Start();
    GetOutlet();
}

void MenuOutlet::Update() {
    if (engine::Engine::Get().input().GetBackKeyDown()) OnBackButtonPressed();
}

void MenuOutlet::GetOutlet() {
    // Rows and note of an earlier load are removed first, so a repeated call does not append to
    // the old list.
    ClearChildren(parentList.Get());
    list_row::SetEmptyNote(gameObject(), "");
    // The answer may come after this screen is gone, so the callback tests the reference before
    // using it.
    engine::Ref<MenuOutlet> self(this);
    Server::GetOutlets(
        [self](bool success, const std::string& text) {
            if (self) self->ShowOutlets(success, text);
        },
        &gameObject());
}

void MenuOutlet::ShowOutlets(bool success, const std::string& text) {
    if (success) {
        auto answer = CustomExtension::FromJson<ResponseDataArray<DataPelkOutlet>>(text);
        if (!answer.IsSuccess()) {
            engine::Log::Debug(answer.message);
        } else {
            for (const DataPelkOutlet& outlet : answer.data) AddRow(outlet);
            // The note is set only for a successful answer without outlets, so a failed request is
            // not presented as an empty list.
            if (answer.data.empty()) list_row::SetEmptyNote(gameObject(), kNoOutlets);
        }
    }
    // Runs after the rows are in place, and also when none were added.
    FixVerticalLayout(parentList.Get(), true, 0.0005f);
}

void MenuOutlet::AddRow(const DataPelkOutlet& outlet) {
    engine::GameObject* row =
        list_row::Create(*this, listItemPrefab.Get(), parentList.Get(), outlet.id_outlet);
    // An outlet whose row could not be created is skipped, and the loop in ShowOutlets goes on
    // with the next.
    if (!row) return;
    list_row::SetText(*row, "PanelTitle/Name", outlet.nama_outlet);
    list_row::SetText(*row, "PanelTitle/Time", "Terdaftar pada " + RegistrationDate(outlet.created_at));
    list_row::SetText(*row, "Status", outlet.kode_outlet);
    // The outlet is captured by value because the answer that owns it is destroyed when
    // ShowOutlets returns, long before a tap.
    list_row::OnTap(*row, [outlet] { ShowPhoto(outlet); });
}

void MenuOutlet::ShowPhoto(const DataPelkOutlet& outlet) {
    ShowImageManager* viewer = ShowImageManager::Instance();
    if (!viewer) {
        engine::Log::Warning("MenuOutlet: no image viewer");
        return;
    }
    std::string photo = Server::GetValidUrl(PhotoPath(outlet.file_path_photo, outlet.file_name_photo));
    viewer->Show(outlet.nama_outlet, Address(outlet), photo, nullptr);
}

}  // namespace korvane::main
