#include "sales/ordertrack/MenuOrdersTrack.h"

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "net/json/CustomExtension.h"
#include "platform/location/Location.h"
#include "platform/map/MapMarker.h"
#include "platform/map/MapView.h"
#include "sales/ordertrack/SharingStatusPanel.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "shell/SceneEnum.h"
#include "support/Tools.h"
#include "tracking/live/WSHandler.h"
#include "tracking/pathlog/MapsLogsPath.h"
#include "tracking/records/LiveChannelRecords.h"
#include "ui/ExpandablePanel.h"
#include "ui/PopupManager.h"

namespace korvane::main {
namespace {

using engine::Log;
using engine::ui::TextAnchor;

constexpr float kLayoutFixSeconds = 0.0001f;
constexpr float kRowHeight = 56;
// Taken off the total height once, not for each row.
constexpr float kRowSpacingCorrection = 8;

// An all-zero colour means "keep the template's colour". Alpha counts too, so opaque black (0, 0,
// 0, 1) is a real colour and gets applied.
bool HasColour(engine::Color c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a >= 1e-10f; }

// Strips spaces but not tabs or line breaks. For "  Kota Baru " first is 2 and last is 10, so 9
// characters are kept; text made up of spaces alone gives "".
std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

engine::ui::Text* TextAt(engine::GameObject& row, const char* path) {
    engine::GameObject* found = row.Find(path);
    return found ? found->GetComponent<engine::ui::Text>() : nullptr;
}

void MoveToEnd(engine::GameObject* object) {
    if (object) object->SetAsLastSibling();
}

}  // namespace

std::string MenuOrdersTrack::CachedKey(const char* suffix) {
    return std::string(ToString(SceneEnum::MenuOrdersTrack)) + suffix;
}

void MenuOrdersTrack::Awake() {
    MenuBehaviour::Awake();
    if (!detailItemPrefab) detailItemPrefab = LoadRes(kDetailRowTemplate);
    if (!productSparatorPrefab) productSparatorPrefab = LoadRes(kSeparatorTemplate);
    if (!orderDetailContent) orderDetailContent = gameObject().Find(kDetailContentPath);
    engine::Ref<MenuOrdersTrack> self(this);
    auto bind = [this, self](const char* path, void (MenuOrdersTrack::*handler)()) {
        auto* button = FindObject<engine::ui::Button>(path);
        if (!button) {
            Log::Warning("MenuOrdersTrack: no control " + std::string(path));
            return button;
        }
        button->onClick.AddListener([self, handler] {
            if (self) (self.Get()->*handler)();
        });
        return button;
    };
    startButton_ = bind(kStartSharingPath, &MenuOrdersTrack::StartSharingLocation);
    stopButton_ = bind(kStopSharingPath, &MenuOrdersTrack::StopSharingLocation);
    if (!statusPanel) statusPanel = FindObject<SharingStatusPanel>(kStatusPanelPath);
}

void MenuOrdersTrack::Start() {
    MenuBehaviour::Start();
    if (!map) map = platform::MapView::Instance();
    engine::Ref<MenuOrdersTrack> self(this);
    Scene::SetLeaveGuard(
        *this, [self](std::function<void()> leave) { return self && self->HoldLeaving(std::move(leave)); });
    ShowStatus();
    StartRoutine(Starting());
}

double MenuOrdersTrack::Now() { return engine::Engine::Get().time().unscaledTime; }

engine::Routine MenuOrdersTrack::Starting() {
    LoadOnProgress(false);
    if (WSHandler* channel = WSHandler::Instance()) {
        channel_ = channel;
        engine::Ref<MenuOrdersTrack> self(this);
        channel->AddOnMessageReceive(
            [self](bool status, const std::string& category, const std::string& idSender,
                   const std::string& results) {
                if (self) self->OnWebSocketMessageReceive(status, category, idSender, results);
            },
            this);
        // Listening is reason enough to keep the channel: a lost connection comes back by itself.
        channel->KeepConnected(*this);
    }
    if (platform::Location* location = platform::Location::Instance()) location->SetEnabled(true);
    ShowOrderDetail();
    co_await FixingVerticalLayout(orderDetailContent, true, kLayoutFixSeconds);
    co_await FixingVerticalLayout(gameObject().Find(kDetailAreaPath), true, kLayoutFixSeconds);
    if (auto* panel = FindObject<ExpandablePanel>(kDetailPanelPath)) panel->Hide();
    LoadIsDone(true);
}

void MenuOrdersTrack::Update() {
    if (engine::Engine::Get().input().GetBackKeyDown()) OnBackButtonPressed();
    ShowStatus();
}

SharingStatus::Channel MenuOrdersTrack::ChannelState() const {
    const WSHandler* channel = channel_.Get();
    if (!channel) return SharingStatus::Channel::Off;
    if (channel->IsConnected()) return SharingStatus::Channel::Open;
    if (channel->IsReconnecting()) return SharingStatus::Channel::Reconnecting;
    if (channel->State() == platform::WebSocketState::Connecting) return SharingStatus::Channel::Connecting;
    return SharingStatus::Channel::Off;
}

void MenuOrdersTrack::ShowStatus() {
    // Only the control that changes the state is offered.
    if (startButton_) startButton_->SetInteractable(!IsSharing());
    if (stopButton_) stopButton_->SetInteractable(IsSharing());
    if (statusPanel) statusPanel->Show(status_, ChannelState(), Now());
}

bool MenuOrdersTrack::HoldLeaving(std::function<void()> leave) {
    if (!IsSharing()) return false;
    engine::Ref<MenuOrdersTrack> self(this);
    std::vector<quil::ui::PopupButton> buttons{
        {kLeaveConfirm,
         [self, leave = std::move(leave)] {
             if (!self) return;
             if (self->popupManager) self->popupManager->Hide();
             // Stopped first, so the guard lets the move through.
             self->StopSharingLocation();
             leave();
         },
         Tools::PaletteRed, quil::ui::kPopupWhite},
        {kLeaveCancel,
         [self] {
             if (self && self->popupManager) self->popupManager->Hide();
         },
         quil::ui::kPopupWhite, quil::ui::kPopupGrey},
    };
    PopupWindow("", kLeaveMessage, std::move(buttons), false, false);
    return true;
}

void MenuOrdersTrack::OnDestroy() {
    Scene::ClearLeaveGuard(*this);
    StopAllRoutines();
    RemoveSharingListeners();
    // The channel outlives screens; nothing may reach this one once it is gone.
    if (WSHandler* channel = WSHandler::Instance()) channel->RemoveOnMessageReceive(*this);
    MenuBehaviour::OnDestroy();
}

// ---- details ----

std::string MenuOrdersTrack::Address(const DataPelkOrderDetail& order) {
    std::string joined;
    for (const std::string* part : {&order.kelurahan, &order.kecamatan, &order.kota, &order.provinsi}) {
        // The comma goes in only once something has been joined, so the address cannot begin with
        // one.
        if (!joined.empty()) joined += ", ";
        joined += Trim(Capitalize(*part, true, ' '));
    }
    return joined;
}

// Fills the panel from the cached order. If the cache is empty or unreadable, data stays unset;
// ProductRows then returns nothing and UploadPath refuses to send.
void MenuOrdersTrack::ShowOrderDetail() {
    std::string cached = DataMenu::Instance().GetDataCacheMenu(CachedKey(kDataSuffix));
    if (cached.empty()) {
        Log::Warning("MenuOrdersTrack: no order to show");
        return;
    }
    auto read = net::json::Read<DataPelkOrderDetail>(cached);
    if (!read) {
        Log::Warning("MenuOrdersTrack: the cached order cannot be read: " + read.error());
        return;
    }
    data = std::move(read.value());
    const DataPelkOrderDetail& order = *data;

    auto row = [this](const std::string& key, const std::string& value) {
        CreateItem(key, value, TextAnchor::MiddleLeft, kNoColour, kNoColour, false);
    };
    row("Order ID", order.id_order);
    row("Outlet", order.nama_outlet);
    row("Alamat", Address(order));
    // Sales accounts do not get the row naming the sales person.
    if (Account::Type() != AccountType::Sales) row("Sales", order.sales);
    // Splits at the first space: "2024-03-05 14:20:00" gives the time "14:20:00", which is shown
    // before the formatted date. Without a space the time is left empty.
    size_t space = order.created_at.find(' ');
    std::string time = space == std::string::npos ? "" : order.created_at.substr(space + 1);
    row("Tanggal Transaksi", time + " " + Tools::FormatDate(order.created_at, DateFormat::DD_MMM_YYYY));

    AddSeparator();
    engine::GameObject* line = orderDetailContent ? orderDetailContent->Find("Line") : nullptr;
    // The line already exists in the content, so it has to be moved behind the rows just added to
    // end up between the two separators.
    MoveToEnd(line);
    AddSeparator();

    engine::GameObject* showProducts =
        orderDetailContent ? orderDetailContent->Find("ShowProductsBtn") : nullptr;
    // With enough room the products are listed in place and the button is removed. Otherwise the
    // line goes, and the button moves to the end and opens the same rows in a popup.
    if (ShowAllContent(static_cast<int>(order.product.size()) + 7)) {
        if (showProducts) engine::Engine::Get().Destroy(*showProducts);
        ProductRows(false);
        return;
    }
    if (line) engine::Engine::Get().Destroy(*line);
    if (showProducts) {
        if (auto* button = showProducts->GetComponent<engine::ui::Button>()) {
            engine::Ref<MenuOrdersTrack> self(this);
            button->onClick.AddListener([self] {
                if (self) self->ShowProductsPopup();
            });
        }
        MoveToEnd(showProducts);
    }
}

// Makes two rows for each product: name with unit price, then quantity with line total, so 3
// pieces give a second row keyed "x3". With dontUseParent the rows stay outside the detail content
// and the caller must place them. Rows that could not be created are left out of the result.
std::vector<engine::GameObject*> MenuOrdersTrack::ProductRows(bool dontUseParent) {
    std::vector<engine::GameObject*> rows;
    if (!data) return rows;
    for (const DataPelkOrderDetail::DataProduct& line : data->product) {
        for (engine::GameObject* made :
             {CreateItem(line.nama_product, "@" + Tools::ToMoney(line.harga_per_pcs, false, false),
                         TextAnchor::MiddleLeft, kNoColour, kNoColour, dontUseParent),
              CreateItem("x" + std::to_string(line.qty), Tools::ToMoney(line.total_harga, false, false),
                         TextAnchor::MiddleRight, kNoColour, kNoColour, dontUseParent)})
            if (made) rows.push_back(made);
    }
    return rows;
}

void MenuOrdersTrack::ShowProductsPopup() {
    quil::ui::PopupManager* popup = FindPopupManager();
    if (!popup) {
        Log::Error("MenuOrdersTrack: no popup manager for the product list");
        return;
    }
    popup->ShowDetail("", "Daftar Produk", ProductRows(true), false);
}

engine::GameObject* MenuOrdersTrack::AddSeparator() {
    if (!productSparatorPrefab || !orderDetailContent) {
        Log::Warning("MenuOrdersTrack: no separator template or detail content");
        return nullptr;
    }
    return CreateObject(*productSparatorPrefab, orderDetailContent.Get());
}

engine::GameObject* MenuOrdersTrack::CreateItem(const std::string& key, const std::string& value,
                                                TextAnchor keyAnchor, engine::Color keyColor,
                                                engine::Color valueColor, bool dontUseParent) {
    // The detail content is required only when the row is to be placed in it; popup rows need just
    // the template.
    if (!detailItemPrefab || (!dontUseParent && !orderDetailContent)) {
        Log::Warning("MenuOrdersTrack: no detail row template or detail content");
        return nullptr;
    }
    engine::GameObject* row = dontUseParent ? &engine::Engine::Get().Instantiate(*detailItemPrefab)
                                            : CreateObject(*detailItemPrefab, orderDetailContent.Get());
    if (!row) return nullptr;
    row->SetName(key);
    if (engine::ui::Text* keyText = TextAt(*row, "Key")) {
        keyText->SetText(key);
        keyText->alignment = keyAnchor;
        if (HasColour(keyColor)) keyText->color = keyColor;
    }
    if (engine::ui::Text* valueText = TextAt(*row, "Value")) {
        valueText->SetText(value);
        if (HasColour(valueColor)) valueText->color = valueColor;
    }
    return row;
}

// Tells whether contentCount rows fit in a quarter of the canvas height. For 10 rows the need is
// 56 * 10 - 8 = 552, so the canvas must be taller than 2208. Without a canvas the answer is false,
// which leads to the popup button.
bool MenuOrdersTrack::ShowAllContent(int contentCount) const {
    auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) canvas = gameObject().GetComponentInChildren<engine::ui::Canvas>();
    if (!canvas) return false;
    float height = canvas->transform().rect().height;
    return 0.25f * height > kRowHeight * static_cast<float>(contentCount) - kRowSpacingCorrection;
}

