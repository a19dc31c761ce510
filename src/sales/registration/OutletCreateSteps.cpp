// The registration form's region lists, photo and create steps.

#include <filesystem>
#include <memory>

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "net/Server.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "sales/products/UniqueKey.h"
#include "sales/registration/PopupSubMenuContentOutletCreate.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "support/Tools.h"
#include "support/download/FileLoader.h"
#include "support/photo/ImagePickerManager.h"
#include "support/photo/PhotoFileName.h"
#include "support/photo/ShowImageManager.h"
#include "ui/LowerCase.h"
#include "ui/SelectionManager.h"

namespace korvane::main {
namespace {

namespace eui = engine::ui;

// A region list that fails leaves what was entered: "Tutup" closes only its popup.
constexpr bool kKeepForm = true;

// The title heads the picker; the failure text is used both for a failed request and for a list
// that arrives empty.
struct LevelTexts {
    const char* title;
    const char* failure;
};

LevelTexts TextsOf(RegionLevel level) {
    switch (level) {
        case RegionLevel::Province:
            return {"Daftar Provinsi", "Gagal mendapatkan daftar provinsi"};
        case RegionLevel::City:
            return {"Daftar Kota/Kabupaten", "Gagal mendapatkan daftar kota/kabupaten"};
        case RegionLevel::Subdistrict:
            return {"Daftar Kecamatan", "Gagal mendapatkan daftar kecamatan"};
        case RegionLevel::Village:
            return {"Daftar Kelurahan", "Gagal mendapatkan daftar kelurahan"};
    }
    return {"", ""};
}

// Switches one named child of a button on or off. A null button or a missing child is skipped, and
// the label changes only when a text is passed.
void SetPart(eui::Button* button, const char* child, bool active, const std::string* text = nullptr) {
    if (!button) return;
    engine::GameObject* part = button->gameObject().Find(child);
    if (!part) return;
    part->SetActive(active);
    if (text)
        if (auto* label = part->GetComponent<eui::Text>()) label->SetText(*text);
}

std::string InputText(const engine::Ref<eui::InputField>& field) { return field ? field->text() : ""; }

}  // namespace

// The stored choice of a level, returned by reference so that PickRegion can fill it and
// ResetRegional can clear it. Village leaves the switch by break, which gives the function a valid
// reference to return on every path.
std::optional<BasicDatabase>& PopupSubMenuContentOutletCreate::Choice(RegionLevel level) {
    switch (level) {
        case RegionLevel::Province:
            return selectedProvince;
        case RegionLevel::City:
            return selectedCity;
        case RegionLevel::Subdistrict:
            return selectedSubdistrict;
        case RegionLevel::Village:
            break;
    }
    return selectedVillage;
}

// A null result means the level has no parent; a pointer to an empty optional means the parent has
// not been chosen yet. OnSelectRegion depends on that difference.
const std::optional<BasicDatabase>* PopupSubMenuContentOutletCreate::Parent(RegionLevel level) const {
    switch (level) {
        case RegionLevel::Province:
            return nullptr;
        case RegionLevel::City:
            return &selectedProvince;
        case RegionLevel::Subdistrict:
            return &selectedCity;
        case RegionLevel::Village:
            return &selectedSubdistrict;
    }
    return nullptr;
}

eui::Button* PopupSubMenuContentOutletCreate::RegionButton(RegionLevel level) const {
    switch (level) {
        case RegionLevel::Province:
            return selectProvinceBtn.Get();
        case RegionLevel::City:
            return selectCityBtn.Get();
        case RegionLevel::Subdistrict:
            return selectSubdistrictBtn.Get();
        case RegionLevel::Village:
            return selectVillageBtn.Get();
    }
    return nullptr;
}

// Shows the list of a level, from the kept lists when they have it and from the service otherwise.
// The parent's id selects the list, and both ways end in ShowRegions.
void PopupSubMenuContentOutletCreate::OnSelectRegion(RegionLevel level) {
    const std::optional<BasicDatabase>* parent = Parent(level);
    // A tap on the city button before a province is chosen stops here, without a request or a
    // popup.
    if (parent && !parent->has_value()) return;
    std::string parentId = parent ? (*parent)->id : "";
    if (goapiScrapper)
        if (auto listed = goapiScrapper->Listed(level, parentId)) return ShowRegions(level, *listed);
    // The answer comes back through a callback, so it holds a reference that is tested before use,
    // not a bare this. Level and parentId are captured by value, which ties the answer to the list
    // that was asked for even if the choice above it has changed since.
    engine::Ref<PopupSubMenuContentOutletCreate> self(this);
    RequestRegions(
        level, parentId,
        [self, level, parentId](bool success, const std::string& text) {
            if (self) self->OnRegionAnswer(level, parentId, success, text);
        },
        &gameObject());
}

// Turns the service's answer into a picker. A failed request, an envelope that reports no success
// and an empty list each end in a retry popup; only a list with entries goes on to be stored and
// shown. A retry goes through OnSelectRegion again, so it reads the parent chosen at that moment.
void PopupSubMenuContentOutletCreate::OnRegionAnswer(RegionLevel level, const std::string& parentId,
                                                     bool success, const std::string& text) {
    engine::Ref<PopupSubMenuContentOutletCreate> self(this);
    auto retry = [self, level] {
        if (self) self->OnSelectRegion(level);
    };
    if (!success) return ShowRetryPopup(TextsOf(level).failure, retry, kKeepForm);
    auto answer = CustomExtension::FromJson<ResponseDataArray<BasicDatabase>>(text);
    // Here the request itself went through, so the popup carries the message from the answer, not
    // the level's fixed text.
    if (!answer.IsSuccess()) return ShowRetryPopup(answer.message, retry, kKeepForm);
    if (answer.data.empty()) return ShowRetryPopup(TextsOf(level).failure, retry, kKeepForm);
    // Stored under the same level and parent id that Listed is asked with. Failed and empty
    // answers have returned by now, so they are not stored.
    if (goapiScrapper) goapiScrapper->Store(level, parentId, answer.data);
    ShowRegions(level, answer.data);
}

void PopupSubMenuContentOutletCreate::ShowRegions(RegionLevel level,
                                                  const std::vector<BasicDatabase>& entries) {
    engine::Ref<PopupSubMenuContentOutletCreate> self(this);
    auto options = CreateOptionsRegion(entries, [self, level](const BasicDatabase& entry) {
        if (self) self->PickRegion(level, entry);
    });
    if (auto* picker = quil::ui::SelectionManager::Instance())
        picker->Show(TextsOf(level).title, options, false, true);
}

// Builds one picker row per entry, in the order of the data. Each row's click passes its own entry
// to the callback.
quil::ui::SelectionOptions PopupSubMenuContentOutletCreate::CreateOptionsRegion(
    const std::vector<BasicDatabase>& data, const std::function<void(const BasicDatabase&)>& callback) {
    quil::ui::SelectionOptions options;
    for (const BasicDatabase& entry : data) {
        engine::GameObject* row = OptionRow(entry.name);
        // OptionRow returns null when the template is missing, and that would hold for the
        // remaining entries as well. The rows made so far are still returned.
        if (!row) break;
        if (auto* button = row->GetComponent<eui::Button>())
            button->onClick.AddListener([callback, entry] { callback(entry); });
        // The predicate reports keys that earlier rows have taken, so entries whose names differ
        // only in case still need separate keys.
        std::string key = UniqueKey(quil::ui::LowerCase(entry.name),
                                    [&](const std::string& k) { return options.Find(k) != nullptr; });
        // The row takes its name before the next line moves the key away.
        row->SetName(key);
        options.Add(std::move(key), row);
    }
    return options;
}

// Records a choice and shows it on the level's button. The levels below are cleared first, since
// their entries belonged to the earlier parent: choosing another city drops the subdistrict and
// village but keeps the province. The button then shows its "Value" child in place of "Icon" and
// "Text".
void PopupSubMenuContentOutletCreate::PickRegion(RegionLevel level, const BasicDatabase& entry) {
    ResetRegional(static_cast<int>(level));
    Choice(level) = entry;
    eui::Button* button = RegionButton(level);
    SetPart(button, "Value", true, &entry.name);
    SetPart(button, "Icon", false);
    SetPart(button, "Text", false);
}

// Clears the choices below the changed level and puts their buttons back to the unchosen look. It
// runs from village (3) down to just above changedLevel: 1 clears 3 and 2, and 3 clears nothing.
// The lower bound of 0 means the province is left alone whatever number is passed.
void PopupSubMenuContentOutletCreate::ResetRegional(int changedLevel) {
    for (int level = static_cast<int>(RegionLevel::Village); level > std::max(changedLevel, 0); --level) {
        auto region = static_cast<RegionLevel>(level);
        Choice(region).reset();
        eui::Button* button = RegionButton(region);
        SetPart(button, "Value", false);
        SetPart(button, "Text", true);
        SetPart(button, "Icon", true);
    }
}

void PopupSubMenuContentOutletCreate::OnSelectPhoto() {
    ImagePickerManager* picker = ImagePickerManager::Instance();
    if (!picker) return;
    engine::Ref<PopupSubMenuContentOutletCreate> self(this);
    // Read once and captured, so that the name given to the camera and the one FinalPhotoPath
    // makes later are built from the same ticks.
    const int64_t ticks = LocalTicks();
    std::string name = OutletPhotoName(ticks, InputText(outletNameIF), Account::Username());
    picker->PickFromCamera(
        [self, ticks](const std::string& path, const std::vector<uint8_t>& jpeg) {
            if (!self) return;
            std::error_code ec;
            bool exists = std::filesystem::is_regular_file(path, ec);
            // Path, bytes and ticks change together, and only when a regular file is at the path.
            // FinalPhotoPath needs the ticks that belong to the file it renames.
            if (exists) {
                self->selectedPhotoUrl = path;
                self->selectedPhoto = jpeg;
                self->photoTicks = ticks;
            }
            if (self->showPhotoBtn) self->showPhotoBtn->SetInteractable(exists);
            self->ShowThumbnail(exists);
        },
        name);
}

// The thumbnail follows the show button: the kept photo while it can be viewed, nothing otherwise.
void PopupSubMenuContentOutletCreate::ShowThumbnail(bool shown) {
    eui::Image* thumbnail = photoThumbnail.Get();
    if (!thumbnail) return;
    // The picture is loaded from the bytes in memory, so the thumbnail does not need the file. It
    // is set before the image is switched on.
    if (shown && selectedPhoto) FileLoader::LoadFromByteArray(*selectedPhoto, thumbnail);
    thumbnail->gameObject().SetActive(shown && selectedPhoto);
    // Runs after SetActive so that the layout is worked out with the thumbnail in its new state.
    FixVerticalLayout(gameObject().Find("Viewport/Content"), true, 0.0005f);
}

// The photo is mostly taken before the name is typed, so its name is made again from the name being sent;
// the outbox keeps the form as built, so a queued outlet's photo keeps this name too.
std::string PopupSubMenuContentOutletCreate::FinalPhotoPath(const std::string& outletName) {
    // Without ticks or a path there is nothing to rename; with no photo taken the result is an
    // empty path.
    if (!photoTicks || selectedPhotoUrl.empty()) return selectedPhotoUrl;
    namespace fs = std::filesystem;
    const fs::path current(selectedPhotoUrl);
    const fs::path wanted =
        current.parent_path() / (OutletPhotoName(*photoTicks, outletName, Account::Username()) + ".jpg");
    // The photo already has the wanted name, for example when a second attempt sends the same
    // outlet name, so no rename is tried.
    if (wanted == current) return selectedPhotoUrl;
    std::error_code ec;
    fs::rename(current, wanted, ec);
    if (ec) {
        // The bytes travel from memory: only the copy on the device keeps its first name.
        engine::Log::Warning(
            "PopupSubMenuContentOutletCreate: the photo keeps its first name on the device (" + ec.message() +
            ")");
        // The form carries the wanted name while selectedPhotoUrl keeps the old one. OnShowPhoto
        // therefore still opens the path from before, and the next attempt to create tries the
        // rename again.
        return wanted.string();
    }
    selectedPhotoUrl = wanted.string();
    return selectedPhotoUrl;
}

void PopupSubMenuContentOutletCreate::OnShowPhoto() {
    if (!selectedPhoto || selectedPhotoUrl.empty()) return;
    if (auto* viewer = ShowImageManager::Instance())
        viewer->Show(InputText(outletNameIF), "", selectedPhotoUrl, nullptr);
}

// The message for the first required part that is not filled in, or "" when the form can be sent.
// One gap is reported at a time, in the order of the tests. Photo and position are not among them,
// so an outlet can be sent without a photo.
std::string PopupSubMenuContentOutletCreate::FirstMissing() const {
    if (!selectedCategory) return "Kategori tidak boleh kosong";
    if (!selectedProvince) return "Provinsi tidak boleh kosong";
    if (!selectedCity) return "Kota/Kabupaten tidak boleh kosong";
    if (!selectedSubdistrict) return "Kecamatan tidak boleh kosong";
    if (!selectedVillage) return "Kelurahan tidak boleh kosong";
    if (InputText(addressIF).empty()) return "Jalan tidak boleh kosong";
    if (InputText(outletNameIF).empty()) return "Nama outlet tidak boleh kosong";
    if (InputText(phoneNumberIF).empty()) return "Nomor telpon tidak boleh kosong";
    return "";
}

// Checks the form, hands it to the outbox and waits until the outbox reports an outcome. The
// result reaches the user through OnCreateSettled, whether or not an outbox was there to take the
// entry.
engine::Routine PopupSubMenuContentOutletCreate::OnCreate() {
    // Disabled while the routine runs, so that a second tap does not queue the same outlet again.
    // Each way out of the routine has to enable it again.
    if (createBtn) createBtn->SetInteractable(false);
    if (std::string missing = FirstMissing(); !missing.empty()) {
        PopupWindow("", missing, std::nullopt, false, true);
        if (createBtn) createBtn->SetInteractable(true);
        co_return;
    }
    Server::OutletForm form;
    form.outletName = InputText(outletNameIF);
    form.phoneNumber = InputText(phoneNumberIF);
    // The choices are dereferenced without a test from here on; FirstMissing has returned early if
    // one was empty.
    form.idOutletCode = selectedCategory->id;
    form.province = selectedProvince->name;
    form.city = selectedCity->name;
    form.subdistrict = selectedSubdistrict->name;
    form.village = selectedVillage->name;
    form.address = InputText(addressIF);
    form.longitude = longitude;
    form.latitude = latitude;
    if (selectedPhoto) form.outletPhoto.assign(selectedPhoto->begin(), selectedPhoto->end());
    // Has to come before the fields are built from the form, because the entry carries the photo's
    // final name.
    form.outletPhotoUrl = FinalPhotoPath(form.outletName);
    Outbox* outbox = Outbox::Instance();
    if (!outbox) {
        // With no outbox, a made-up NotStored outcome takes the ordinary path, so the user gets
        // the same kind of popup as for other failures.
        OnCreateSettled(OutboxSettled{OutboxSettled::Outcome::NotStored, Outbox::kNotStoredText, ""});
        if (createBtn) createBtn->SetInteractable(true);
        co_return;
    }
    OutboxEntry entry;
    entry.kind = OutboxKind::Outlet;
    entry.operation = "outlet/add";
    entry.fields = Server::OutletFormFields(form).fields();
    entry.summary = form.outletName + " - " + form.phoneNumber;
    // The flag is shared between this routine and the outbox callback, so it stays valid for
    // whichever of them lasts longer.
    auto settled = std::make_shared<bool>(false);
    engine::Ref<PopupSubMenuContentOutletCreate> self(this);
    outbox->Queue(std::move(entry), [self, settled](const OutboxSettled& outcome) {
        *settled = true;
        // Only this call depends on the form. The flag above is set even when the form is gone, so
        // the wait does not hang on it.
        if (self) self->OnCreateSettled(outcome);
    });
    // Awaited as a named object: temporaries holding captures inside co_await are not safe with this
    // compiler.
    const bool* done = settled.get();
    // The condition reads the flag through a plain pointer. That holds because settled is a local
    // of this routine and keeps the flag alive across the wait.
    engine::WaitUntil answered([done] { return *done; });
    co_await answered;
    if (createBtn) createBtn->SetInteractable(true);
    co_await engine::NextFrame();
}

// Turns the outcome into one popup with one button. Delivered offers "Selesai", which stores the
// new outlet; Queued replaces message, label and action; every other outcome shows its own message
// with "Tutup", whose action does nothing further.
void PopupSubMenuContentOutletCreate::OnCreateSettled(const OutboxSettled& settled) {
    using Outcome = OutboxSettled::Outcome;
    const bool created = settled.outcome == Outcome::Delivered;
    std::string idOutlet;
    // Only a delivered outcome has its answer parsed, as that is where the new outlet's id comes
    // from. In the other cases the id stays empty and is not used.
    if (created)
        idOutlet = CustomExtension::FromJson<ResponseData<DataPelkOutlet>>(settled.answer).data.id_outlet;
    std::string message = settled.message;
    engine::Ref<PopupSubMenuContentOutletCreate> self(this);
    quil::ui::PopupButton button;
    button.buttonText = created ? "Selesai" : "Tutup";
    button.buttonColor = Tools::PaletteMaroon.ToColor();
    button.textColor = engine::Color{1, 1, 1, 1};
    // The outlet is stored when the button is pressed, not when the popup opens, so the id is
    // captured by value and the form is tested first.
    button.buttonAction = [self, created, idOutlet] {
        if (self && created) self->StoreCreatedOutlet(idOutlet);
    };
    if (settled.outcome == Outcome::Queued) {
        // NOTE: a queued outlet has no back-end id yet, so it cannot be the order's outlet: the form only
        // closes, and the outlet can be chosen from the list once the outbox has delivered it.
        engine::Log::Warning("PopupSubMenuContentOutletCreate: the outlet is kept in the outbox: " +
                             settled.message);
        message = "Outlet disimpan dan akan dikirim saat koneksi kembali";
        button.buttonText = "Selesai";
        button.buttonAction = [] {
            if (auto* sheet = PopupSubMenuManager::Instance()) sheet->Hide();
        };
    } else if (!created) {
        engine::Log::Warning("PopupSubMenuContentOutletCreate: the outlet was not registered");
    }
    PopupWindow("", message, std::vector<quil::ui::PopupButton>{button}, true, true);
}

// Builds the outlet's record from the form and the id in the answer, leaves it in the menu cache
// for the current scene and closes the sheet.
void PopupSubMenuContentOutletCreate::StoreCreatedOutlet(const std::string& idOutlet) {
    DataPelkOutlet outlet;
    outlet.id_outlet = idOutlet;
    // The choices are tested again because this runs from a later button press, outside the checks
    // OnCreate made.
    outlet.id_kode_outlet = selectedCategory ? selectedCategory->id : "";
    outlet.kode_outlet = selectedCategory ? selectedCategory->kode_outlet : "";
    outlet.nama_outlet = InputText(outletNameIF);
    outlet.no_telp = InputText(phoneNumberIF);
    outlet.nama_jalan = InputText(addressIF);
    outlet.provinsi = selectedProvince ? selectedProvince->name : "";
    outlet.kota = selectedCity ? selectedCity->name : "";
    outlet.kecamatan = selectedSubdistrict ? selectedSubdistrict->name : "";
    outlet.kelurahan = selectedVillage ? selectedVillage->name : "";
    // The record is in the cache before the sheet hides, so it can already be read once the form
    // closes.
    DataMenu::Instance().AddDataCacheMenu(Key(kSelectedOutletKey), CustomExtension::ToJson(outlet));
    if (auto* sheet = PopupSubMenuManager::Instance()) sheet->Hide();
}

}  // namespace korvane::main
