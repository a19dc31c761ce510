/*
 * Asks for one month's attendance at a time and lists it. Start and the two month buttons all go
 * through ShowMonth, which settles the month, empties the list, shows the loading note and sends
 * the request; the answer comes back to Callback, which fills in the rows or sets another note.
 * shownYear_ and shownMonth_ tie the two halves together: they decide which answers are taken and
 * which days get a row.
 */
#include "tracking/attendance/MenuAttendenceLogs.h"

#include <algorithm>

#include "engine/Log.h"
#include "net/Server.h"
#include "platform/datedialog/CalendarClock.h"
#include "support/Tools.h"

namespace korvane::main {
namespace {

using platform::CivilDate;

void SetText(engine::GameObject& row, std::string_view path, const std::string& text,
             const engine::Color* color = nullptr) {
    engine::GameObject* found = row.Find(path);
    auto* label = found ? found->GetComponent<engine::ui::Text>() : nullptr;
    if (!label) return;
    label->SetText(text);
    if (color) label->color = *color;
}

}  // namespace

void MenuAttendenceLogs::Start() {
    MenuMore::Start();
    if (!rowPrefab) rowPrefab = LoadRes(kRowTemplate);
    engine::Ref<MenuAttendenceLogs> self(this);
    if (prevMonthButton)
        prevMonthButton->onClick.AddListener([self] {
            if (self) self->PrevMonth();
        });
    if (nextMonthButton)
        nextMonthButton->onClick.AddListener([self] {
            if (self) self->NextMonth();
        });
    const CivilDate today = platform::CalendarClock::Today();
    ShowMonth(today.year, today.month);
}

void MenuAttendenceLogs::PrevMonth() {
    // Counting from day 1 avoids a day that the other month lacks, and the year follows: January
    // 2024 goes back to December 2023.
    const CivilDate first = CivilDate{shownYear_, shownMonth_, 1}.AddMonths(-1);
    ShowMonth(first.year, first.month);
}

void MenuAttendenceLogs::NextMonth() {
    const CivilDate first = CivilDate{shownYear_, shownMonth_, 1}.AddMonths(1);
    ShowMonth(first.year, first.month);
}

engine::RoutineHandle MenuAttendenceLogs::ShowMonth(int32_t year, int32_t month) {
    const CivilDate today = platform::CalendarClock::Today();
    // A month out of range is pulled to the nearest end of the same year, so 13 becomes December;
    // MonthName relies on this for its index.
    CivilDate first{year, std::clamp(month, 1, 12), 1};
    // Days to come have no attendance yet.
    first = std::min(first, CivilDate{today.year, today.month, 1});
    shownYear_ = first.year;
    shownMonth_ = first.month;
    if (monthText) monthText->SetText(MonthName(shownMonth_) + " " + std::to_string(shownYear_));
    // With today in March 2024, a request for May ends up as March and the button is off; going
    // back to February turns it on again.
    if (nextMonthButton) nextMonthButton->SetInteractable(first < CivilDate{today.year, today.month, 1});
    ClearChildren(parentList.Get());
    SetNote(kLoadingNote);

    engine::Ref<MenuAttendenceLogs> self(this);
    // The callback keeps its own copies, since the members may have moved to another month by the
    // time it runs.
    const int32_t askedYear = shownYear_, askedMonth = shownMonth_;
    return Server::GetAttendenceStatus(
        askedYear, askedMonth,
        [self, askedYear, askedMonth](bool success, const std::string& text) {
            if (!self) return;
            // The answer for a month left meanwhile would fill the wrong month's list.
            if (self->shownYear_ != askedYear || self->shownMonth_ != askedMonth) return;
            self->Callback(success, text);
        },
        &gameObject());
}

void MenuAttendenceLogs::Callback(bool success, const std::string& text) {
    // Leaving a month and coming back can bring two answers that both pass the check in ShowMonth;
    // clearing here keeps the second from doubling the rows.
    ClearChildren(parentList.Get());
    auto days = AttendenceRecords::Read(success, text);
    if (!days) {
        engine::Log::Error(days.error());
        SetNote(kFailedNote);
        return;
    }
    const CivilDate today = platform::CalendarClock::Today();
    size_t shown = 0;
    // The map is sorted by day, so walking it backwards puts the newest day first.
    for (auto it = days.value().rbegin(); it != days.value().rend(); ++it) {
        const auto& [day, code] = *it;
        // A code below 0 is a day the back-end does not count; a day to come is not attendance yet.
        if (day.year != shownYear_ || day.month != shownMonth_ || day > today || code < 0) continue;
        AddRow(day, code);
        ++shown;
    }
    SetNote(shown == 0 ? kEmptyNote : "");
    if (shown > 0) FixVerticalLayout(parentList.Get(), true, 0.0005f);
}

void MenuAttendenceLogs::AddRow(const CivilDate& day, int32_t code) {
    if (!rowPrefab || !parentList) {
        engine::Log::Warning("MenuAttendenceLogs: no row template or list");
        return;
    }
    engine::GameObject* row = CreateObject(*rowPrefab, parentList.Get());
    if (!row) return;
    row->SetName(day.Format("yyyy-MM-dd"));
    // Callback has already dropped codes below 0, which would become a huge index here. A code of
    // 7 takes the last look, the one for on time.
    const StatusLook& status = statuses[static_cast<size_t>(std::min(code, 4))];
    SetText(*row, "PanelTitle/Name", Tools::FormatDate(day.Format("yyyy-MM-dd"), DateFormat::DD_MMM_YYYY));
    SetText(*row, "PanelTitle/Time", weekdayNames[static_cast<size_t>(day.Weekday())]);
    SetText(*row, "Status", status.name, &status.color);
}

void MenuAttendenceLogs::SetNote(const std::string& note) {
    if (!noteText) return;
    noteText->SetText(note);
    noteText->gameObject().SetActive(!note.empty());
}

std::string MenuAttendenceLogs::MonthName(int month) const {
    const std::string& name = monthNames[static_cast<size_t>(month - 1)];
    return name.empty() ? std::to_string(month) : name;
}

}  // namespace korvane::main
