// Every screen from its real template, laid out with the real fonts, saved as PNG through the automation's
// screenshot path and read back. Each case names regions that must show their colour or their text, so a
// blank, shifted or half-drawn screen fails. Every frame also goes through the window's painter, which draws
// only frames that changed something visible, and only their changed rectangles: each frame it draws, and
// the screen at the picture, must equal a full redraw pixel for pixel. With FIELDSALES_SCREENSHOT_DIR
// set the PNGs are kept there.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ScreenRules.h"
#include "account/Account.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCatalogue.h"
#include "engine/ui/UiSystems.h"
#include "fixtures/CaseName.h"
#include "fixtures/EnglishTexts.h"
#include "fixtures/FakeHttp.h"
#include "fixtures/FakeWebSocket.h"
#include "fixtures/Screenshot.h"
#include "fixtures/StoreFixture.h"
#include "hosts/sdl/ScreenPainter.h"
#include "hosts/sdl/SdlFontMetrics.h"
#include "net/UWRHandler.h"
#include "outbox/Outbox.h"
#include "platform/camera/ImageCodec.h"
#include "platform/camera/SourceCamera.h"
#include "platform/language/Language.h"
#include "platform/location/Location.h"
#include "sales/ordercreate/PopupSubMenuContentOrderCreate.h"
#include "sales/registration/PopupSubMenuContentOutletCreate.h"
#include "shell/DataMenu.h"
#include "shell/SceneStack.h"
#include "shell/ScreenRequestUi.h"
#include "shell/home/MenuHome.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "shell/startup/MaintenanceCheck.h"
#include "shell/startup/OfflineMode.h"
#include "templates/Registry.h"
#include "templates/ShowcaseScene.h"
#include "templates/Theme.h"
#include "ui/OfflineBanner.h"
#include "ui/SelectionManager.h"

