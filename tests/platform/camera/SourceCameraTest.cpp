/*
 * Tests a camera that answers picture requests from a file, a folder or calls made by a driver. A
 * test asks with Take or PickImage, runs FrameBegin to have the answer delivered, and compares the
 * answers list, in which a cancelled request shows as a marker text. Without a source, a request
 * has to be waiting before Supply or Cancel can succeed. The fixture gives the tests a temporary
 * folder of small files and removes it afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/camera/SourceCamera.h"

using platform::SourceCamera;

namespace camera_test {
namespace {

class SourceCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("source-camera-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "shots");
        // Written out of name order, with a text file and an upper-case extension, to test sorting
        // and filtering. The content is just "x", so files are picked without being valid images.
        for (const char* name : {"b.png", "a.jpg", "notes.txt", "c.JPEG"})
            std::ofstream(dir / "shots" / name) << "x";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Starts a picture request that records its answers.
    void Take(SourceCamera& camera) {
        // A failed ASSERT here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(camera
                        .TakePicture(512,
                                     [this](const std::optional<std::string>& path) {
                                         answers.push_back(path.value_or("<cancelled>"));
                                     })
                        .ok());
    }
    std::string Shot(const char* name) const { return (dir / "shots" / name).string(); }

    std::filesystem::path dir;
    std::vector<std::string> answers;
};

TEST_F(SourceCameraTest, AFolderHandsOutItsImagesInNameOrderAtTheNextFrame) {
    SourceCamera camera((dir / "shots").string());
    Take(camera);
    EXPECT_TRUE(answers.empty()) << "answers arrive at a frame's start, not inside the request";
    camera.FrameBegin();
    // With the request above this makes four for three images, so the fourth starts over at a.jpg.
    // notes.txt is skipped.
    for (int i = 0; i < 3; ++i) {
        Take(camera);
        camera.FrameBegin();
    }
    EXPECT_EQ(answers,
              (std::vector<std::string>{Shot("a.jpg"), Shot("b.png"), Shot("c.JPEG"), Shot("a.jpg")}));
}

TEST_F(SourceCameraTest, SourcesAnswerAsConfigured) {
    struct Case {
        std::string source;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {Shot("b.png"), Shot("b.png")},
        {(dir / "missing").string(), "<cancelled>"},
        {(dir / "empty").string(), "<cancelled>"},
    };
    // The table only names paths; this folder must exist before the loop builds its camera, while
    // "missing" is deliberately not created.
    std::filesystem::create_directories(dir / "empty");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The list belongs to the fixture, so answers from the previous case would otherwise
        // remain in it.
        answers.clear();
        SourceCamera camera(c.source);
        Take(camera);
        camera.FrameBegin();
        EXPECT_EQ(answers, std::vector<std::string>{c.answer});
    }
}

TEST_F(SourceCameraTest, WithoutASourceTheDriverSuppliesOrCancels) {
    SourceCamera camera;
    EXPECT_FALSE(camera.Supply(Shot("a.jpg")).ok()) << "nothing is waiting yet";
    Take(camera);
    // A frame alone does not end a request when there is no source; it keeps waiting for the
    // driver.
    camera.FrameBegin();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(camera.waiting());
    ASSERT_TRUE(camera.Supply(Shot("a.jpg")).ok());
    // Supply ends the waiting state itself, before the next frame runs.
    EXPECT_FALSE(camera.waiting());
    camera.FrameBegin();

    ASSERT_TRUE(camera
                    .PickImage("Select a image file", "image/*",
                               [this](const std::optional<std::string>& p) {
                                   answers.push_back(p.value_or("<cancelled>"));
                               })
                    .ok());
    ASSERT_TRUE(camera.Cancel().ok());
    // The first Cancel used up the request, so there is nothing left to cancel.
    EXPECT_FALSE(camera.Cancel().ok());
    camera.FrameBegin();

    // A second request replaces the first, which ends cancelled.
    Take(camera);
    // Supply below answers this request, not the one it replaced, hence a cancelled entry followed
    // by b.png at the end of the list.
    Take(camera);
    ASSERT_TRUE(camera.Supply(Shot("b.png")).ok());
    camera.FrameBegin();
    EXPECT_EQ(answers,
              (std::vector<std::string>{Shot("a.jpg"), "<cancelled>", "<cancelled>", Shot("b.png")}));
}

}  // namespace
}  // namespace camera_test
