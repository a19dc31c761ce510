// The registration form's photo: what the form says without a camera, the thumbnail of the photo taken.

#include <gtest/gtest.h>

#include <filesystem>

#include "OutletCreateFixture.h"
#include "engine/ui/Image.h"
#include "platform/camera/ImageCodec.h"
#include "platform/camera/SourceCamera.h"
#include "support/PopupDriver.h"

namespace registration_test {
namespace {

using namespace korvane::main;

class OutletPhotoTest : public OutletCreateFixture {
protected:
    // A camera that hands out one 1600x1200 picture.
    void AddCamera() {
        platform::Picture shot;
        shot.width = 1600;
        shot.height = 1200;
        shot.rgba.assign(static_cast<size_t>(shot.width) * shot.height * 4, 180);
        const std::string source = dataDir + "/source/shot.jpg";
        std::filesystem::create_directories(dataDir + "/source");
        WriteRaw(source, platform::EncodeJpeg(shot).value());
        engine->AddSystem<platform::SourceCamera>(source);
    }
    void TakePhoto() {
        StorePosition("106.8,-6.2");
        form->selectPhotoBtn->Click();
        Frames(5);
    }
    engine::GameObject& Thumbnail() { return form->photoThumbnail->gameObject(); }
};

TEST_F(OutletPhotoTest, WithoutACameraTheFormSaysSoAndKeepsNoPhoto) {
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
    ASSERT_FALSE(Thumbnail().activeSelf()) << "nothing before a photo";
    TakePhoto();
    ASSERT_TRUE(form->selectedPhoto.has_value());
    EXPECT_TRUE(Thumbnail().activeInHierarchy());
    const auto& texture = form->photoThumbnail->sprite.texture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 512) << "the photo as kept";
    EXPECT_EQ(texture->height, 384);
    EXPECT_TRUE(form->showPhotoBtn->interactable());
}

}  // namespace
}  // namespace registration_test