namespace {

using namespace screenshot_test;
using namespace korvane::main;
namespace fs = std::filesystem;
namespace theme = templates::theme;

struct Region {
    const char* path;  // from the scene's canvas
    engine::Color colour;
    double share;  // at least this share of the region's middle shows the colour
};

struct Case {
    const char* scene;
    AccountType account;
    std::function<void()> prepare;
    std::vector<Region> regions;
    std::vector<const char*> texts;      // labels whose text must leave ink on their background
    int frames = 150;                    // past the sheet and overlay animations and the layout
    std::vector<OutboxEntry> waiting{};  // writes left in the outbox, the back-end out of reach
    const char* shot = nullptr;          // the picture's name when not the scene's
    // Answers to the screen's first requests: the end of the request's URL, and the body.
    std::vector<std::pair<std::string, std::string>> answers{};
    // What the user does once the screen is up, before the picture.
    std::function<void()> then{};
};

// The shared background behind every signed-in screen, as the home screen brings it up on the way there.
void BackgroundFromHome() {
    auto& engine = engine::Engine::Get();
    engine::GameObject* prototype = quil::ExtendedBehaviour::LoadResStatic(MenuHome::kBackgroundTemplate);
    ASSERT_NE(prototype, nullptr);
    engine.DontDestroyOnLoad(engine.Instantiate(*prototype));
}

// The order tracking screen's order, and a live channel in memory with positions pushed in as a phone's
// location service would report them.
void TrackingScreen() {
    auto& engine = engine::Engine::Get();
    engine.AddSystem<ordertrack_test::FakeWebSocket>();
    engine.AddSystem<platform::Location>(engine.time(), nullptr);
    Account::SetUsername("sales1");
    DataMenu::Instance().AddDataCacheMenu(
        "MenuOrdersTrack.data",
        R"({"id_order":"ORD-0001","nama_outlet":"Toko Sumber Rejeki","kelurahan":"CIDENG",)"
        R"("kecamatan":"GAMBIR","kota":"KOTA ADM. JAKARTA PUSAT","provinsi":"DKI JAKARTA",)"
        R"("created_at":"2026-12-01 09:15:00","product":[{"kode_product":"PRD-001",)"
        R"("nama_product":"Beras Premium 5 kg","qty":2,"harga_per_pcs":72000,"total_harga":144000}]})");
}
void Advance(double seconds) {
    engine::FrameInput input;
    input.screenSize = {kWidth, kHeight};
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine::Engine::Get().Tick(1.0 / 60, input);
}
void Tap(const std::string& path) {
    engine::GameObject* object = engine::Engine::Get().FindByPath(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<engine::ui::Button>()->Click();
    Advance(0.1);
}
void TapOnTrack(const char* name) { Tap(std::string("Canvas/") + name); }
// Sharing for a minute and five seconds along three points, about 1.4 km.
void ShareAlongAPath() {
    TapOnTrack("StartSharingBtn");
    for (auto [lon, lat] : {std::pair{106.8272, -6.1754}, {106.8300, -6.1800}, {106.8350, -6.1880}}) {
        ASSERT_TRUE(platform::Location::Instance()->Push(lon, lat));
        Advance(20);
    }
    Advance(5);
}
ordertrack_test::FakeWebSocket& Live() {
    return *engine::Engine::Get().GetSystem<ordertrack_test::FakeWebSocket>();
}

// The registration panel over the order form with a stored position, its photo row shown; with `camera`
// a camera that hands out a striped picture, and the photo taken.
void RegistrationWithPhoto(bool camera) {
    auto& engine = engine::Engine::Get();
    if (camera) {
        platform::Picture shot;
        shot.width = 1200;
        shot.height = 900;
        shot.rgba.resize(static_cast<size_t>(shot.width) * shot.height * 4);
        for (size_t i = 0; i < shot.rgba.size(); i += 4) {
            const bool stripe = (i / 4 % shot.width) / 150 % 2 == 0;
            shot.rgba[i] = stripe ? 30 : 240;
            shot.rgba[i + 1] = stripe ? 120 : 200;
            shot.rgba[i + 2] = stripe ? 200 : 40;
            shot.rgba[i + 3] = 255;
        }
        const std::string source = engine.application().persistentDataPath() + "/shot-source.jpg";
        std::ofstream(source, std::ios::binary) << platform::EncodeJpeg(shot).value();
        engine.AddSystem<platform::SourceCamera>(source);
    }
    DataMenu::Instance().AddDataCacheMenu("MenuOrdersCreate.create.coordinate", "106.8,-6.2");
    engine::GameObject* prototype = engine.templates().Load(PopupSubMenuContentOutletCreate::kTemplate);
    ASSERT_NE(prototype, nullptr);
    PopupSubMenuManager::Instance()->Show(prototype->GetComponent<PopupSubMenuContentOutletCreate>());
    Advance(1);
    auto* form = engine.FindObjectOfType<PopupSubMenuContentOutletCreate>();
    ASSERT_NE(form, nullptr);
    form->selectPhotoBtn->Click();
    Advance(0.5);
}

OutboxEntry WaitingOrder(const char* summary) {
    OutboxEntry entry;
    entry.kind = OutboxKind::Order;
    entry.operation = "order/send_pesanan";
    entry.summary = summary;
    // A fixed moment, so that the two language passes show the same time.
    entry.createdAt = 1798958040;  // 2027-01-03 in any time zone
    entry.fields = {{"id_outlet", "7"},
                    {"product", R"([{"kode_product":"P1","id_kode_outlet":"7","qty":2}])"}};
    return entry;
}

// What a screen may break of the readability rules, and why.
struct Allowed {
    const char* shot;
    const char* finding;  // its start
    const char* reason;
};
const Allowed kAllowed[] = {
    {"SplashScreen", "contrast \"Domity\"", "taken mid-fade: the artwork fades in from the red band"},
    {"SplashScreen", "contrast \"Penjualan lapangan\"", "taken mid-fade, as its title"},
};

class SceneScreenshotTest : public account_test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        auto metrics = hosts::SdlFontMetrics::Create();
        ASSERT_TRUE(metrics) << metrics.error();
        engine::ui::FontMetrics::Set(std::move(metrics.value()));
        engine::ui::InstallUi(*engine);
        engine->AddSystem<korvane::main::ScreenRequestUi>();
        // Requests stay unanswered: these are pictures of the screens, not of their data.
        http_ = &engine->AddSystem<testing_support::FakeHttp>();
        templates::RegisterAll();
        templates::ShowcaseScene::Register();
        quil::scene::SceneStack::Clear();
        const char* kept = std::getenv("FIELDSALES_SCREENSHOT_DIR");
        dir_ = kept && *kept ? fs::path(kept)
                             : fs::temp_directory_path() / ("scene-shots-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        window_ = std::make_unique<hosts::ScreenPainter>(kWidth, kHeight);
        staleFrames_ = 0;
    }
    void TearDown() override {
        engine::ui::FontMetrics::Set(nullptr);
        if (!std::getenv("FIELDSALES_SCREENSHOT_DIR")) fs::remove_all(dir_);
        StoreFixture::TearDown();
    }
    void Frames(int n) {
        engine::FrameInput input;
        input.screenSize = {kWidth, kHeight};
        for (int i = 0; i < n; ++i) {
            engine->Tick(1.0 / 60, input);
            if (!window_->Paint(*engine).empty() && StalePixels() > 0) ++staleFrames_;
        }
    }
    // Pixels where the window's screen differs from the same frame drawn from nothing.
    int StalePixels() {
        hosts::SoftwareRenderer full(kWidth, kHeight);
        full.Render(engine::ui::BuildDrawList(*engine));
        const SDL_Surface* a = full.surface();
        const SDL_Surface* b = window_->screen().surface();
        int stale = 0;
        for (int row = 0; row < kHeight; ++row) {
            auto* x =
                reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(a->pixels) + row * a->pitch);
            auto* y =
                reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(b->pixels) + row * b->pitch);
            for (int col = 0; col < kWidth; ++col) stale += x[col] != y[col];
        }
        return stale;
    }
    static engine::Rect Middle(engine::Rect r) {
        return {r.x + r.width / 4, r.y + r.height / 4, r.width / 2, r.height / 2};
    }

    // Queues `entries` and fails their first attempts, as with no network.
    void LeaveWaiting(Outbox& outbox, const std::vector<OutboxEntry>& entries) {
        for (const OutboxEntry& entry : entries) {
            outbox.Queue(entry, nullptr, false);
            Frames(2);
            FailOutstanding();
        }
    }
    void FailOutstanding() {
        for (size_t i = 0; i < http_->sent.size(); ++i)
            if (!http_->sent[i].transfer->done())
                http_->Fail(i, "Could not resolve host", platform::HttpFailure::NoConnection);
        Frames(2);
    }

    fs::path dir_;
    hosts::ScreenCapture capture_;
    testing_support::FakeHttp* http_ = nullptr;
    std::unique_ptr<hosts::ScreenPainter> window_;
    int staleFrames_ = 0;  // drawn frames whose window differed from a full redraw
};

