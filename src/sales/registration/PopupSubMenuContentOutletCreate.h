#pragma once
// Outlet registration, a sheet panel opened from the order form. The user picks a market category and a
// position on the map; then the region rows (province, city or regency, subdistrict, village: each list from
// the device's region files or the regional service), a photo, the street, the name and the phone number
// appear. Create checks the fields in a fixed order and posts the outlet with its photo; on success the new
// outlet is cached as the screen's chosen outlet and the panel closes, so the order form below shows it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "outbox/Outbox.h"
#include "sales/records/OutletRecords.h"
#include "sales/records/RegionRecords.h"
#include "sales/regions/GOAPIScrapper.h"
#include "shell/panels/PopupSubMenuButton.h"
#include "shell/panels/PopupSubMenuContent.h"
#include "ui/SelectionOptions.h"

namespace korvane::main {

class PopupSubMenuContentOutletCreate : public PopupSubMenuContent {
    ENGINE_COMPONENT(PopupSubMenuContentOutletCreate)
public:
    static constexpr const char* kTemplate = "Prefabs/SubMenu/PopupSubMenuContentOutletCreate";
    static constexpr const char* kMapSelectTemplate = "Prefabs/SubMenu/PopupSubMenuContentMapSelect";
    static constexpr const char* kOptionTemplate = "Prefabs/ListItem/SelectionOption";
    static constexpr const char* kCoordinateKey = ".create.coordinate";
    static constexpr const char* kSelectedOutletKey = ".selectedOutlet";

    engine::Ref<engine::GameObject> selectionOptionPrefab;  // taken from kOptionTemplate when unset
    engine::Ref<PopupSubMenuContent> panelMapSelect;        // taken from kMapSelectTemplate when unset
    engine::Ref<engine::ui::Button> selectCategoryBtn;
    engine::Ref<engine::ui::Button> selectProvinceBtn;
    engine::Ref<engine::ui::Button> selectCityBtn;
    engine::Ref<engine::ui::Button> selectSubdistrictBtn;
    engine::Ref<engine::ui::Button> selectVillageBtn;
    engine::Ref<engine::ui::Button> selectPhotoBtn;
    engine::Ref<engine::ui::Button> showPhotoBtn;
    engine::Ref<engine::ui::Image> photoThumbnail;  // "Viewport/Content/Photo/Thumbnail"; shown with a photo
    engine::Ref<engine::ui::Button> createBtn;
    engine::Ref<PopupSubMenuButton> selectLocationBtn;
    engine::Ref<engine::ui::InputField> addressIF;
    engine::Ref<engine::ui::InputField> outletNameIF;
    engine::Ref<engine::ui::InputField> phoneNumberIF;

    std::optional<DataPelkMarketCategory> selectedCategory;
    std::string selectedPhotoUrl;
    std::optional<std::vector<uint8_t>> selectedPhoto;
    std::optional<BasicDatabase> selectedProvince;
    std::optional<BasicDatabase> selectedCity;
    std::optional<BasicDatabase> selectedSubdistrict;
    std::optional<BasicDatabase> selectedVillage;
    double longitude = 0;
    double latitude = 0;
    engine::Ref<GOAPIScrapper> goapiScrapper;
    std::optional<int64_t>
        photoTicks;  // when this form's camera took the photo; none for a photo from elsewhere

    void OnSelectCategory();
    void OnSelectLocation();
    void OnSelectProvince() { OnSelectRegion(RegionLevel::Province); }
    void OnSelectCity() { OnSelectRegion(RegionLevel::City); }
    void OnSelectSubdistrict() { OnSelectRegion(RegionLevel::Subdistrict); }
    void OnSelectVillage() { OnSelectRegion(RegionLevel::Village); }
    quil::ui::SelectionOptions CreateOptionsRegion(const std::vector<BasicDatabase>& data,
                                                   const std::function<void(const BasicDatabase&)>& callback);
    // Clears the choices below `changedLevel` and shows their buttons empty again.
    void ResetRegional(int changedLevel);
    void OnSelectPhoto();
    void OnShowPhoto();
    engine::Routine OnCreate();

    // The first check that fails, in the fixed order, or "" when everything needed is there.
    std::string FirstMissing() const;
    // Any choice, a stored position, a photo or a typed field.
    bool HoldsInput() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSelectRegion(RegionLevel level);
    void ShowRegions(RegionLevel level, const std::vector<BasicDatabase>& entries);
    void OnRegionAnswer(RegionLevel level, const std::string& parentId, bool success,
                        const std::string& text);
    void PickRegion(RegionLevel level, const BasicDatabase& entry);
    void OnCategoryAnswer(bool success, const std::string& text);
    void OnCreateSettled(const OutboxSettled& settled);
    void StoreCreatedOutlet(const std::string& idOutlet);
    void ShowThumbnail(bool shown);
    // The photo's path named from `outletName`; the file on the device follows when it can be renamed.
    std::string FinalPhotoPath(const std::string& outletName);

    std::optional<BasicDatabase>& Choice(RegionLevel level);
    const std::optional<BasicDatabase>* Parent(RegionLevel level) const;
    engine::ui::Button* RegionButton(RegionLevel level) const;
    // The rows shown only once a position is stored.
    std::vector<engine::GameObject*> DetailRows() const;
    engine::GameObject* OptionRow(const std::string& label);
    static std::string Key(const char* suffix);
};

}  // namespace korvane::main
