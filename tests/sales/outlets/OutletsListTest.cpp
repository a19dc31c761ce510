// The outlets screen against a scripted back-end: rows with registration date and category code, the photo
// address built from the back-end's folder and file name, outlets without a photo, and the back key.

#include <algorithm>

#include "engine/ui/Text.h"
#include "fixtures/ListScreenFixture.h"
#include "sales/outlets/MenuOutlet.h"
#include "support/photo/ShowImageManager.h"

namespace {

using namespace korvane::main;

// Rows(kList) reads the outlet rows from this path, so both tests that read rows depend on this
// hierarchy in the screen.
constexpr const char* kList = "Canvas/Container/Viewport/Content";
constexpr const char* kOperation = "Outlet/getAllList";

// Each record covers one case: the first has a photo and a full address, the second has neither,
// and the third has a created_at that is not a date.
constexpr const char* kOutlets = R"({"status":"success","message":"ok","data":[
  {"id_outlet":"OTL-0001","kode_outlet":"RETAIL","nama_outlet":"Toko Sumber Rejeki","created_at":"2024-03-05 10:00:00",
   "nama_jalan":"Jl. Cideng Barat No. 15","kelurahan":"CIDENG","kecamatan":"GAMBIR","kota":"JAKARTA PUSAT",
   "provinsi":"DKI JAKARTA","file_path_photo":"uploads/outlets/1/","file_name_photo":"a.jpg","long":"106.8"},
  {"id_outlet":"OTL-0002","kode_outlet":"GROSIR","nama_outlet":"Grosir Braga","created_at":"2024-12-31 23:00:00"},
  {"id_outlet":"OTL-0003","kode_outlet":"WARUNG","nama_outlet":"Warung","created_at":"kemarin"}]})";

class OutletsListTest : public lists_test::ListScreenFixture {};

TEST_F(OutletsListTest, PhotoPathsJoinWithOneSeparator) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"uploads/outlet", "a.jpg", "uploads/outlet/a.jpg"},
        {"uploads/outlet/", "a.jpg", "uploads/outlet/a.jpg"},
        {"uploads/outlet", "/a.jpg", "uploads/outlet/a.jpg"},
        {"", "a.jpg", "a.jpg"},
        {"uploads/outlet", "", "uploads/outlet"},
        {"", "", ""},
    };
    for (auto& [folder, file, joined] : cases)
        EXPECT_EQ(MenuOutlet::PhotoPath(folder, file), joined) << folder;
    EXPECT_EQ(Server::GetValidUrl(MenuOutlet::PhotoPath("/uploads/outlet", "a.jpg")),
              "https://api.example.com/uploads/outlet/a.jpg");
    EXPECT_EQ(Server::GetValidUrl(MenuOutlet::PhotoPath("", "")), "");
}

TEST_F(OutletsListTest, RowsShowNameDateAndCategoryAndATapShowsThePhoto) {
    Open(SceneEnum::MenuOutlet);
    ASSERT_EQ(SentTo(kOperation).size(), 1u);
    EXPECT_TRUE(http->sent[SentTo(kOperation)[0]].request.form.empty());
    AnswerLatest(kOperation, kOutlets);

    // The day loses its leading zero and the month is an Indonesian short name, so 2024-03-05
    // becomes 5 Mar 2024. An hour as late as 23:00 stays on 31 Des, and a text that cannot be read
    // as a date is shown as it came.
    const std::tuple<const char*, const char*, const char*, const char*> expected[] = {
        {"OTL-0001", "Toko Sumber Rejeki", "Terdaftar pada 5 Mar 2024", "RETAIL"},
        {"OTL-0002", "Grosir Braga", "Terdaftar pada 31 Des 2024", "GROSIR"},
        {"OTL-0003", "Warung", "Terdaftar pada kemarin", "WARUNG"},
    };
    auto rows = Rows(kList);
    // Stops the test on a wrong row count, since the loop uses the same index for expected.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        auto& [id, name, time, code] = expected[i];
        SCOPED_TRACE(id);
        EXPECT_EQ(rows[i]->name(), id);
        EXPECT_EQ(TextOf(*rows[i], "PanelTitle/Name"), name);
        EXPECT_EQ(TextOf(*rows[i], "PanelTitle/Time"), time);
        EXPECT_EQ(TextOf(*rows[i], "Status"), code);
    }

    // Counted after the list has been answered, so the difference below comes from the tap alone.
    size_t before = http->sent.size();
    Tap(*rows[0]);
    Frames(3);
    ASSERT_EQ(http->sent.size(), before + 1) << "the photo is fetched into the cache";
    EXPECT_EQ(http->sent.back().request.url, "https://api.example.com/uploads/outlets/1/a.jpg");
    auto* viewer = engine->FindObjectOfType<ShowImageManager>();
    ASSERT_NE(viewer, nullptr);
    std::vector<std::string> texts;
    for (auto* text : viewer->gameObject().GetComponentsInChildren<engine::ui::Text>(true))
        texts.push_back(text->text());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Toko Sumber Rejeki"), texts.end());
    // The address runs from the smallest unit to the largest: street, kelurahan, kecamatan, kota,
    // provinsi.
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Jl. Cideng Barat No. 15, CIDENG, GAMBIR, JAKARTA PUSAT, DKI JAKARTA"),
              texts.end());
}

TEST_F(OutletsListTest, AnOutletWithoutPhotoFetchesNothing) {
    Open(SceneEnum::MenuOutlet);
    AnswerLatest(kOperation, kOutlets);
    size_t before = http->sent.size();
    Tap(*Rows(kList)[1]);
    Frames(5);
    EXPECT_EQ(http->sent.size(), before);
}

TEST_F(OutletsListTest, AFailedAnswerLeavesNoRows) {
    Open(SceneEnum::MenuOutlet);
    AnswerLatest(kOperation, R"({"status":"failed","message":"no"})");
    EXPECT_TRUE(Rows(kList).empty());
}

TEST_F(OutletsListTest, TheBackKeyClosesThePhotoThenLeavesTheList) {
    Open(SceneEnum::MenuHome);
    Open(SceneEnum::MenuOutlet);
    AnswerLatest(kOperation, kOutlets);
    Tap(*Rows(kList)[1]);
    Frames(30);
    auto* viewer = engine->FindObjectOfType<ShowImageManager>();
    ASSERT_TRUE(viewer && viewer->isShowUp);
    auto back = [&] {
        engine::FrameInput input;
        input.keysPressed = {engine::Key::Back};
        engine->Tick(1.0 / 60, input);
        Frames(30);
    };
    back();
    EXPECT_FALSE(viewer->isShowUp);
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuOutlet") << "the photo closes, the list stays";
    back();
    EXPECT_EQ(Scene::CurrentSceneName(), "MenuHome");
}

}  // namespace