// ---- sharing ----

void MenuOrdersTrack::StartSharingLocation() {
    WSHandler* channel = WSHandler::Instance();
    if (channel) {
        channel_ = channel;
        channel->KeepConnected(*this);
    }
    platform::Location* location = platform::Location::Instance();
    if (!location) {
        Log::Error("MenuOrdersTrack: the location service component is missing");
        status_.NoLocationService();
        return;
    }
    if (!IsSharing()) status_.Start(Now());
    if (Account::Type() == AccountType::Sales) {
        if (!playerMarker && map) playerMarker = &map->CreateMarker(0, 0, kPlayerLabel);
        if (!location->IsRunning()) location->Start();
    }
    // A second start while sharing must not record and send every position twice.
    RemoveSharingListeners();
    engine::Ref<MenuOrdersTrack> self(this);
    locationListener_ = location->onLocationChanged.AddListener([self](engine::Vector2 position) {
        if (self) self->OnLocationChanged(position);
    });
    if (map) tooltipListener_ = map->onPrepareTooltipStyle.AddListener(OnPrepareTooltipStyle);

    if (!logsPath) logsPath = engine::Engine::Get().FindObjectOfType<MapsLogsPath>();
    if (logsPath) {
        std::string start = Tools::DateTimeNow();
        DataMenu::Instance().AddDataCacheMenu(CachedKey(kStartDateSuffix), start);
        logsPath->Init(kCreatorName, true);
        // Journalled, the path survives the app being killed before the stop.
        if (data) logsPath->OpenJournal(data->id_order, Account::Username(), start, kNodeName);
    }
}

