#pragma once
// Track history: the recorded sales paths the back-end holds, one row each. A date filter above the list (a
// date picker on phones, month and year dropdowns elsewhere) chooses a month; the request carries no date,
// so the list is filtered here: a row for each path that starts in the chosen month and year and that the
// account may see (a supervisor sees everyone's paths, anyone else only their own). Every shown path is
// stored as a track file (in stored form, whatever form the back-end sent); tapping a row opens the maps
// screen on that track. A month without paths says so in a note over the list.

#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "platform/datedialog/CivilDate.h"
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
    static constexpr const char* kNotePath = "Container/Viewport/Note";
    static constexpr const char* kNoteTextPath = "Container/Viewport/Note/Text";
    static constexpr const char* kEmptyMonthNote = "Belum ada rute pada bulan ini";
    static constexpr const char* kRowTemplate = "Prefabs/ListItem/ListItemPatrolRouteLog";
    static constexpr const char* kHidePlayerKey = "MenuMaps.hidePlayerLocation";
    static constexpr const char* kTrackKey = "MenuMaps.tracks.filename";
    static constexpr const char* kTrackOrderKey = "MenuMaps.tracks.id_order";

    // One row: "PanelTitle/Name", "PanelTitle/Time", "Status"; preset, else loaded.
    engine::Ref<engine::GameObject> patrolRouteLogPrefab;
    engine::Ref<engine::GameObject> parentList;
    engine::Ref<GenerateDropdownMonth> monthGDD;
    engine::Ref<GenerateDropdownYear> yearGDD;
    engine::Ref<quil::ui::DatePickerManager> datePicker;
    // Says that the chosen month has no paths; hidden otherwise.
    engine::Ref<engine::GameObject> note;
    engine::Ref<engine::ui::Text> noteText;
    bool isLoading = false;

    // start_date + "_" + end_date + "_" + username.
    static std::string TrackFileName(const DataWSSalesLogs& log);

    // Empties the list and asks for the tracks, unless a load is outstanding. `date` is the date picker's
    // choice ("yyyy-MM-dd" or "yyyy/M/d"), or empty for the month and year dropdowns; the answer is
    // filtered by the latest choice, also one made while the load was outstanding.
    void GetHistory(const std::string& date);
    void GetSalesPathLogsCallback(bool success, const std::string& text);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetUpFilter(bool phone);
    // The first day of the month the filter shows: the picked date's, else the dropdowns', else today's.
    platform::CivilDate ChosenMonth() const;
    // Whether `log` starts in `month` and belongs to `owner` (to anyone when none).
    static bool IsShown(const DataWSSalesLogs& log, const platform::CivilDate& month,
                        const std::optional<std::string>& owner);
    void AddRow(const DataWSSalesLogs& log);
    void SetNote(const std::string& text);

    std::string filterDate_;  // the `date` of the latest GetHistory
    static void OpenTrack(const std::string& fileName, const std::string& orderId);
};

}  // namespace korvane::main
