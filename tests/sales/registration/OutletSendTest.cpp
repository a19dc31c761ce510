// Registering an outlet through the outbox: the form with its photo is kept whole, the create button waits
// for the answer, and a delivered, refused or kept outlet each ends the way the user can act on.

#include <gtest/gtest.h>

#include "OutletCreateFixture.h"
#include "fixtures/PopupDriver.h"
#include "outbox/Outbox.h"

namespace registration_test {
namespace {

using namespace korvane::main;

// Adds an Outbox to the scripted setup, so that sending an outlet can end in three ways:
// delivered, refused or kept for later.
class OutletSendTest : public OutletCreateFixture {
protected:
    // The outbox goes onto the runner's object, which the base setup has to create first.
    void SetUp() override {
        OutletCreateFixture::SetUp();
        runner->gameObject().AddComponent<Outbox>();
        Frames();
    }
    // Everything filled as the pickers and the camera leave it.
    void Fill() {
        form->selectedCategory = DataPelkMarketCategory{0, "4", "", "MT"};
        form->selectedProvince = BasicDatabase{"31", "DKI JAKARTA"};
        form->selectedCity = BasicDatabase{"3171", "KOTA JAKARTA SELATAN"};
        form->selectedSubdistrict = BasicDatabase{"317101", "TEBET"};
        form->selectedVillage = BasicDatabase{"3171011", "MANGGARAI"};
        // Set directly instead of through a stored position, so the form is not hidden and shown
        // again.
        form->longitude = 106.8;
        form->latitude = -6.2;
        Type(form->addressIF.Get(), "Jl. Sahardjo 10");
        Type(form->outletNameIF.Get(), "Toko Maju");
        Type(form->phoneNumberIF.Get(), "0812345");
        // Zero bytes inside the data would expose any step that treats the photo as text ending at
        // the first zero.
        form->selectedPhoto = std::vector<uint8_t>{0xff, 0xd8, 0x00, 0x10, 0x00, 0xff, 0xd9};
        form->selectedPhotoUrl = dataDir + "/photos/IMG_7.jpg";
    }
    // Expects exactly one request so far, so it serves only the first attempt of a test; a second
    // attempt clicks the button itself and expects two.
    size_t Create() {
        form->createBtn->Click();
        Frames(2);
        auto sent = http->SentTo(Api("outlet/add"));
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? 0 : sent[0];
    }
    // The outlet handed to the order screen, as JSON, or empty when none was chosen.
    std::string Chosen() { return DataMenu::Instance().GetDataCacheMenu("MenuOrders.selectedOutlet"); }
};

TEST_F(OutletSendTest, AKeptOutletClosesTheFormButIsNotChosenForTheOrder) {
    Fill();
    size_t sent = Create();
    EXPECT_FALSE(form->createBtn->interactable()) << "until the outlet is settled";
    const auto& request = http->sent[sent];
    EXPECT_EQ(request.Field("nama_outlet"), "Toko Maju");
    // The request id is the last field of the form.
    EXPECT_EQ(request.request.form.back().name, "client_request_id");
    http->Fail(sent, "Connection reset", platform::HttpFailure::CutOff);
    Frames(30);
    auto popup = testing_support::ShownPopup();
    EXPECT_EQ(popup.message, "Outlet disimpan dan akan dikirim saat koneksi kembali");
    EXPECT_EQ(popup.buttons, std::vector<std::string>{"Selesai"});

    auto entries = Outbox::Instance()->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, OutboxKind::Outlet);
    // Made of the outlet name and the phone number, as typed in the form.
    EXPECT_EQ(entries[0].summary, "Toko Maju - 0812345");
    bool photo = false;
    for (auto& field : entries[0].fields)
        if (field.name == "foto_outlet") {
            photo = true;
            EXPECT_EQ(field.fileName, "IMG_7.jpg");
            // The length 7 is given because the text contains zero bytes; without it the expected
            // string would end after two.
            EXPECT_EQ(field.value, std::string("\xff\xd8\0\x10\0\xff\xd9", 7))
                << "the photo kept byte for byte";
        }
    EXPECT_TRUE(photo);

    ASSERT_TRUE(testing_support::PressPopupButton("Selesai"));
    Frames(30);
    EXPECT_EQ(PopupSubMenuManager::Instance()->Depth(), 0u) << "the form closed";
    EXPECT_EQ(Chosen(), "") << "no back-end id yet, so not the order's outlet";
}

// Takes one form through both answers: the refusal must leave it ready to send again as it stands,
// and the second attempt succeeds without refilling a field.
TEST_F(OutletSendTest, ADeliveredOutletIsChosenAndARefusedOneLeavesTheFormFilled) {
    Fill();
    size_t sent = Create();
    http->Answer(sent, 200, R"({"status":"failed","message":"Nomor telpon sudah terdaftar"})");
    Frames(30);
    EXPECT_EQ(testing_support::ShownPopup().message, "Nomor telpon sudah terdaftar");
    ASSERT_TRUE(testing_support::PressPopupButton("Tutup"));
    Frames(30);
    EXPECT_EQ(PopupSubMenuManager::Instance()->Depth(), 1u) << "the form stays";
    EXPECT_EQ(form->outletNameIF->text(), "Toko Maju");
    EXPECT_TRUE(form->createBtn->interactable());
    // The outbox keeps nothing after a refusal, so the later success cannot be a repeat of the
    // first request.
    EXPECT_EQ(Outbox::Instance()->Count(), 0u) << "refused on the spot: the user fixes the form";

    form->createBtn->Click();
    Frames(2);
    auto again = http->SentTo(Api("outlet/add"));
    ASSERT_EQ(again.size(), 2u);
    http->Answer(again[1], 200,
                 R"({"status":"success","message":"Outlet terdaftar","data":{"id_outlet":88}})");
    Frames(30);
    EXPECT_EQ(testing_support::ShownPopup().message, "Outlet terdaftar");
    ASSERT_TRUE(testing_support::PressPopupButton("Selesai"));
    Frames(30);
    // The answer gives the id as the number 88, while the cached outlet holds it as text, hence
    // the quotes.
    EXPECT_NE(Chosen().find(R"("id_outlet":"88")"), std::string::npos) << Chosen();
}

}  // namespace
}  // namespace registration_test
