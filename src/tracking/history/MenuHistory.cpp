#include "tracking/history/MenuHistory.h"

#include <charconv>

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/Server.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "platform/datedialog/CalendarClock.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "tracking/calendar/DatePickerManager.h"
#include "tracking/pathlog/TrackFile.h"
#include "ui/GenerateDropdownMonth.h"
#include "ui/GenerateDropdownYear.h"

namespace korvane::main {
namespace {

using engine::Log;

// A row template may lack a child or its Text; that field is then skipped and the rest of the row
// is still filled.
void SetText(engine::GameObject& row, const char* path, const std::string& text) {
    engine::GameObject* found = row.Find(path);
    auto* label = found ? found->GetComponent<engine::ui::Text>() : nullptr;
    if (label) label->SetText(text);
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// One name serves as the stored file's name, the row's object name and the value handed to the
// maps screen, so a change here must keep all three in step. Logs that agree in start, end and
// user share one name.
std::string MenuHistory::TrackFileName(const DataWSSalesLogs& log) {
    return log.start_date + "_" + log.end_date + "_" + log.username;
}

void MenuHistory::Awake() {
    MenuBehaviour::Awake();
    if (!parentList) parentList = gameObject().Find(kContentPath);
    if (!patrolRouteLogPrefab) patrolRouteLogPrefab = LoadRes(kRowTemplate);
    if (!monthGDD) monthGDD = gameObject().GetComponentInChildren<GenerateDropdownMonth>(true);
    if (!yearGDD) yearGDD = gameObject().GetComponentInChildren<GenerateDropdownYear>(true);
    if (!datePicker) datePicker = FindObject<quil::ui::DatePickerManager>(kDatePickerPath);
    if (!note) note = gameObject().Find(kNotePath);
    if (!noteText) noteText = FindObject<engine::ui::Text>(kNoteTextPath);
}

void MenuHistory::Start() {
    MenuBehaviour::Start();
    auto platform = engine::Engine::Get().application().platform();
    bool phone =
        platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
    SetUpFilter(phone);
    engine::Ref<MenuHistory> self(this);
    if (phone && datePicker) {
        datePicker->onResults = [self](const std::string& date) {
            if (self) self->GetHistory(date);
        };
    }
    // The calendar clock is the device's, as the picker's own today is.
    GetHistory(phone ? platform::CalendarClock::Today().Format("yyyy-MM-dd") : "");
}

void MenuHistory::SetUpFilter(bool phone) {
    // The picker is switched through its parent, the dropdowns through the grandparent of the year
    // dropdown. A missing link on either path gives null, which SetActive ignores.
    engine::GameObject* pickerHolder = datePicker ? datePicker->gameObject().parent() : nullptr;
    engine::GameObject* yearParent = yearGDD ? yearGDD->gameObject().parent() : nullptr;
    SetActive(pickerHolder, phone);
    SetActive(yearParent ? yearParent->parent() : nullptr, !phone);

    engine::Ref<MenuHistory> self(this);
    auto reload = [self] {
        if (self) self->GetHistory("");
    };
    if (yearGDD) {
        // The starting value is set before the callback is assigned, so setting it cannot run this
        // reload and start a request ahead of the one in Start.
        yearGDD->SetValue(0);
        yearGDD->callback = reload;
    }
    if (monthGDD) {
        monthGDD->SetValue(GenerateDropdown::Today().month);
        monthGDD->callback = reload;
    }
}

void MenuHistory::Update() {
    if (engine::Engine::Get().input().GetBackKeyDown()) OnBackButtonPressed();
}

void MenuHistory::GetHistory(const std::string& date) {
    // Not asked again while a load is outstanding, but its answer follows this choice, so that the list
    // matches what the filter shows.
    filterDate_ = date;
    if (isLoading) return;
    isLoading = true;
    ClearChildren(parentList.Get());
    SetNote("");
    Log::Debug("MenuHistory: loading the tracks" + (date.empty() ? std::string() : " (filter " + date + ")"));
    engine::Ref<MenuHistory> self(this);
    Server::GetSalesPathLogs(
        [self](bool success, const std::string& text) {
            if (self) self->GetSalesPathLogsCallback(success, text);
        },
        &gameObject());
}

void MenuHistory::GetSalesPathLogsCallback(bool success, const std::string& text) {
    if (!success) {
        Log::Debug("Can't access server!");
        PopupWindow("", text, std::vector<quil::ui::PopupButton>{}, false, false);
    } else {
        auto answer = CustomExtension::FromJson<ResponseDataArray<DataWSSalesLogs>>(text);
        if (!answer.IsSuccess()) {
            Log::Debug(answer.message);
        } else {
            const platform::CivilDate month = ChosenMonth();
            // The back-end lists everyone's paths; a salesperson's are their own business.
            std::optional<std::string> owner;
            if (Account::Type() != AccountType::Supervisor) owner = Account::Username();
            size_t shown = 0;
            for (const DataWSSalesLogs& log : answer.data) {
                if (!IsShown(log, month, owner)) continue;
                AddRow(log);
                ++shown;
            }
            Log::Debug("MenuHistory: " + std::to_string(shown) + " of " + std::to_string(answer.data.size()) +
                       " tracks in " + month.Format("yyyy-MM"));
            if (shown == 0) SetNote(kEmptyMonthNote);
        }
    }
    isLoading = false;
    FixVerticalLayout(parentList.Get(), true, 0.0005f);
}

platform::CivilDate MenuHistory::ChosenMonth() const {
    const platform::CivilDate today = platform::CalendarClock::Today();
    if (!filterDate_.empty()) {
        if (auto picked = platform::CivilDate::Parse(filterDate_)) return {picked->year, picked->month, 1};
        Log::Warning("MenuHistory: the date \"" + filterDate_ + "\" is not a date, showing this month");
        return {today.year, today.month, 1};
    }
    platform::CivilDate chosen{today.year, today.month, 1};
    if (yearGDD) {
        const std::string year = yearGDD->GetValue();
        int value = 0;
        auto [end, error] = std::from_chars(year.data(), year.data() + year.size(), value);
        if (error == std::errc() && end == year.data() + year.size()) chosen.year = value;
    }
    if (monthGDD) chosen.month = monthGDD->SelectedMonth() + 1;
    if (!chosen.IsValid()) {
        Log::Warning("MenuHistory: the dropdowns show no month, showing this month");
        return {today.year, today.month, 1};
    }
    return chosen;
}

bool MenuHistory::IsShown(const DataWSSalesLogs& log, const platform::CivilDate& month,
                          const std::optional<std::string>& owner) {
    auto start = platform::CivilDate::Parse(log.start_date);
    if (!start) {
        Log::Warning("MenuHistory: the track of \"" + log.username + "\" has no start date (\"" +
                     log.start_date + "\"), not shown");
        return false;
    }
    if (start->year != month.year || start->month != month.month) return false;
    return !owner || log.username == *owner;
}

void MenuHistory::SetNote(const std::string& text) {
    if (noteText) noteText->SetText(text);
    if (note) note->SetActive(!text.empty());
}

void MenuHistory::AddRow(const DataWSSalesLogs& log) {
    std::string name = TrackFileName(log);
    if (auto written = TrackFile::WriteListed(name, log.log); !written)
        Log::Error("MenuHistory: track \"" + name + "\" not stored: " + written.error());
    if (!patrolRouteLogPrefab || !parentList) {
        Log::Warning("MenuHistory: no row template or list");
        return;
    }
    engine::GameObject* row = CreateObject(*patrolRouteLogPrefab, parentList.Get());
    if (!row) return;
    row->SetName(name);
    SetText(*row, "PanelTitle/Name", log.username);
    SetText(*row, "PanelTitle/Time", log.start_date);
    SetText(*row, "Status", "");
    auto* button = row->GetComponent<engine::ui::Button>();
    if (!button) button = &row->AddComponent<engine::ui::Button>();
    button->onClick.AddListener([name, order = log.id_order] { OpenTrack(name, order); });
}

void MenuHistory::OpenTrack(const std::string& fileName, const std::string& orderId) {
    DataMenu& cache = DataMenu::Instance();
    cache.AddDataCacheMenu(kHidePlayerKey, "true");
    cache.AddDataCacheMenu(kTrackKey, fileName);
    // The maps screen titles the track with its order.
    cache.AddDataCacheMenu(kTrackOrderKey, orderId);
    Scene::Next(SceneEnum::MenuMaps, true);
}

}  // namespace korvane::main
