/*
 * Loads the recorded sales paths and turns each into a stored track file and a row that can be
 * tapped. Start prepares the filter and makes the first request; later ones come from the date
 * picker or the dropdowns, all through GetHistory. The answer comes back to
 * GetSalesPathLogsCallback, which adds the rows and ends the loading state. Tapping a row leaves
 * the track's name in the DataMenu cache and moves on to the maps screen.
 */
#include "tracking/history/MenuHistory.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/CustomExtension.h"
#include "net/Envelopes.h"
#include "net/Server.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "support/Tools.h"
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
    // References that are already set are kept; the lookups fill only the gaps.
    if (!parentList) parentList = gameObject().Find(kContentPath);
    if (!patrolRouteLogPrefab) patrolRouteLogPrefab = LoadRes(kRowTemplate);
    if (!monthGDD) monthGDD = gameObject().GetComponentInChildren<GenerateDropdownMonth>(true);
    if (!yearGDD) yearGDD = gameObject().GetComponentInChildren<GenerateDropdownYear>(true);
    if (!datePicker) datePicker = FindObject<quil::ui::DatePickerManager>(kDatePickerPath);
}

void MenuHistory::Start() {
    MenuBehaviour::Start();
    auto platform = engine::Engine::Get().application().platform();
    bool phone = platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
    SetUpFilter(phone);
    engine::Ref<MenuHistory> self(this);
    if (phone && datePicker) {
        // The picker adds onResults to its dialog each time it opens, so setting it once here
        // covers every later choice.
        datePicker->onResults = [self](const std::string& date) {
            if (self) self->GetHistory(date);
        };
    }
    // The first load needs no choice by the user: phones pass today's date as the filter value,
    // other platforms an empty one.
    GetHistory(phone ? Tools::DateShortNow() : "");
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
    // A filter change during a load is dropped, not queued. This also keeps two answers from
    // filling the same list.
    if (isLoading) return;
    isLoading = true;
    ClearChildren(parentList.Get());
    Log::Debug("MenuHistory: loading the tracks" + (date.empty() ? std::string() : " (filter " + date + ")"));
    engine::Ref<MenuHistory> self(this);
    Server::GetSalesPathLogs(
        [self](bool success, const std::string& text) {
            // The answer may arrive after the screen is gone, so the reference is tested first.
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
        // A refused answer is only logged, and the list stays empty because GetHistory has already
        // cleared it.
        if (!answer.IsSuccess()) {
            Log::Debug(answer.message);
        } else {
            for (const DataWSSalesLogs& log : answer.data) AddRow(log);
        }
    }
    // Reached after a failed request, a refused answer and a filled list alike; if it were
    // skipped, GetHistory would ignore all later requests.
    isLoading = false;
    FixVerticalLayout(parentList.Get(), true, 0.0005f);
}

// The file is written before the row is made. A failed write is logged and the row still appears;
// a missing template or list costs the row but not the file.
void MenuHistory::AddRow(const DataWSSalesLogs& log) {
    std::string name = TrackFileName(log);
    // The back-end's text is already the stored (Base64) form of the GPX file.
    if (auto written = TrackFile::WriteStored(name, log.log); !written)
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
    // The listener holds its own copy of the name, since `log` belongs to an answer that is gone
    // by the time of a tap.
    button->onClick.AddListener([name] { OpenTrack(name); });
}

// Both cache entries must be in place before the scene changes, because the maps screen reads them
// while it starts up.
void MenuHistory::OpenTrack(const std::string& fileName) {
    DataMenu& cache = DataMenu::Instance();
    cache.AddDataCacheMenu(kHidePlayerKey, "true");
    cache.AddDataCacheMenu(kTrackKey, fileName);
    Scene::Next(SceneEnum::MenuMaps, true);
}

}  // namespace korvane::main