// Pasted into the region paths of the order form, which lives in the sheet rather than on the canvas.
#define ORDER_FORM "CanvasSubMenu/Popup/Panel/Content/PopupSubMenuContentOrderCreate"
#define OUTLET_FORM "CanvasSubMenu/Popup/Panel/Content/PopupSubMenuContentOutletCreate"
// The first card of the outbox screen.
#define OUTBOX_ROW "Canvas/Container/Viewport/Content/Entry1"

std::vector<Case> Screens() {
    return {
        // Mid-fade, before its first request puts the loading overlay up.
        {"SplashScreen", AccountType::Guest, nullptr, {{"Canvas", theme::kRed, 0.5}}, {}, 60},
        {"SignIn",
         AccountType::Guest,
         nullptr,
         {{"Canvas/Band", theme::kRed, 0.5},
          {"Canvas/Form/UsernameIF", theme::kGreyLight, 0.5},
          {"Canvas/Form/SignInBtn", theme::kRed, 0.5}},
         {"Canvas/Form/UsernameIF/Placeholder", "Canvas/Version"}},
        {"MenuHome",
         AccountType::Sales,
         [] { Account::SetNamaWarga("Budi Santoso"); },
         {{"Canvas/ParentList/Content/ListMenuApp/MenuOrdersBtn", theme::kWhite, 0.3}},
         {"Canvas/ParentList/Content/ListMenuApp/MenuOrdersBtn"}},
        // The widget showcase, which the tests register beside the app's screens.
        {templates::ShowcaseScene::kName,
         AccountType::Guest,
         nullptr,
         {{"Canvas/Header", theme::kRed, 0.5},
          {"Canvas/Form/Input", theme::kGreyLight, 0.5},
          {"Canvas/Form/Buttons/Tambah", theme::kRed, 0.5},
          {"Canvas/Form/Buttons/Keluar", theme::kMaroon, 0.5}},
         {"Canvas/Form/Input/Placeholder", "Canvas/Form/Options/Toggle/Label",
          "Canvas/Scroll/Content/Card 01/Title"}},
        // The sign-in's popup when the back-end cannot be reached.
        {"SignIn",
         AccountType::Guest,
         nullptr,
         {},
         {"CanvasPopup/PanelPopup/PanelTitle/Title", "CanvasPopup/PanelPopup/PanelMessage/Message"},
         150,
         {},
         "SignIn-noconnection",
         {},
         [] {
             auto& engine = engine::Engine::Get();
             engine.FindByPath("Canvas/Form/UsernameIF")
                 ->GetComponent<engine::ui::InputField>()
                 ->SetText("sales1");
             engine.FindByPath("Canvas/Form/PasswordIF")
                 ->GetComponent<engine::ui::InputField>()
                 ->SetText("rahasia");
             Tap("Canvas/Form/SignInBtn");
             Advance(1);
             auto* http = engine.GetSystem<testing_support::FakeHttp>();
             for (size_t i = 0; i < http->sent.size(); ++i)
                 if (!http->sent[i].transfer->done())
                     http->Fail(i, "Could not resolve host", platform::HttpFailure::NoConnection);
             Advance(1);
         }},
        {"MenuProfile",
         AccountType::Sales,
         [] { Account::SetUsername("sales1"); },
         {{"Canvas/ParentList/Content/ProfileList", theme::kWhite, 0.5},
          {"Canvas/ParentList/Content/LogoutBtn", theme::kRed, 0.5}},
         {"Canvas/ParentList/Content/ProfileList"}},
        // The sign-out question over the profile.
        {"MenuProfile",
         AccountType::Sales,
         BackgroundFromHome,
         {},
         {"CanvasPopup/PanelPopup/PanelMessage/Message"},
         150,
         {},
         "MenuProfile-logout",
         {},
         [] {
             Tap("Canvas/ParentList/Content/LogoutBtn");
             Advance(1);
         }},
        // The user agreement, opened from the profile, with the agreement built into the app.
        {"MenuProfile",
         AccountType::Sales,
         BackgroundFromHome,
         {},
         {"CanvasPopup/PanelPopup/PanelMessage/Message", "CanvasPopup/PanelPopup/PanelNotice/Notice"},
         150,
         {},
         "MenuProfile-agreement",
         {},
         [] {
             Tap("Canvas/ParentList/Content/AgreementBtn");
             Advance(1);
             auto* http = engine::Engine::Get().GetSystem<testing_support::FakeHttp>();
             for (size_t i = 0; i < http->sent.size(); ++i)
                 if (!http->sent[i].transfer->done())
                     http->Answer(i, 200,
                                  R"({"status":"success","message":"ok",)"
                                  R"("data":{"file_url":"","status_agreement":0}})");
             Advance(1);
         }},
        {"MenuMaintenance",
         AccountType::Guest,
         [] {
             DataMenu::Instance().MenuType = SceneEnum::MenuUpdateApp;
             DataMenu::Instance().AddDataCacheMenu("MenuMaintenance.message", "Versi terbaru telah hadir");
         },
         {{"Canvas/Panel/Submit2Btn", theme::kDark, 0.3}},
         {"Canvas/ParentList/Content/Message"}},
        // Started without the back-end: the notice for a visitor, home with the banner for a stored user.
        {"MenuMaintenance",
         AccountType::Guest,
         [] {
             DataMenu::Instance().MenuType = SceneEnum::MenuMaintenance;
             DataMenu::Instance().AddDataCacheMenu("MenuMaintenance.title", "Domity Offline");
             DataMenu::Instance().AddDataCacheMenu("MenuMaintenance.message",
                                                   MaintenanceCheck::kNoConnection);
         },
         {{"Canvas/Panel/SubmitBtn", theme::kRed, 0.5}},
         {"Canvas/ParentList/Content/Message"},
         150,
         {},
         "MenuMaintenanceOffline"},
        {"MenuHome",
         AccountType::Sales,
         [] {
             Account::SetNamaWarga("Budi Santoso");
             quil::ui::OfflineBanner::SetStanding(OfflineMode::kBannerText);
         },
         {{"CanvasOffline/Panel", engine::Color::FromBytes(70, 70, 76), 0.5},
          {"Canvas/ParentList/Content/ListMenuApp/MenuOrdersBtn", theme::kWhite, 0.3}},
         {"Canvas/ParentList/Content/ListMenuApp/MenuOrdersBtn"},
         150,
         {},
         "MenuHomeOffline"},
        // The order form in the sub-menu sheet, slid up over its screen.
        {"MenuOrdersCreate",
         AccountType::Sales,
         nullptr,
         {{ORDER_FORM "/Viewport/Content/Outlet/ChooseBtn", theme::kDark, 0.5},
          {ORDER_FORM "/Payment/MethodBtn", theme::kGreyLight, 0.5}},
         {ORDER_FORM "/Viewport/Content/Outlet/ChooseBtn", ORDER_FORM "/Payment/MethodBtn"}},
        // A filled order form: the outlet, two product rows and the total above the send button.
        {"MenuOrdersCreate",
         AccountType::Sales,
         [] {
             DataMenu::Instance().AddDataCacheMenu(
                 "MenuOrdersCreate.selectedOutlet",
                 R"({"id_outlet":"7","id_kode_outlet":"K7","kode_outlet":"MT","nama_outlet":"Toko Sumber Rejeki",)"
                 R"("no_telp":"0811","nama_jalan":"Jl. Merdeka 1","kelurahan":"CIDENG","kecamatan":"GAMBIR",)"
                 R"("kota":"JAKARTA PUSAT","provinsi":"DKI JAKARTA"})");
             DataMenu::Instance().AddDataCacheMenu(
                 "MenuOrdersCreate.selectedProducts",
                 R"({"products":[{"kode_product":"P1","nama_product":"Beras Premium 5 kg","harga":72000,"stock":9},)"
                 R"({"kode_product":"P2","nama_product":"Minyak Goreng 2 L","harga":38500,"stock":4}]})");
         },
         {{ORDER_FORM "/Payment/PayBtn", theme::kMaroon, 0.5}},
         {ORDER_FORM "/Total/Label", ORDER_FORM "/Total/Value", ORDER_FORM "/Viewport/Content/Items"},
         150,
         {},
         "MenuOrdersCreate-filled"},
        // The registration form after "Ambil Foto": the photo as a thumbnail under its buttons, and without a
        // camera the popup that says so.
        {"MenuOrdersCreate",
         AccountType::Sales,
         nullptr,
         {{OUTLET_FORM "/Viewport/Content/Photo/Panel/ChooseBtn", theme::kDark, 0.5}},
         {OUTLET_FORM "/Viewport/Content/Photo/Thumbnail"},
         150,
         {},
         "OutletCreate-photo",
         {},
         [] { RegistrationWithPhoto(true); }},
        {"MenuOrdersCreate",
         AccountType::Sales,
         nullptr,
         {},
         {"CanvasPopup/PanelPopup/PanelMessage/Message"},
         150,
         {},
         "OutletCreate-nocamera",
         {},
         [] { RegistrationWithPhoto(false); }},
        // The outlet picker after a search that finds nothing: it says so.
        {"MenuOrdersCreate",
         AccountType::Sales,
         nullptr,
         {},
         {"CanvasSelection/Popup/PanelPopup/NoHits/Text"},
         150,
         {},
         "Selection-noresult",
         {},
         [] {
             auto& engine = engine::Engine::Get();
             engine.FindByPath(ORDER_FORM "/Viewport/Content/Outlet/ChooseBtn")
                 ->GetComponent<engine::ui::Button>()
                 ->Click();
             Advance(0.1);
             auto* http = engine.GetSystem<testing_support::FakeHttp>();
             for (size_t i = 0; i < http->sent.size(); ++i)
                 if (http->sent[i].request.url.ends_with("/Outlet/getAllList") &&
                     !http->sent[i].transfer->done())
                     http->Answer(
                         i, 200,
                         R"({"status":"success","message":"ok","data":[{"id_outlet":"7",)"
                         R"("nama_outlet":"Toko Sumber Rejeki","no_telp":"0811","nama_jalan":"Jl. Merdeka 1"}]})");
             Advance(1);
             quil::ui::SelectionManager::Instance()->searchIF->SetText("bandung");
         }},
        // A form with an outlet chosen, closed with its close button: the question before it is discarded.
        {"MenuOrdersCreate",
         AccountType::Sales,
         nullptr,
         {},
         {"CanvasPopup/PanelPopup/PanelTitle/Title"},
         150,
         {},
         "MenuOrdersCreate-discard",
         {},
         [] {
             auto& engine = engine::Engine::Get();
             engine.FindObjectOfType<PopupSubMenuContentOrderCreate>()->selectedOutlet = DataPelkOutlet{};
             engine.FindByPath("CanvasSubMenu/Popup/Panel/CloseBtn")
                 ->GetComponent<engine::ui::Button>()
                 ->Click();
         }},
        // Over a tile-less map (its grid), the sharing controls and the order's collapsed detail panel.
        {"MenuOrdersTrack",
         AccountType::Sales,
         TrackingScreen,
         {{"Canvas/StartSharingBtn", theme::kRed, 0.5},
          {"Canvas/Map", engine::Color::FromBytes(236, 234, 228), 0.5}},
         {"Canvas/StartSharingBtn", "Canvas/StopSharingBtn", "Canvas/SharingStatus/Top/State",
          "Canvas/SharingStatus/Top/Channel"}},
        // Sharing over an open channel: the start control is greyed, the card counts time, points, distance.
        {"MenuOrdersTrack",
         AccountType::Sales,
         TrackingScreen,
         {{"Canvas/StopSharingBtn", theme::kWhite, 0.5}, {"Canvas/SharingStatus", theme::kWhite, 0.3}},
         {"Canvas/StopSharingBtn", "Canvas/SharingStatus/Top/State", "Canvas/SharingStatus/Top/Channel",
          "Canvas/SharingStatus/Stats"},
         150,
         {},
         "MenuOrdersTrack-sharing",
         {},
         ShareAlongAPath},
        // The channel lost while sharing and the server out of reach: the card says it is coming back.
        {"MenuOrdersTrack",
         AccountType::Sales,
         TrackingScreen,
         {{"Canvas/StopSharingBtn", theme::kWhite, 0.5}},
         {"Canvas/SharingStatus/Top/Channel", "Canvas/SharingStatus/Stats"},
         150,
         {},
         "MenuOrdersTrack-reconnecting",
         {},
         [] {
             ShareAlongAPath();
             Live().unreachable = true;
             Live().Latest()->Drop();
             Advance(0.5);
         }},
        // Sharing with no position reported for more than ten seconds.
        {"MenuOrdersTrack",
         AccountType::Sales,
         TrackingScreen,
         {{"Canvas/StopSharingBtn", theme::kWhite, 0.5}},
         {"Canvas/SharingStatus/Notice", "Canvas/SharingStatus/Stats"},
         150,
         {},
         "MenuOrdersTrack-nogps",
         {},
         [] {
             TapOnTrack("StartSharingBtn");
             Advance(11);
         }},
        // Stopped with the back-end out of reach: the track is kept to go later.
        {"MenuOrdersTrack",
         AccountType::Sales,
         TrackingScreen,
         {{"Canvas/StartSharingBtn", theme::kRed, 0.5}},
         {"Canvas/SharingStatus/Notice", "Canvas/SharingStatus/Stats", "Canvas/SharingStatus/Top/State"},
         150,
         {},
         "MenuOrdersTrack-stopped",
         {},
         [] {
             ShareAlongAPath();
             TapOnTrack("StopSharingBtn");
             auto* http = engine::Engine::Get().GetSystem<testing_support::FakeHttp>();
             for (size_t i : http->SentTo(http->sent.empty() ? "" : http->sent.back().request.url))
                 if (!http->sent[i].transfer->done())
                     http->Fail(i, "Could not resolve host", platform::HttpFailure::NoConnection);
             Advance(0.2);
         }},
        {"MenuAttendenceLocation",
         AccountType::Employee,
         nullptr,
         {{"Canvas/ParentList/Content/Legend", theme::kWhite, 0.5}},
         {"Canvas/ParentList/Content/Calender/Nav/MonthText"}},
        // The home screen's line that counts the writes still on the device.
        {"MenuHome",
         AccountType::Sales,
         [] { Account::SetUsername("sales1"); },
         {{"Canvas/ParentList/Content/OutboxBtn", theme::kWhite, 0.3}},
         {"Canvas/ParentList/Content/OutboxBtn/Text"},
         150,
         {WaitingOrder("Toko Maju - 2 produk"), WaitingOrder("Toko Baru - 1 produk")},
         "MenuHome-waiting"},
        {"MenuOutbox",
         AccountType::Sales,
         [] {
             Account::SetUsername("sales1");
             BackgroundFromHome();
         },
         {{OUTBOX_ROW "/Buttons/SendBtn", theme::kRed, 0.5},
          {OUTBOX_ROW "/Buttons/DiscardBtn", theme::kGreyLight, 0.5}},
         {OUTBOX_ROW "/Summary", OUTBOX_ROW "/State", OUTBOX_ROW "/Time"},
         150,
         {WaitingOrder("Toko Maju - 2 produk"), WaitingOrder("Toko Baru - 1 produk")}},
        {"MenuOutbox",
         AccountType::Sales,
         BackgroundFromHome,
         {},
         {"Canvas/Empty"},
         150,
         {},
         "MenuOutbox-empty"},
        // A phone user's month without tracks: the picker over the note that says so.
        {"MenuHistory",
         AccountType::Sales,
         [] {
             Account::SetUsername("sales1");
             engine::Engine::Get().application().info.platform = engine::RuntimePlatform::Android;
             BackgroundFromHome();
         },
         {{"Canvas/Container/Viewport/Filter/DatePickerBtn", theme::kWhite, 0.5},
          {"Canvas/Container/Viewport/Note", theme::kWhite, 0.5}},
         {"Canvas/Container/Viewport/Note/Text", "Canvas/Container/Viewport/Filter/DatePickerBtn/Label"},
         150,
         {},
         "MenuHistory-empty",
         {{"/Track/getAllList", R"({"status":"success","message":"Data found","data":[]})"}}},
        // A waiting order above the back-end's; its attempt after their answer fails again.
        {"MenuOrders",
         AccountType::Sales,
         [] {
             Account::SetUsername("sales1");
             BackgroundFromHome();
         },
         {{"Canvas/CreateOrderBtn", theme::kRed, 0.5}},
         {"Canvas/Container/Viewport/Content/Outbox1/PanelTitle/Name",
          "Canvas/Container/Viewport/Content/Outbox1/Status",
          "Canvas/Container/Viewport/Content/ORD-9/Status"},
         150,
         {WaitingOrder("Toko Maju - 2 produk")},
         nullptr,
         {{"/order/getAllList",
           R"({"status":"success","message":"ok","data":[{"created_at":"2026-12-03 14:30:00","id_order":"ORD-9",)"
           R"("nama_outlet":"Toko Sumber Rejeki","product":[{"kode_product":"P1","qty":2,"total_harga":144000}]}]})"}}},
        // Lists the back-end has nothing for, and a depot search that finds nothing: the note says so.
        {"MenuOrders",
         AccountType::Sales,
         BackgroundFromHome,
         {{"Canvas/Container/Viewport/Note", theme::kWhite, 0.5}},
         {"Canvas/Container/Viewport/Note/Text"},
         150,
         {},
         "MenuOrders-empty",
         {{"/order/getAllList", R"({"status":"success","message":"ok","data":[]})"}}},
        {"MenuOutlet",
         AccountType::Sales,
         BackgroundFromHome,
         {{"Canvas/Container/Viewport/Note", theme::kWhite, 0.5}},
         {"Canvas/Container/Viewport/Note/Text"},
         150,
         {},
         "MenuOutlet-empty",
         {{"/Outlet/getAllList", R"({"status":"success","message":"ok","data":[]})"}}},
        {"MenuStocks",
         AccountType::Sales,
         BackgroundFromHome,
         {{"Canvas/Container/Viewport/Note", theme::kWhite, 0.5}},
         {"Canvas/Container/Viewport/Note/Text", "Canvas/Container/Search/InputField/Text Area/Text"},
         150,
         {},
         "MenuStocks-noresult",
         {{"/List_depo/getListDepo", R"({"status":"success","message":"ok","data":[{"kode":"DP-JKT",)"
                                     R"("nama":"Depo Jakarta","kota":"KOTA ADM. JAKARTA PUSAT"}]})"}},
         [] {
             Advance(0.1);
             engine::Engine::Get()
                 .FindByPath("Canvas/Container/Search/InputField")
                 ->GetComponent<engine::ui::InputField>()
                 ->SetText("bandung");
         }},
        // The orders out of reach and nothing kept from before: the connection popup over the list.
        {"MenuOrders",
         AccountType::Sales,
         [] {
             Account::SetUsername("sales1");
             BackgroundFromHome();
         },
         {},
         {},
         150,
         {},
         "MenuOrders-popup",
         {},
         [] {
             auto* http = engine::Engine::Get().GetSystem<testing_support::FakeHttp>();
             for (size_t i = 0; i < http->sent.size(); ++i)
                 if (!http->sent[i].transfer->done())
                     http->Fail(i, "Could not resolve host", platform::HttpFailure::NoConnection);
             Advance(1);
         }},
        // The form with its outlet and a product picked: the quantity's buttons and field.
        {"MenuOrdersCreate",
         AccountType::Sales,
         [] {
             Account::SetUsername("sales1");
             DataMenu::Instance().AddDataCacheMenu(
                 "MenuOrdersCreate.selectedOutlet",
                 R"({"id_outlet":"7","id_kode_outlet":"K7","kode_outlet":"MT","nama_outlet":"Toko Sumber Rejeki",)"
                 R"("no_telp":"0812","nama_jalan":"Jl. Merdeka 1","kota":"KOTA BANDUNG"})");
             DataMenu::Instance().AddDataCacheMenu(
                 "MenuOrdersCreate.selectedProducts",
                 R"({"products":[{"kode_product":"P1","nama_product":"Beras Premium 5 kg","harga":72000,"stock":12}]})");
         },
         {{ORDER_FORM "/Payment/MethodBtn", theme::kGreyLight, 0.5}},
         {},
         150,
         {},
         "MenuOrdersCreate-products"},
        // The outlet picker over the form, with the back-end's outlets.
        {"MenuOrdersCreate",
         AccountType::Sales,
         [] { Account::SetUsername("sales1"); },
         {},
         {},
         150,
         {},
         "MenuOrdersCreate-outlets",
         {},
         [] {
             Tap(ORDER_FORM "/Viewport/Content/Outlet/ChooseBtn");
             Advance(1);
             auto* http = engine::Engine::Get().GetSystem<testing_support::FakeHttp>();
             for (size_t i = 0; i < http->sent.size(); ++i)
                 if (!http->sent[i].transfer->done())
                     http->Answer(i, 200,
                                  R"({"status":"success","data":[{"id_outlet":"7","kode_outlet":"MT",)"
                                  R"("nama_outlet":"Toko Sumber Rejeki","nama_jalan":"Jl. Merdeka 1"},)"
                                  R"({"id_outlet":"8","kode_outlet":"GT","nama_outlet":"Grosir Braga"}]})");
         }},
        // The payment methods, asked over the order form.
        {"MenuOrdersCreate",
         AccountType::Sales,
         [] { Account::SetUsername("sales1"); },
         {},
         {"CanvasPopup/PanelPopup/PanelMessage/Message"},
         150,
         {},
         "MenuOrdersCreate-payment",
         {},
         [] {
             Tap(ORDER_FORM "/Payment/MethodBtn");
             Advance(1);
         }},
        // A new outlet's registration form, opened from the order form.
        {"MenuOrdersCreate",
         AccountType::Sales,
         [] { Account::SetUsername("sales1"); },
         {},
         {},
         150,
         {},
         "MenuOrdersCreate-register",
         {},
         [] {
             Tap(ORDER_FORM "/Viewport/Content/Outlet/OrderType/Switch");
             Tap(ORDER_FORM "/Viewport/Content/Outlet/CreateBtn");
             Advance(1);
         }},
        {"MenuOutlet",
         AccountType::Sales,
         BackgroundFromHome,
         {},
         {},
         150,
         {},
         nullptr,
         {{"/Outlet/getAllList",
           R"({"status":"success","message":"ok","data":[{"id_outlet":"OTL-1","kode_outlet":"RETAIL",)"
           R"("nama_outlet":"Toko Sumber Rejeki","created_at":"2024-03-05 10:00:00"}]})"}}},
        {"MenuStocks",
         AccountType::Sales,
         BackgroundFromHome,
         {},
         {},
         150,
         {},
         nullptr,
         {{"/List_depo/getListDepo",
           R"({"status":"success","message":"ok","data":[{"id":"1","kode":"DP-JKT","nama":"Depo Jakarta",)"
           R"("kota":"KOTA ADM. JAKARTA PUSAT","nama_jalan":"Jl. Merdeka Barat 3"}]})"}}},
        // The request runner's popup when the back-end answers too late.
        {"MenuOutlet",
         AccountType::Sales,
         BackgroundFromHome,
         {},
         {"CanvasPopup/PanelPopup/PanelMessage/Message"},
         150,
         {},
         "MenuOutlet-slow",
         {},
         [] { Advance(UWRHandler::kTimeoutSeconds + 1); }},
        {"MenuMaps", AccountType::Sales, BackgroundFromHome, {}, {}},
        {"MenuAttendenceLogs", AccountType::Employee, BackgroundFromHome, {}, {}},
        // The date dialog the history's picker opens on a phone.
        {"MenuHistory",
         AccountType::Sales,
         [] {
             Account::SetUsername("sales1");
             engine::Engine::Get().application().info.platform = engine::RuntimePlatform::Android;
             BackgroundFromHome();
         },
         {},
         {},
         150,
         {},
         "MenuHistory-date",
         {{"/Track/getAllList", R"({"status":"success","message":"Data found","data":[]})"}},
         [] {
             Advance(1);
             TapOnTrack("Container/Viewport/Filter/DatePickerBtn");
         }},
    };
}

