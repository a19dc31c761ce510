#pragma once
// The outlets screen: every registered outlet with its registration date and category code. Tapping one
// shows its photo, name and address in the image viewer. The list loads once per visit.

#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "sales/records/OutletRecords.h"
#include "shell/MenuBehaviour.h"

namespace korvane::main {

class MenuOutlet : public MenuBehaviour {
    ENGINE_COMPONENT(MenuOutlet)
public:
    static constexpr const char* kContentPath = "Container/Viewport/Content";
    static constexpr const char* kRowTemplate = "Prefabs/ListItem/ListItemOutlet";
    static constexpr const char* kNoOutlets = "Belum ada outlet";

    // One row: "PanelTitle/Name", "PanelTitle/Time", "Status"; preset, else loaded.
    engine::Ref<engine::GameObject> listItemPrefab;
    engine::Ref<engine::GameObject> parentList;

    // Empties the list and asks for the outlets.
    void GetOutlet();
    // Fills the list from one answer of the outlets request.
    void ShowOutlets(bool success, const std::string& text);

    // The photo's path on the back-end: folder and file joined by one "/"; an empty part gives the other.
    static std::string PhotoPath(std::string_view folder, std::string_view file);
    // The street, village, subdistrict, city and province joined with ", ".
    static std::string Address(const DataPelkOutlet& outlet);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void AddRow(const DataPelkOutlet& outlet);
    static void ShowPhoto(const DataPelkOutlet& outlet);
};

}  // namespace korvane::main
