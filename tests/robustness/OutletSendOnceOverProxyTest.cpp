// Registering an outlet with a photo, "Daftarkan" tapped once, over the app's real HTTP path to the real
// back-end behind a fault proxy: for each way the answer can go wrong after the back-end stored the outlet,
// for a captive portal and for a back-end that is down and comes back, with client_request_id passed on and
// stripped (then only the outbox's look-up by name and phone stands between a lost answer and a second
// outlet). The back-end ends with exactly one new outlet, as entered, and its photo stored once; the only
// popup the user sees says the outlet was kept to be sent.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/AppOverHttpFixture.h"
#include "platform/camera/ImageCodec.h"
#include "platform/camera/SourceCamera.h"
#include "robustness/SendOnceOverProxyFixture.h"
#include "sales/registration/PopupSubMenuContentOutletCreate.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "shell/panels/PopupSubMenuManager.h"

namespace robustness_test {
namespace {

constexpr const char* kOutletPath = "/api/outlet/add";
constexpr const char* kKept = "Outlet disimpan dan akan dikirim saat koneksi kembali";
constexpr const char* kName = "Toko Sekali Kirim";
constexpr const char* kPhone = "081299887766";

class OutletSendOnceTest : public SendOnceOverProxyFixture<AppOverHttpFixture>,
                           public testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override {
        SendOnceOverProxyFixture::SetUp();
        if (HasFatalFailure()) return;
        // The camera hands out one JPEG, which the form scales down and keeps as the outlet's photo.
        platform::Picture shot;
        shot.width = 640;
        shot.height = 480;
        shot.rgba.assign(static_cast<size_t>(shot.width) * shot.height * 4, 120);
        const std::string source = dataDir + "/shot.jpg";
        WriteRaw(source, platform::EncodeJpeg(shot).value());
        engine->AddSystem<platform::SourceCamera>(source);
    }

    // The registration panel over the order form, filled as the pickers, the map and the camera leave it.
    void OpenFilledForm() {
        quil::scene::SceneStack::SetLatest("MenuOrders");
        Scene::Next(SceneEnum::MenuOrdersCreate, false);
        ASSERT_TRUE(FramesUntil([&] { return Scene::CurrentSceneName() == "MenuOrdersCreate"; }, 5));
        Frames(30);
        DataMenu::Instance().AddDataCacheMenu("MenuOrdersCreate.create.coordinate", "106.8227,-6.1862");
        auto* prototype = engine->templates().Load(PopupSubMenuContentOutletCreate::kTemplate);
        ASSERT_NE(prototype, nullptr);
        ASSERT_NE(PopupSubMenuManager::Instance(), nullptr);
        PopupSubMenuManager::Instance()->Show(prototype->GetComponent<PopupSubMenuContentOutletCreate>());
        Frames(30);
        form = engine->FindObjectOfType<PopupSubMenuContentOutletCreate>();
        ASSERT_NE(form, nullptr);
        form->selectedCategory = DataPelkMarketCategory{0, "4", "", "Grosir"};
        form->selectedProvince = BasicDatabase{"31", "DKI JAKARTA"};
        form->selectedCity = BasicDatabase{"31.71", "KOTA ADM. JAKARTA PUSAT"};
        form->selectedSubdistrict = BasicDatabase{"31.71.06", "MENTENG"};
        form->selectedVillage = BasicDatabase{"31.71.06.1002", "GONDANGDIA"};
        form->addressIF->SetText("Jl. Cikini Raya 7");
        form->outletNameIF->SetText(kName);
        form->phoneNumberIF->SetText(kPhone);
        form->OnSelectPhoto();
        ASSERT_TRUE(FramesUntil([&] { return form->selectedPhoto.has_value(); }, 2));
        photo.assign(form->selectedPhoto->begin(), form->selectedPhoto->end());
        ASSERT_TRUE(form->createBtn && form->createBtn->interactable());
    }

    // The back-end's outlets with the entered name and phone, each as the fields the user gave and its photo.
    std::vector<std::vector<std::string>> OutletsEntered() {
        return BackEnd().Select(
            std::string(
                "SELECT id_outlet, id_user, provinsi, kota, kecamatan, kelurahan, nama_jalan, lat, long, "
                "file_path_photo, file_name_photo FROM outlet WHERE nama_outlet = ? AND no_telp = '") +
                kPhone + "' ORDER BY id",
            kName);
    }
    // Every stored photo file of every outlet, relative to the back-end's data directory.
    std::vector<std::string> PhotoFiles() const {
        std::vector<std::string> files;
        const std::filesystem::path data = server_.dataDirectory();
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(data / "uploads" / "outlets", ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file()) files.push_back(it->path().lexically_relative(data).string());
        return files;
    }

    PopupSubMenuContentOutletCreate* form = nullptr;
    std::string photo;  // the JPEG the form kept
};

TEST_P(OutletSendOnceTest, OneTapRegistersOneOutletWithOnePhotoAndTheUserIsToldItIsKept) {
    const auto& [fault, strip] = GetParam();
    proxy_->StripRequestId(strip);
    ASSERT_NO_FATAL_FAILURE(OpenFilledForm());
    ASSERT_TRUE(OutletsEntered().empty());
    const std::vector<std::string> photosBefore = PhotoFiles();
    ArmFault(kOutletPath, fault);
    ASSERT_NO_FATAL_FAILURE(TapOnceAndLetTheOutboxSend(
        fault, [&] { form->createBtn->Click(); }, kKept));

    auto outlets = OutletsEntered();
    ASSERT_EQ(outlets.size(), 1u) << "exactly one new outlet";
    const std::vector<std::string>& outlet = outlets[0];
    EXPECT_EQ(std::vector<std::string>(outlet.begin() + 1, outlet.begin() + 9),
              (std::vector<std::string>{"sales1", "DKI JAKARTA", "KOTA ADM. JAKARTA PUSAT", "MENTENG",
                                        "GONDANGDIA", "Jl. Cikini Raya 7", "-6.1862", "106.8227"}));
    EXPECT_EQ(outlet[9], "uploads/outlets/" + outlet[0]);
    EXPECT_TRUE(outlet[10].ends_with("_sales1.jpg")) << "the name the form gave it: " << outlet[10];
    const std::string stored = outlet[9] + "/" + outlet[10];
    std::vector<std::string> photosAfter = PhotoFiles();
    EXPECT_EQ(photosAfter.size(), photosBefore.size() + 1) << "the photo stored once";
    EXPECT_EQ(std::count(photosAfter.begin(), photosAfter.end(), stored), 1);
    EXPECT_EQ(ReadRaw(server_.dataDirectory() + "/" + stored), photo) << "the photo as taken";
    EXPECT_EQ(seen_, std::vector<std::string>{kKept}) << "no other popup, and none saying the outlet failed";
    ExpectForwardedOnce(kOutletPath, strip);
}

INSTANTIATE_TEST_SUITE_P(EveryFault, OutletSendOnceTest, EveryFaultEitherWay(), FaultCaseName);

}  // namespace
}  // namespace robustness_test
