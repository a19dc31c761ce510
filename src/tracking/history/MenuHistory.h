#pragma once
// Track history: the recorded sales paths the back-end holds, one row each. Every listed path is stored as
// a track file (it arrives already in stored form); tapping a row opens the maps screen on that track. A
// date filter above the list (a date picker on phones, month and year dropdowns elsewhere) only decides when
// the list is loaded again: the request carries no date.

#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "shell/MenuBehaviour.h"
#include "tracking/records/TrackRecords.h"

namespace quil::ui {
class DatePickerManager;
}

namespace korvane::main {

class GenerateDropdownMonth;
class GenerateDropdownYear;

class MenuHistory : public MenuBehaviour {
    ENGINE_COMPONENT(MenuHistory)
public:
    static constexpr const char* kContentPath = "Container/Viewport/Content";
    static constexpr const char* kDatePickerPath = "Container/Viewport/Filter/DatePickerBtn";
    static constexpr const char* kRowTemplate = "Prefabs/ListItem/ListItemPatrolRouteLog";
    static constexpr const char* kHidePlayerKey = "MenuMaps.hidePlayerLocation";
    static constexpr const char* kTrackKey = "MenuMaps.tracks.filename";

    // One row: "PanelTitle/Name", "PanelTitle/Time", "Status"; preset, else loaded.
    engine::Ref<engine::GameObject> patrolRouteLogPrefab;
    engine::Ref<engine::GameObject> parentList;
    engine::Ref<GenerateDropdownMonth> monthGDD;
    engine::Ref<GenerateDropdownYear> yearGDD;
    engine::Ref<quil::ui::DatePickerManager> datePicker;
    bool isLoading = false;

    // start_date + "_" + end_date + "_" + username.
    static std::string TrackFileName(const DataWSSalesLogs& log);

    // Empties the list and asks for the tracks, unless a load is outstanding. `date` is the filter's value;
    // the back-end decides what it lists.
    void GetHistory(const std::string& date);
    void GetSalesPathLogsCallback(bool success, const std::string& text);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetUpFilter(bool phone);
    void AddRow(const DataWSSalesLogs& log);
    static void OpenTrack(const std::string& fileName);
};

}  // namespace korvane::main