// An id of 0 means not registered, so calling this with nothing attached does nothing. The ids are
// reset even when the service or map is already gone, which lets a later start register afresh.
void MenuOrdersTrack::RemoveSharingListeners() {
    if (locationListener_ != 0) {
        if (platform::Location* location = platform::Location::Instance())
            location->onLocationChanged.RemoveListener(locationListener_);
        locationListener_ = 0;
    }
    if (tooltipListener_ != 0) {
        if (map) map->onPrepareTooltipStyle.RemoveListener(tooltipListener_);
        tooltipListener_ = 0;
    }
}

void MenuOrdersTrack::OnLocationChanged(engine::Vector2 position) {
    status_.PositionArrived();
    if (!playerMarker) return;
    playerMarker->SetPosition(position.x, position.y);
    if (map) map->Redraw();
    if (logsPath) {
        size_t before = logsPath->Count();
        auto added = logsPath->AddLocation("Record " + std::to_string(before + 1), position, kNodeName);
        if (!added) Log::Warning("MenuOrdersTrack: position not recorded: " + added.error());
        if (logsPath->Count() > before) status_.Recorded({position.x, position.y});
    }
    if (Account::Type() != AccountType::Sales) return;
    DataWSMaps message;
    message.username = Account::Username();
    message.date = Tools::DateTimeNow();
    message.nama = Account::NamaWarga();
    message.altitude = 0;
    message.longitude = position.x;
    message.latitude = position.y;
    // Sent at once on an open channel; otherwise it waits, replacing the one before, until the channel is
    // back: the older positions are in the recording anyway.
    if (WSHandler* channel = WSHandler::Instance())
        channel->SendLatest(kLiveCategory, "", CustomExtension::ToJson(message));
}