class ScreenShotTest : public SceneScreenshotTest, public ::testing::WithParamInterface<Case> {
protected:
    // Brings the screen of `c` up, checks its picture (saved as `file`.png) and returns the texts it shows.
    std::set<std::string> ShowAndCheck(const Case& c, const std::string& file) {
        Bring(c);
        if (HasFatalFailure()) return {};
        Check(c, file);
        std::set<std::string> shown;
        for (auto* text : engine->FindObjectsOfType<engine::ui::Text>())
            if (text->enabled() && !text->text().empty()) shown.insert(text->text());
        return shown;
    }

    void Bring(const Case& c) {
        Account::SetType(c.account);
        if (c.prepare) c.prepare();
        auto& services = engine::GameObject::Create("Services");
        services.AddComponent<UWRHandler>();
        LeaveWaiting(services.AddComponent<Outbox>(), c.waiting);
        engine->DontDestroyOnLoad(services);
        ASSERT_TRUE(engine->scenes().LoadScene(c.scene));
        Frames(10);
        for (auto& [ending, body] : c.answers)
            for (size_t i = 0; i < http_->sent.size(); ++i)
                if (http_->sent[i].request.url.ends_with(ending) && !http_->sent[i].transfer->done())
                    http_->Answer(i, 200, body);
        if (c.then) c.then();
        // An answer sends the waiting writes again at once; they fail again.
        if (!c.answers.empty() && !c.waiting.empty()) {
            Frames(2);
            FailOutstanding();
        }
        Frames(c.frames - 10);
        EXPECT_EQ(staleFrames_, 0) << "a frame drawn by its changed rectangles differed from a full redraw";
        EXPECT_EQ(StalePixels(), 0) << "the window shows a frame that changed without telling the engine";
    }

