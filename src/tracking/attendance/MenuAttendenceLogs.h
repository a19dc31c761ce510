#pragma once
// The attendance logs screen: one month's attendance as a list, newest day first, each row the day and its
// status in the status's colour, with the previous and next month buttons over it. It reads the same answer
// as the calendar screen (AttendenceRecords); the next month button stops at the current month. Failures
// reach the error log and the list's note, never a popup.

#include <array>
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/home/MenuMore.h"
#include "tracking/attendance/AttendenceRecords.h"

namespace korvane::main {

class MenuAttendenceLogs : public MenuMore {
    ENGINE_COMPONENT(MenuAttendenceLogs)
public:
    static constexpr const char* kRowTemplate = "Prefabs/ListItem/ListItemAttendenceLog";
    static constexpr const char* kLoadingNote = "Memuat data absensi...";
    static constexpr const char* kEmptyNote = "Belum ada data absensi pada bulan ini";
    static constexpr const char* kFailedNote = "Data absensi tidak dapat dimuat";

    struct StatusLook {
        std::string name;
        engine::Color color;
    };

    // One row: "PanelTitle/Name" (the date), "PanelTitle/Time" (the weekday), "Status"; preset, else loaded.
    engine::Ref<engine::GameObject> rowPrefab;
    engine::Ref<engine::GameObject> parentList;
    engine::Ref<engine::ui::Text> monthText;
    engine::Ref<engine::ui::Text> noteText;
    engine::Ref<engine::ui::Button> prevMonthButton;
    engine::Ref<engine::ui::Button> nextMonthButton;
    // January first and Sunday first, in the app's language; the template gives them.
    std::array<std::string, 12> monthNames;
    std::array<std::string, 7> weekdayNames;
    // By status code: attendance, late, permit, absent, on time (4 and above).
    std::array<StatusLook, 5> statuses;

    int32_t shownYear() const { return shownYear_; }
    int32_t shownMonth() const { return shownMonth_; }

    // Empties the list and asks for `month` (1 to 12) of `year`; a month after the current one shows the
    // current one. The running request.
    engine::RoutineHandle ShowMonth(int32_t year, int32_t month);
    void PrevMonth();
    void NextMonth();
    // Fills the list from an answer for the shown month.
    void Callback(bool success, const std::string& text);

protected:
    void Start() override;

private:
    void AddRow(const platform::CivilDate& day, int32_t code);
    void SetNote(const std::string& note);
    std::string MonthName(int month) const;

    int32_t shownYear_ = 1970;
    int32_t shownMonth_ = 1;
};

}  // namespace korvane::main