void MenuOrdersTrack::OnWebSocketMessageReceive(bool status, const std::string& category,
                                                const std::string& idSender, const std::string& results) {
    if (!status || category != kLiveCategory || idSender.empty()) return;
    if (results.empty()) return;
    auto read = net::json::Read<DataWSMaps>(results);
    if (!read) {
        Log::Warning("MenuOrdersTrack: a live position cannot be read: " + read.error());
        return;
    }
    const DataWSMaps& at = read.value();
    // A peer's message is outside input: a position off the globe is dropped, not drawn.
    if (!(at.longitude >= -180 && at.longitude <= 180 && at.latitude >= -90 && at.latitude <= 90)) {
        // The test asks for "in range" and negates it, so a NaN, which fails every comparison, is
        // dropped as well as a latitude of 91.
        Log::Warning("MenuOrdersTrack: a live position off the map from " + idSender);
        return;
    }
    auto known = othersMarker.find(idSender);
    // A known sender's marker is moved, not duplicated. An entry whose marker is null falls
    // through and is replaced by a new one below.
    if (known != othersMarker.end() && known->second) {
        known->second->SetPosition(at.longitude, at.latitude);
        return;
    }
    if (!map) {
        Log::Warning("MenuOrdersTrack: no map for the position of " + idSender);
        return;
    }
    othersMarker[idSender] = &map->CreateMarker(at.longitude, at.latitude, at.nama);
}