    void Check(const Case& c, const std::string& file) {
        const std::string shotName = c.shot ? c.shot : c.scene;
        Shot shot = Take(*engine, capture_, (dir_ / (file + ".png")).string());
        for (const Region& region : c.regions) {
            engine::GameObject* object = engine->FindByPath(region.path);
            ASSERT_NE(object, nullptr) << region.path;
            EXPECT_GT(shot.Share(Middle(object->transform().WorldRect()), ToRgb(region.colour), 8),
                      region.share)
                << region.path;
        }
        for (const char* path : c.texts) {
            engine::GameObject* object = engine->FindByPath(path);
            ASSERT_NE(object, nullptr) << path;
            EXPECT_GT(shot.Ink(object->transform().WorldRect(), ToRgb(theme::kWhite)), 50) << path;
        }
        std::set<std::string> used;
        for (auto* rule : {screen_rules::SmallTargets, screen_rules::SmallTexts, screen_rules::FaintTexts})
            for (const std::string& finding : rule(*engine)) {
                auto allowed = std::find_if(std::begin(kAllowed), std::end(kAllowed), [&](const Allowed& a) {
                    return shotName == a.shot && finding.starts_with(a.finding);
                });
                if (allowed == std::end(kAllowed))
                    ADD_FAILURE() << finding;
                else
                    used.insert(allowed->finding);
            }
        for (const Allowed& a : kAllowed) {
            if (shotName == a.shot) {
                EXPECT_TRUE(used.count(a.finding)) << "no longer needed: " << a.finding;
            }
        }
    }
};

