/*
 * Sets up the form for registering an outlet and handles its position and category steps. Awake
 * finds the controls, templates and region component, and Start then connects the buttons to their
 * actions, so Start relies on what Awake found. The detail rows stay hidden until a coordinate is
 * in the menu cache; OnEnable looks for it there and OnSelectLocation reads it and reveals the
 * rows. That cache entry is shared under a key made from the scene name, and OnDestroy removes it.
 */
#include "sales/registration/PopupSubMenuContentOutletCreate.h"

#include <charconv>

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "net/Server.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "sales/products/UniqueKey.h"
#include "shell/DataMenu.h"
#include "shell/MenuBehaviour.h"
#include "shell/Scene.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "support/Tools.h"
#include "support/photo/ImagePickerManager.h"
#include "support/photo/PhotoFileName.h"
#include "support/photo/ShowImageManager.h"
#include "ui/LowerCase.h"
#include "ui/SelectionManager.h"

namespace korvane::main {
namespace {

namespace eui = engine::ui;

// The component of type T at a path below root. The reference is empty when either the object or
// the component is missing, so callers have to test it.
template <class T>
engine::Ref<T> At(engine::GameObject& root, std::string_view path) {
    engine::GameObject* found = root.Find(path);
    return found ? found->GetComponent<T>() : nullptr;
}

void SetChildActive(eui::Button* button, const char* child, bool active) {
    if (!button) return;
    if (engine::GameObject* found = button->gameObject().Find(child)) found->SetActive(active);
}

void SetChildText(eui::Button* button, const char* child, const std::string& text) {
    if (!button) return;
    if (auto* label = At<eui::Text>(button->gameObject(), child).Get()) label->SetText(text);
}

// The parent of the object a control sits on. In this layout that is the whole row, as with
// "Address" for "Address/InputField".
engine::GameObject* RowOf(const engine::Component* component) {
    return component ? component->gameObject().parent() : nullptr;
}

// Reads a decimal number with a point, whatever the locale. from_chars does not skip leading
// blanks, so they are removed first. It stops at the first character that does not fit, so "
// 106.8x" gives 106.8; text without a number leaves the value at 0.
double ParseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

// Puts the scene name in front, so forms in different scenes do not share a cache entry. An entry
// is found again only while the same scene is current.
std::string PopupSubMenuContentOutletCreate::Key(const char* suffix) {
    return Scene::CurrentSceneName() + suffix;
}

// Fills in what the form needs before OnEnable and Start use it. Fields that are already set are
// kept; the rest are looked up by path, and a control that is not found stays empty, which later
// code tests for.
void PopupSubMenuContentOutletCreate::Awake() {
    PopupSubMenuContent::Awake();
    engine::GameObject& root = gameObject();
    auto button = [&](engine::Ref<eui::Button>& field, const char* path) {
        if (!field) field = At<eui::Button>(root, path);
    };
    button(selectCategoryBtn, "Viewport/Content/Category/ChooseBtn");
    button(selectProvinceBtn, "Viewport/Content/Province/ChooseBtn");
    button(selectCityBtn, "Viewport/Content/City/ChooseBtn");
    button(selectSubdistrictBtn, "Viewport/Content/Subdistrict/ChooseBtn");
    button(selectVillageBtn, "Viewport/Content/Village/ChooseBtn");
    button(selectPhotoBtn, "Viewport/Content/Photo/Panel/ChooseBtn");
    button(showPhotoBtn, "Viewport/Content/Photo/Panel/ShowBtn");
    button(createBtn, "Register/CreateBtn");
    if (!selectLocationBtn)
        selectLocationBtn = At<PopupSubMenuButton>(root, "Viewport/Content/Location/ChooseBtn");
    if (!addressIF) addressIF = At<eui::InputField>(root, "Viewport/Content/Address/InputField");
    if (!outletNameIF) outletNameIF = At<eui::InputField>(root, "Viewport/Content/Name/InputField");
    if (!phoneNumberIF) phoneNumberIF = At<eui::InputField>(root, "Viewport/Content/Phone/InputField");
    if (!photoThumbnail) photoThumbnail = At<eui::Image>(root, "Viewport/Content/Photo/Thumbnail");

    engine::Engine& e = engine::Engine::Get();
    if (!selectionOptionPrefab) selectionOptionPrefab = e.templates().Load(kOptionTemplate);
    if (!panelMapSelect)
        if (engine::GameObject* map = e.templates().Load(kMapSelectTemplate))
            panelMapSelect = map->GetComponent<PopupSubMenuContent>();
    // An existing region component is preferred, so that its lists are shared. The form adds one
    // only when the search finds none.
    if (!goapiScrapper) goapiScrapper = e.FindObjectOfType<GOAPIScrapper>(true);
    if (!goapiScrapper) {
        // The hosting screen brings no region component: one lives on its controller from now on.
        auto* screen = e.FindObjectOfType<MenuBehaviour>();
        // Without a menu controller the component goes on the form's own object.
        engine::GameObject& host = screen ? screen->gameObject() : root;
        goapiScrapper = &host.AddComponent<GOAPIScrapper>();
    }
}

void PopupSubMenuContentOutletCreate::OnEnable() {
    PopupSubMenuContent::OnEnable();
    // OnEnable runs each time the form is shown, so a position stored while it was hidden is taken
    // up on return.
    if (!DataMenu::Instance().GetDataCacheMenu(Key(kCoordinateKey)).empty()) OnSelectLocation();
}

void PopupSubMenuContentOutletCreate::Start() {
    engine::Ref<PopupSubMenuContentOutletCreate> self(this);
    // Connects a button to a member function. A missing button is skipped, and each click tests
    // the form before calling the action.
    auto on = [self](eui::Button* button, void (PopupSubMenuContentOutletCreate::*action)()) {
        if (button)
            button->onClick.AddListener([self, action] {
                if (self) (self.Get()->*action)();
            });
    };
    on(selectCategoryBtn.Get(), &PopupSubMenuContentOutletCreate::OnSelectCategory);
    on(selectProvinceBtn.Get(), &PopupSubMenuContentOutletCreate::OnSelectProvince);
    on(selectCityBtn.Get(), &PopupSubMenuContentOutletCreate::OnSelectCity);
    on(selectSubdistrictBtn.Get(), &PopupSubMenuContentOutletCreate::OnSelectSubdistrict);
    on(selectVillageBtn.Get(), &PopupSubMenuContentOutletCreate::OnSelectVillage);
    on(selectPhotoBtn.Get(), &PopupSubMenuContentOutletCreate::OnSelectPhoto);
    on(showPhotoBtn.Get(), &PopupSubMenuContentOutletCreate::OnShowPhoto);
    if (createBtn)
        createBtn->onClick.AddListener([self] {
            // OnCreate is a routine that waits for the outbox, so it has to be started with
            // StartRoutine and cannot go through the helper above.
            if (self) self->StartRoutine(self->OnCreate());
        });
    // Gives the location button the map panel that Awake loaded.
    if (selectLocationBtn) selectLocationBtn->SetContent(panelMapSelect.Get());
    // A position stored before the first start has shown the rows already.
    if (DataMenu::Instance().GetDataCacheMenu(Key(kCoordinateKey)).empty())
        for (engine::GameObject* row : DetailRows()) row->SetActive(false);
}

void PopupSubMenuContentOutletCreate::OnDestroy() {
    // The lists are saved before the form goes, while the component can still be reached.
    if (goapiScrapper) goapiScrapper->Save();
    // Removing the position makes the next form in this scene start with its detail rows hidden.
    DataMenu::Instance().RemoveDataCacheMenuV2(Key(kCoordinateKey));
    PopupSubMenuContent::OnDestroy();
}

// The rows that stay hidden until a position is chosen: the four regions, photo, address, name and
// phone. The category and location rows are left out, so they stay visible from the start.
// Controls that were not found add nothing, so the result holds no null pointers.
std::vector<engine::GameObject*> PopupSubMenuContentOutletCreate::DetailRows() const {
    std::vector<engine::GameObject*> rows;
    auto add = [&](engine::GameObject* row) {
        if (row) rows.push_back(row);
    };
    for (RegionLevel level :
         {RegionLevel::Province, RegionLevel::City, RegionLevel::Subdistrict, RegionLevel::Village})
        add(RowOf(RegionButton(level)));
    // The photo button sits one level deeper, at "Photo/Panel/ChooseBtn". RowOf gives "Panel", so
    // the row is that object's parent.
    if (engine::GameObject* panel = RowOf(selectPhotoBtn.Get())) add(panel->parent());
    add(RowOf(addressIF.Get()));
    add(RowOf(outletNameIF.Get()));
    add(RowOf(phoneNumberIF.Get()));
    return rows;
}

// Reads the stored coordinate, shows the detail rows and marks the location as saved. It can run
// more than once for the same position, since it only sets values and states again.
void PopupSubMenuContentOutletCreate::OnSelectLocation() {
    std::string coordinate = DataMenu::Instance().GetDataCacheMenu(Key(kCoordinateKey));
    size_t comma = coordinate.find(',');
    // Longitude comes first: "106.8,-6.2" gives longitude 106.8 and latitude -6.2. Without a
    // comma, substr takes the whole text as longitude and latitude becomes 0.
    longitude = ParseNumber(std::string_view(coordinate).substr(0, comma));
    latitude = comma == std::string::npos ? 0 : ParseNumber(std::string_view(coordinate).substr(comma + 1));
    for (engine::GameObject* row : DetailRows()) row->SetActive(true);
    if (selectLocationBtn)
        if (auto* label = At<eui::Text>(selectLocationBtn->gameObject(), "Text").Get())
            label->SetText("Tersimpan");
    // The layout is redone last, when the rows it has to place are active.
    if (engine::GameObject* content = gameObject().Find("Viewport/Content"))
        FixVerticalLayout(content, true, 0.0005f);
}

// Makes one picker row from the option template, with its label set to shrink between sizes 25 and
// 16 to fit. Returns null, after logging, when the template was not loaded; callers have to stop
// there.
engine::GameObject* PopupSubMenuContentOutletCreate::OptionRow(const std::string& label) {
    if (!selectionOptionPrefab) {
        engine::Log::Error(std::string("PopupSubMenuContentOutletCreate: no option template ") +
                           kOptionTemplate);
        return nullptr;
    }
    engine::Engine& e = engine::Engine::Get();
    engine::GameObject& row = e.Instantiate(*selectionOptionPrefab, &gameObject());
    if (auto* text = At<eui::Text>(row, "PanelText/Label1").Get()) {
        text->SetText(label);
        text->resizeTextForBestFit = true;
        text->resizeTextMinSize = 16;
        text->resizeTextMaxSize = 25;
    }
    for (const char* unused : {"PanelText/Label2", "DeleteBtn"})
        if (engine::GameObject* found = row.Find(unused)) {
            // Hidden before it is destroyed, so the row does not show the part whenever the
            // destruction takes effect.
            found->SetActive(false);
            e.Destroy(*found);
        }
    return &row;
}

// Categories are asked for on each tap; unlike the region lists, they are not kept between taps.
void PopupSubMenuContentOutletCreate::OnSelectCategory() {
    engine::Ref<PopupSubMenuContentOutletCreate> self(this);
    Server::GetMarketCategories(
        [self](bool success, const std::string& text) {
            if (self) self->OnCategoryAnswer(success, text);
        },
        &gameObject());
}

// Builds the category picker from the answer. A failed request or an unsuccessful envelope offers
// a retry, while an empty list only gets a notice, because there the service did answer.
void PopupSubMenuContentOutletCreate::OnCategoryAnswer(bool success, const std::string& text) {
    engine::Ref<PopupSubMenuContentOutletCreate> self(this);
    auto retry = [self] {
        if (self) self->OnSelectCategory();
    };
    if (!success) return ShowRetryPopup("Gagal mendapatkan daftar kategori", retry);
    auto answer = CustomExtension::FromJson<ResponseDataArray<DataPelkMarketCategory>>(text);
    if (!answer.IsSuccess()) return ShowRetryPopup(answer.message, retry);
    if (answer.data.empty())
        return PopupWindow("", "Tidak ada kategori terdaftar", std::nullopt, false, false);
    quil::ui::SelectionOptions options;
    for (const DataPelkMarketCategory& category : answer.data) {
        engine::GameObject* row = OptionRow(category.kode_outlet);
        // Without the template no picker is shown at all, whereas CreateOptionsRegion returns the
        // rows it has.
        if (!row) return;
        if (auto* button = row->GetComponent<eui::Button>())
            button->onClick.AddListener([self, category] {
                if (!self) return;
                self->selectedCategory = category;
                SetChildText(self->selectCategoryBtn.Get(), "Text", category.kode_outlet);
                SetChildActive(self->selectCategoryBtn.Get(), "Icon", false);
            });
        // Categories with the same code still need separate keys, so the key is checked against
        // the rows already added.
        std::string key = UniqueKey(quil::ui::LowerCase(category.kode_outlet),
                                    [&](const std::string& k) { return options.Find(k) != nullptr; });
        row->SetName(key);
        options.Add(std::move(key), row);
    }
    if (auto* picker = quil::ui::SelectionManager::Instance())
        picker->Show("Daftar Kategori", options, false, true);
}

// Whether anything has been entered that closing the form would lose. One choice, photo, stored
// position or typed text is enough. A field that was not found counts as empty, and the position
// is looked up in the cache because longitude and latitude do not tell whether one was chosen.
bool PopupSubMenuContentOutletCreate::HoldsInput() const {
    auto typed = [](const engine::Ref<eui::InputField>& field) { return field && !field->text().empty(); };
    return selectedCategory || selectedProvince || selectedCity || selectedSubdistrict || selectedVillage ||
           selectedPhoto || !selectedPhotoUrl.empty() ||
           !DataMenu::Instance().GetDataCacheMenu(Key(kCoordinateKey)).empty() || typed(addressIF) ||
           typed(outletNameIF) || typed(phoneNumberIF);
}

}  // namespace korvane::main