void MenuOrdersTrack::OnPrepareTooltipStyle(platform::MarkerTooltipStyle& style) {
    // Scales the text with the screen width in whole numbers: 1080 wide gives 1080 / 16 = 67.
    style.fontSize = static_cast<int>(engine::Engine::Get().input().screenSize().x) / 16;
}

void MenuOrdersTrack::StopSharingLocation() {
    platform::Location* location = platform::Location::Instance();
    if (!location) {
        Log::Error("MenuOrdersTrack: the location service component is missing");
        return;
    }
    bool wasSharing = IsSharing();
    RemoveSharingListeners();
    location->Stop();
    if (wasSharing) status_.Stop(Now());
    if (!logsPath) logsPath = engine::Engine::Get().FindObjectOfType<MapsLogsPath>();
    if (logsPath) UploadPath(DataMenu::Instance().GetDataCacheMenu(CachedKey(kStartDateSuffix)));
    if (WSHandler* channel = WSHandler::Instance()) channel->Disconnect();
}

void MenuOrdersTrack::UploadPath(const std::string& start) {
    // Without a waypoint nothing is written, and the last saved file belongs to an earlier path.
    bool recorded = logsPath->Count() > 0;
    if (auto saved = logsPath->Save(start); !saved) {
        Log::Error("MenuOrdersTrack: the path was not saved: " + saved.error());
        status_.SetUpload(SharingStatus::Upload::NotStored, Outbox::kNotStoredText);
        return;
    }
    if (!recorded) {
        Log::Warning("MenuOrdersTrack: no position was recorded; nothing to upload");
        status_.SetUpload(SharingStatus::Upload::Nothing);
        return;
    }
    if (!data) {
        Log::Error("MenuOrdersTrack: no order to upload the path for");
        status_.SetUpload(SharingStatus::Upload::Nothing);
        return;
    }
    status_.SetUpload(SharingStatus::Upload::Sending);
    engine::Ref<MenuOrdersTrack> self(this);
    // Kept until the back-end has it: a failed upload goes again by itself, with no popup of its own. The
    // screen may be gone by the time the first attempt ends (left right after stopping).
    bool queued = logsPath->QueueUpload(Account::Username(), data->id_order, start, Tools::DateTimeNow(),
                                        [self, round = status_.round()](const OutboxSettled& settled) {
                                            if (self && self->status_.round() == round)
                                                self->status_.Settled(settled);
                                        });
    if (!queued) status_.SetUpload(SharingStatus::Upload::NotStored, Outbox::kNotStoredText);
}

}  // namespace korvane::main