// What the default shows in Indonesian: the catalogue's translation, the stock prefix before its count,
// or the text itself.
std::string InIndonesian(const std::string& given) {
    std::string shown = engine::ui::TextCatalogue::Shown(given);
    if (shown != given) return shown;
    for (std::string_view english : language_test::kEnglishTexts)
        if (english.ends_with(' ') && given.starts_with(english))
            return engine::ui::TextCatalogue::Shown(std::string(english)) + given.substr(english.size());
    return given;
}

// A fresh app per screen, so no overlay or popup is left from the one before; then the same screen again in
// a fresh app in Indonesian, which shows every text of the default in Indonesian and no English text.
TEST_P(ScreenShotTest, EveryScreenDrawsItsPartsInBothLanguages) {
    const Case& c = GetParam();
    const std::string name = c.shot ? c.shot : c.scene;
    const std::set<std::string> given = ShowAndCheck(c, name);
    if (HasFatalFailure()) return;

    TearDown();
    SetUp();
    ASSERT_TRUE(platform::InstallLanguage(*engine, "id").ok());
    const std::set<std::string> shown = ShowAndCheck(c, name + "-id");
    if (HasFatalFailure()) return;
    std::set<std::string> expected;
    for (const std::string& text : given) expected.insert(InIndonesian(text));
    EXPECT_EQ(shown, expected);
    for (const std::string& text : shown)
        for (std::string_view english : language_test::kEnglishTexts)
            EXPECT_FALSE(text == english || (english.ends_with(' ') && text.starts_with(english)))
                << "English on the Indonesian screen: \"" << text << "\"";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenShotTest, ::testing::ValuesIn(Screens()), [](const auto& info) {
    return testing_support::CaseName(info.param.shot ? info.param.shot : info.param.scene);
});

#undef ORDER_FORM
#undef OUTLET_FORM
#undef OUTBOX_ROW

}  // namespace
