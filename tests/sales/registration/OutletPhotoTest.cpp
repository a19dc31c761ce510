// The registration form's photo: what the form says without a camera, the thumbnail of the photo taken, and
// the photo's name made from the outlet name that is sent, also when the outbox keeps the outlet.

#include <gtest/gtest.h>

#include <filesystem>

#include "OutletCreateFixture.h"
#include "engine/ui/Image.h"
#include "fixtures/PopupDriver.h"
#include "outbox/Outbox.h"
#include "platform/camera/ImageCodec.h"
#include "platform/camera/SourceCamera.h"

namespace registration_test {
namespace {

using namespace korvane::main;

// Adds a picture source and the steps around taking and sending a photo. The camera is not part of
// the setup, so a test without AddCamera sees the form as on a device that has none.
class OutletPhotoTest : public OutletCreateFixture {
protected:
    // A camera that hands out one 1600x1200 picture.
    void AddCamera() {
        platform::Picture shot;
        shot.width = 1600;
        shot.height = 1200;
        // Four bytes per pixel, 1600 x 1200 x 4 = 7,680,000 in all, each set to 180 for a plain
        // grey picture.
        shot.rgba.assign(static_cast<size_t>(shot.width) * shot.height * 4, 180);
        // Kept in a subfolder, apart from the photos the form writes directly into dataDir, where
        // OnDevice looks.
        const std::string source = dataDir + "/source/shot.jpg";
        std::filesystem::create_directories(dataDir + "/source");
        WriteRaw(source, platform::EncodeJpeg(shot).value());
        engine->AddSystem<platform::SourceCamera>(source);
    }
    void TakePhoto() {
        // The photo button is hidden until a position is stored.
        StorePosition("106.8,-6.2");
        form->selectPhotoBtn->Click();
        Frames(5);
    }
    engine::GameObject& Thumbnail() { return form->photoThumbnail->gameObject(); }
    // Everything but the name, as the pickers leave it.
    void FillAllButTheName() {
        form->selectedCategory = DataPelkMarketCategory{0, "4", "", "MT"};
        form->selectedProvince = BasicDatabase{"31", "DKI JAKARTA"};
        form->selectedCity = BasicDatabase{"3171", "KOTA JAKARTA SELATAN"};
        form->selectedSubdistrict = BasicDatabase{"317101", "TEBET"};
        form->selectedVillage = BasicDatabase{"3171011", "MANGGARAI"};
        Type(form->addressIF.Get(), "Jl. Sahardjo 10");
        Type(form->phoneNumberIF.Get(), "0812345");
    }
    // Taps create and returns the file name of the photo part sent.
    std::string CreateAndSentPhotoName(size_t& sent) {
        form->createBtn->Click();
        Frames(2);
        auto requests = http->SentTo(Api("outlet/add"));
        EXPECT_FALSE(requests.empty());
        // The newest request, because a refused attempt stays in the list when the form is sent
        // again.
        sent = requests.empty() ? 0 : requests.back();
        for (auto& field : http->sent[sent].request.form)
            if (field.name == "foto_outlet") return field.fileName;
        return "<no photo part>";
    }
    // The part of the photo's name before the first underscore. It survives a renaming, so the
    // tests use it to work out the names expected later.
    std::string Ticks() {
        std::string name = std::filesystem::path(form->selectedPhotoUrl).filename().string();
        return name.substr(0, name.find('_'));
    }
    bool OnDevice(const std::string& fileName) {
        return std::filesystem::is_regular_file(dataDir + "/" + fileName);
    }
};

TEST_F(OutletPhotoTest, WithoutACameraTheFormSaysSoAndKeepsNoPhoto) {
    // No camera was added, so the tap must end in a message and leave the photo controls as they
    // were.
    TakePhoto();
    auto popup = testing_support::ShownPopup();
    EXPECT_TRUE(popup.shown);
    EXPECT_EQ(popup.message, "Kamera tidak tersedia");
    EXPECT_FALSE(form->selectedPhoto.has_value());
    EXPECT_FALSE(form->showPhotoBtn->interactable());
    EXPECT_FALSE(Thumbnail().activeSelf());
}

TEST_F(OutletPhotoTest, ATakenPhotoShowsAsAThumbnailOnTheForm) {
    AddCamera();
    // Without this check a thumbnail that is always visible would pass the test.
    ASSERT_FALSE(Thumbnail().activeSelf()) << "nothing before a photo";
    TakePhoto();
    ASSERT_TRUE(form->selectedPhoto.has_value());
    EXPECT_TRUE(Thumbnail().activeInHierarchy());
    const auto& texture = form->photoThumbnail->sprite.texture;
    ASSERT_NE(texture, nullptr);
    // The kept size, scaled from 1600x1200, and not the size of the source picture.
    EXPECT_EQ(texture->width, 512) << "the photo as kept";
    EXPECT_EQ(texture->height, 384);
    EXPECT_TRUE(form->showPhotoBtn->interactable());
}

TEST_F(OutletPhotoTest, APhotoTakenBeforeTheNameIsNamedFromTheNameSentAndKeepsItInTheOutbox) {
    runner->gameObject().AddComponent<Outbox>();
    AddCamera();
    TakePhoto();
    ASSERT_TRUE(form->selectedPhoto.has_value());
    // The name goes between the two underscores, so an empty one leaves them side by side:
    // "<ticks>__sales1.jpg".
    const std::string ticks = Ticks(), first = ticks + "__sales1.jpg";
    ASSERT_TRUE(OnDevice(first)) << "taken while the name field was empty";
    FillAllButTheName();
    Type(form->outletNameIF.Get(), "Toko Maju");

    size_t sent = 0;
    const std::string final = ticks + "_Toko Maju_sales1.jpg";
    // The outlet name is read again when sending, so the photo follows what was typed after it was
    // taken.
    EXPECT_EQ(CreateAndSentPhotoName(sent), final);
    EXPECT_TRUE(OnDevice(final));
    EXPECT_FALSE(OnDevice(first)) << "renamed, not copied";
    // A connection cut off before any answer makes the outbox keep the outlet, photo name
    // included.
    http->Fail(sent, "Connection reset", platform::HttpFailure::CutOff);
    Frames(30);
    auto entries = Outbox::Instance()->Entries();
    ASSERT_EQ(entries.size(), 1u);
    std::string kept = "<no photo part>";
    for (auto& field : entries[0].fields)
        if (field.name == "foto_outlet") kept = field.fileName;
    EXPECT_EQ(kept, final);
}

// A second attempt must replace the name inside the file name, not add to it, and must leave no
// file under the refused name.
TEST_F(OutletPhotoTest, ARefusedOutletSentAgainUnderAnotherNameTakesThatName) {
    runner->gameObject().AddComponent<Outbox>();
    AddCamera();
    TakePhoto();
    const std::string ticks = Ticks();
    FillAllButTheName();
    Type(form->outletNameIF.Get(), "Toko Maju");
    size_t sent = 0;
    CreateAndSentPhotoName(sent);
    // An answered refusal, unlike a lost connection, brings the user back to the form to correct
    // it.
    http->Answer(sent, 200, R"({"status":"failed","message":"Nama outlet sudah terdaftar"})");
    Frames(30);
    ASSERT_TRUE(testing_support::PressPopupButton("Tutup"));
    Frames(30);

    Type(form->outletNameIF.Get(), "Toko Maju Jaya");
    EXPECT_EQ(CreateAndSentPhotoName(sent), ticks + "_Toko Maju Jaya_sales1.jpg");
    EXPECT_TRUE(OnDevice(ticks + "_Toko Maju Jaya_sales1.jpg"));
    EXPECT_FALSE(OnDevice(ticks + "_Toko Maju_sales1.jpg"));
    // The form's own path has to follow the renaming, or it would point to a file that is gone.
    EXPECT_EQ(form->selectedPhotoUrl, dataDir + "/" + ticks + "_Toko Maju Jaya_sales1.jpg")
        << "shown from there";
}

}  // namespace
}  // namespace registration_test
