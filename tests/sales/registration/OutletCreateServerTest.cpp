/*
 * Registers an outlet with a photo through the form and then looks for it in the list the server
 * returns, without scripting any answer. A scene with a bare screen and the two network services
 * hosts the sheet on which the form opens. Control passes from the camera to the kept photo file,
 * through the create button to the success popup, and from there to the data cache, where the new
 * outlet is left as JSON. The id in that JSON is what finds the outlet in the list, so each stage
 * has to finish before the next is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "fixtures/AppFixture.h"
#include "fixtures/PopupDriver.h"
#include "net/UWRHandler.h"
#include "net/json/CustomExtension.h"
#include "net/json/Envelopes.h"
#include "outbox/Outbox.h"
#include "platform/camera/ImageCodec.h"
#include "platform/camera/SourceCamera.h"
#include "sales/registration/PopupSubMenuContentOutletCreate.h"
#include "shell/DataMenu.h"
#include "shell/MenuBehaviour.h"
#include "shell/panels/PopupSubMenuManager.h"

using namespace korvane::main;

namespace registration_test {
namespace {

// Adds nothing to MenuBehaviour; it only gives the scene a screen for the sheet to open over.
class HostScreen : public MenuBehaviour {
    ENGINE_COMPONENT(HostScreen)
};

class OutletCreateServerTest : public testing_support::AppFixture {
protected:
    static void SetUpTestSuite() {
        AppFixture::SetUpTestSuite();
        // The scene name is also the first part of the cache keys used below, for the position and
        // for the chosen outlet.
        engine::SceneManager::Register("MenuOrdersCreate", [] {
            auto& canvas = engine::GameObject::Create("Canvas");
            canvas.AddComponent<engine::ui::Canvas>();
            canvas.AddComponent<HostScreen>();
            auto& services = engine::GameObject::Create("Services");
            services.AddComponent<UWRHandler>();
            services.AddComponent<Outbox>();
        });
    }
};

TEST_F(OutletCreateServerTest, AnOutletRegisteredWithAPhotoIsListedWithThatPhoto) {
    // The camera hands out one 1600x1200 JPEG; the form keeps it at 512x384.
    platform::Picture shot;
    shot.width = 1600;
    shot.height = 1200;
    shot.rgba.assign(static_cast<size_t>(shot.width) * shot.height * 4, 200);
    std::string source = dataDir + "/shot.jpg";
    WriteRaw(source, platform::EncodeJpeg(shot).value());
    engine->AddSystem<platform::SourceCamera>(source);
    Account::SetUsername("sales1");

    ASSERT_TRUE(engine->scenes().LoadScene("MenuOrdersCreate"));
    Frames();
    // Longitude comes first, as the lat and long_ checks at the end confirm. It is stored before
    // the form opens, so the form need not be hidden and shown again to pick it up.
    DataMenu::Instance().AddDataCacheMenu("MenuOrdersCreate.create.coordinate", "106.8,-6.2");
    auto* prototype = engine->templates().Load(PopupSubMenuContentOutletCreate::kTemplate);
    ASSERT_NE(prototype, nullptr);
    PopupSubMenuManager::Instance()->Show(prototype->GetComponent<PopupSubMenuContentOutletCreate>());
    Frames(30);
    auto* form = engine->FindObjectOfType<PopupSubMenuContentOutletCreate>();
    ASSERT_NE(form, nullptr);

    // Set directly instead of through the pickers, so the test depends on no region lists.
    form->selectedCategory = DataPelkMarketCategory{0, "4", "", "Grosir"};
    form->selectedProvince = BasicDatabase{"31", "DKI JAKARTA"};
    form->selectedCity = BasicDatabase{"31.71", "KOTA ADM. JAKARTA PUSAT"};
    form->selectedSubdistrict = BasicDatabase{"31.71.01", "GAMBIR"};
    form->selectedVillage = BasicDatabase{"31.71.01.1001", "GAMBIR"};
    form->addressIF->SetText("Jl. Foto 1");
    form->outletNameIF->SetText("TokoFoto");
    form->phoneNumberIF->SetText("0812555");

    // The outlet name and the username must be set by now, because the file name checked below
    // contains both.
    form->OnSelectPhoto();
    ASSERT_TRUE(FramesUntil([&] { return form->selectedPhoto.has_value(); }, 2));
    std::string fileName = std::filesystem::path(form->selectedPhotoUrl).filename().string();
    EXPECT_EQ(std::filesystem::path(form->selectedPhotoUrl).parent_path(), std::filesystem::path(dataDir));
    EXPECT_TRUE(fileName.ends_with("_TokoFoto_sales1.jpg")) << fileName;
    EXPECT_TRUE(form->showPhotoBtn->interactable());
    auto kept = platform::DecodeImage(ReadRaw(form->selectedPhotoUrl), 4096);
    ASSERT_TRUE(kept.ok());
    // Both sides shrink by the same factor: 1600 x 0.32 = 512 and 1200 x 0.32 = 384.
    EXPECT_EQ(kept.value().width, 512);
    EXPECT_EQ(kept.value().height, 384);

    form->createBtn->Click();
    ASSERT_TRUE(FramesUntil([] { return testing_support::ShownPopup().shown; }));
    // A lone "Selesai" button marks success; the message is printed otherwise, to show why the
    // outlet was not accepted.
    EXPECT_EQ(testing_support::ShownPopup().buttons, std::vector<std::string>{"Selesai"})
        << testing_support::ShownPopup().message;
    ASSERT_TRUE(testing_support::PressPopupButton("Selesai"));
    std::string cached;
    // The outlet is looked for in the cache only after the popup is answered, and may take some
    // frames to appear.
    ASSERT_TRUE(FramesUntil([&] {
        cached = DataMenu::Instance().GetDataCacheMenu("MenuOrdersCreate.selectedOutlet");
        return !cached.empty();
    }));
    auto created = CustomExtension::FromJson<DataPelkOutlet>(cached);
    EXPECT_FALSE(created.id_outlet.empty());
    EXPECT_EQ(created.nama_outlet, "TokoFoto");

    std::string listed;
    Server::GetOutletsBySales([&](bool, const std::string& text) { listed = text; }, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return !listed.empty(); }));
    auto outlets = CustomExtension::FromJson<ResponseDataArray<DataPelkOutlet>>(listed);
    // Matched by id, since the list may hold other outlets of this user, even with the same name.
    auto found = std::find_if(outlets.data.begin(), outlets.data.end(),
                              [&](const DataPelkOutlet& o) { return o.id_outlet == created.id_outlet; });
    ASSERT_NE(found, outlets.data.end());
    EXPECT_EQ(found->file_name_photo, fileName);
    EXPECT_EQ(found->lat, "-6.2");
    EXPECT_EQ(found->long_, "106.8");
}

}  // namespace
}  // namespace registration_test
