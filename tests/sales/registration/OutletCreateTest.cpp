/*
 * Drives the registration form as a user would and checks what it shows, asks and sends. The
 * back-end and the regional service are scripted, so a test decides when each request is answered
 * and can prove that none was made by counting them. Region choices run from province down to
 * village: a list comes from the service the first time and from files on the device afterwards,
 * and a new choice clears the levels below it. Most tests store a position first, because the
 * fields below the location stay hidden until then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "OutletCreateFixture.h"
#include "fixtures/PopupDriver.h"

using namespace korvane::main;
using testing_support::ShownPopup;

namespace registration_test {
namespace {

class OutletCreateTest : public OutletCreateFixture {
protected:
    // Runs the create routine directly and returns what the popup said. The popup is closed before
    // returning, so the next call cannot read this message again.
    std::string CreateMessage() {
        form->StartRoutine(form->OnCreate());
        Frames(30);
        std::string message = ShownPopup().message;
        testing_support::PressPopupButton("Tutup");
        Frames(30);
        return message;
    }
    size_t Requests() const { return http->sent.size(); }

    // Picks `name` at one level: the list comes from the files or, when `answer` is given, the service.
    void ChooseRegion(engine::ui::Button* button, const std::string& name,
                      const std::vector<std::pair<std::string, std::string>>* answer) {
        // Counted before the tap, so the checks below see only the requests this tap caused.
        size_t before = Requests();
        button->Click();
        Frames();
        if (answer) {
            // A failed ASSERT leaves only this helper; the calling test carries on with its next
            // line.
            ASSERT_EQ(Requests(), before + 1);
            AnswerLast(RegionAnswer(*answer));
        } else {
            ASSERT_EQ(Requests(), before) << "the list should have come from the region file";
            // No answer to wait for here, but the picker still needs frames to open.
            Frames(30);
        }
        // Option rows are named by their lower-cased text, so callers pass "jawa barat" for "Jawa
        // Barat".
        Pick(name);
    }
};

TEST_F(OutletCreateTest, OnlyCategoryAndLocationShowUntilAPositionIsStored) {
    EXPECT_TRUE(form->selectCategoryBtn->gameObject().activeInHierarchy());
    EXPECT_TRUE(form->selectLocationBtn->gameObject().activeInHierarchy());
    EXPECT_FALSE(form->selectProvinceBtn->gameObject().activeInHierarchy());
    EXPECT_FALSE(form->phoneNumberIF->gameObject().activeInHierarchy());
    // Storing also hides and shows the form, which is when it reads the position.
    StorePosition("106.8,-6.2");
    EXPECT_TRUE(form->selectProvinceBtn->gameObject().activeInHierarchy());
    EXPECT_TRUE(form->selectPhotoBtn->gameObject().activeInHierarchy());
    EXPECT_TRUE(form->phoneNumberIF->gameObject().activeInHierarchy());
    // The stored text is longitude, then latitude.
    EXPECT_DOUBLE_EQ(form->longitude, 106.8);
    EXPECT_DOUBLE_EQ(form->latitude, -6.2);
}

TEST_F(OutletCreateTest, CreateNamesTheFirstMissingFieldInOrderAndSendsNothing) {
    StorePosition("106.8,-6.2");
    struct Step {
        std::function<void()> fill;
        const char* message;  // after every step so far
    };
    // The steps add up: each fills one more field, and the message must move on to the next empty
    // one. After the category is set, for example, the complaint changes from "Kategori" to
    // "Provinsi". The order of the entries is therefore the order of the form's checks, and a new
    // required field needs its step at the matching place.
    const std::vector<Step> steps = {
        {[] {}, "Kategori tidak boleh kosong"},
        {[&] {
             form->selectedCategory = DataPelkMarketCategory{0, "3", "", "GROSIR"};
         },
         "Provinsi tidak boleh kosong"},
        {[&] {
             form->selectedProvince = BasicDatabase{"32", "Jawa Barat"};
         },
         "Kota/Kabupaten tidak boleh kosong"},
        {[&] {
             form->selectedCity = BasicDatabase{"32.73", "Kota Bandung"};
         },
         "Kecamatan tidak boleh kosong"},
        {[&] {
             form->selectedSubdistrict = BasicDatabase{"32.73.02", "Sumur Bandung"};
         },
         "Kelurahan tidak boleh kosong"},
        {[&] {
             form->selectedVillage = BasicDatabase{"32.73.02.1004", "Braga"};
         },
         "Jalan tidak boleh kosong"},
        {[&] { Type(form->addressIF.Get(), "Jl. Braga 1"); }, "Nama outlet tidak boleh kosong"},
        {[&] { Type(form->outletNameIF.Get(), "Toko Maju"); }, "Nomor telpon tidak boleh kosong"},
    };
    size_t before = Requests();
    for (const Step& step : steps) {
        step.fill();
        EXPECT_EQ(CreateMessage(), step.message);
        EXPECT_TRUE(form->createBtn->interactable()) << "create stays usable after a failed check";
    }
    // Compared once after all the steps, so a request sent by any failed check would show here.
    EXPECT_EQ(Requests(), before);
}

// Follows one device through three rounds: a first registration that fills the region files,
// changes of city and province, and a fresh form that needs no request at all. The running request
// count is the proof, going from 0 to 4 to 5 and staying there.
TEST_F(OutletCreateTest, RegionListsAreRequestedOnceThenReadFromTheFilesAndResetBelowAChange) {
    StorePosition("106.8,-6.2");
    const std::vector<std::pair<std::string, std::string>> provinces = {{"32", "Jawa Barat"},
                                                                        {"31", "DKI Jakarta"}};
    const std::vector<std::pair<std::string, std::string>> bandung = {{"32.73", "Kota Bandung"},
                                                                      {"32.01", "Kabupaten Bogor"}};
    const std::vector<std::pair<std::string, std::string>> districts = {{"32.73.02", "Sumur Bandung"}};
    const std::vector<std::pair<std::string, std::string>> villages = {{"32.73.02.1004", "Braga"}};
    const std::vector<std::pair<std::string, std::string>> jakarta = {{"31.71", "Jakarta Pusat"}};

    // Below an empty level the buttons open nothing.
    form->selectVillageBtn->Click();
    Frames();
    EXPECT_EQ(Requests(), 0u);

    ChooseRegion(form->selectProvinceBtn.Get(), "jawa barat", &provinces);
    ChooseRegion(form->selectCityBtn.Get(), "kota bandung", &bandung);
    ChooseRegion(form->selectSubdistrictBtn.Get(), "sumur bandung", &districts);
    ChooseRegion(form->selectVillageBtn.Get(), "braga", &villages);
    EXPECT_EQ(Requests(), 4u);
    // The fourth request is the village list, asked for by the id of the subdistrict picked just
    // before.
    EXPECT_EQ(http->sent[3].request.url,
              std::string(kRegional) + "/regional/kelurahan?api_key=K3y&kecamatan_id=32.73.02");
    EXPECT_EQ(Shown("Viewport/Content/Village/ChooseBtn/Value"), "Braga");

    // Another city keeps the province and clears the two levels below.
    ChooseRegion(form->selectCityBtn.Get(), "kabupaten bogor", nullptr);
    // Only levels below the changed one are cleared; the province above it stays.
    EXPECT_EQ(form->selectedProvince->name, "Jawa Barat");
    EXPECT_FALSE(form->selectedSubdistrict.has_value());
    EXPECT_FALSE(form->selectedVillage.has_value());
    EXPECT_EQ(Shown("Viewport/Content/Subdistrict/ChooseBtn/Value"), "<placeholder>");

    // Another province clears everything below; its cities are requested once and kept beside the first's.
    ChooseRegion(form->selectProvinceBtn.Get(), "dki jakarta", nullptr);
    EXPECT_FALSE(form->selectedCity.has_value());
    EXPECT_EQ(Shown("Viewport/Content/City/ChooseBtn/Value"), "<placeholder>");
    // The city file exists by now but holds only cities of parent 32, so those of 31 still have to
    // be requested.
    ChooseRegion(form->selectCityBtn.Get(), "jakarta pusat", &jakarta);
    // The four first lists plus the cities of the second province; going back to the province list
    // cost nothing.
    EXPECT_EQ(Requests(), 5u);
    // Sorted by line, so the city received last comes first, and both parents share the file.
    EXPECT_EQ(ReadRaw(dataDir + "/kota.csv"),
              "31.71,Jakarta Pusat,31\n32.01,Kabupaten Bogor,32\n32.73,Kota Bandung,32\n");

    // A fresh form (another registration) reads every level from the device.
    Open();
    // A fresh form shows the region buttons only once it has read a position again.
    StorePosition("106.8,-6.2");
    ChooseRegion(form->selectProvinceBtn.Get(), "jawa barat", nullptr);
    ChooseRegion(form->selectCityBtn.Get(), "kota bandung", nullptr);
    ChooseRegion(form->selectSubdistrictBtn.Get(), "sumur bandung", nullptr);
    ChooseRegion(form->selectVillageBtn.Get(), "braga", nullptr);
    EXPECT_EQ(Requests(), 5u);
}

// An answer with status "success" but no entries is treated as a failure, so the user is offered a
// retry instead of an empty picker.
TEST_F(OutletCreateTest, AFailedOrEmptyListOffersARetryAndTutupKeepsTheFormAsEntered) {
    StorePosition("1,2");
    Type(form->outletNameIF.Get(), "Toko Maju");
    form->selectProvinceBtn->Click();
    Frames();
    AnswerLast(R"({"status":"success","message":"0 entries","data":[]})");
    EXPECT_EQ(ShownPopup().message, "Gagal mendapatkan daftar provinsi");
    ASSERT_TRUE(testing_support::PressPopupButton("Coba lagi"));
    Frames(30);
    EXPECT_EQ(Requests(), 2u) << "the retry repeats the request";
    AnswerLast(R"({"status":"success","message":"0 entries","data":[]})");
    ASSERT_TRUE(testing_support::PressPopupButton("Tutup"));
    Frames(30);
    // "Tutup" closes the message only. Had it closed the form as well, the question about
    // discarding the entries would show here, since a name was typed.
    EXPECT_FALSE(ShownPopup().shown) << "nothing asks: nothing is discarded";
    ASSERT_TRUE(form) << "the form stays";
    EXPECT_TRUE(form->gameObject().activeInHierarchy());
    EXPECT_EQ(form->outletNameIF->text(), "Toko Maju");
    EXPECT_TRUE(form->phoneNumberIF->gameObject().activeInHierarchy()) << "the stored position too";
}

TEST_F(OutletCreateTest, ClosingAFilledFormAsksFirstAndBatalKeepsIt) {
    auto* sheet = korvane::main::PopupSubMenuManager::Instance();
    struct Case {
        const char* name;
        std::function<void()> fill;
        // Also selects the branch below: an empty text means the form must close without a
        // question.
        const char* answer;  // to the question, "" when none is expected
        bool closed;
    };
    const Case cases[] = {
        {"empty", [] {}, "", true},
        {"a typed name, kept",
         [&] {
             StorePosition("1,2");
             Type(form->outletNameIF.Get(), "Toko Maju");
         },
         "Batal", false},
        {"a chosen category, discarded",
         [&] {
             form->selectedCategory = DataPelkMarketCategory{0, "3", "", "GROSIR"};
         },
         "Buang", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes what the previous case left open, which matters after "Batal", where the form
        // stays on the sheet.
        Open();
        c.fill();
        // Closing may destroy the form. The Ref then tests false, where the raw pointer would be
        // left dangling.
        engine::Ref<PopupSubMenuContentOutletCreate> opened(form);
        sheet->closeBtn->Click();
        Frames(30);
        if (*c.answer) {
            auto question = ShownPopup();
            EXPECT_EQ(question.title, "Buang isian formulir ini?");
            EXPECT_EQ(question.buttons, (std::vector<std::string>{"Buang", "Batal"}));
            EXPECT_TRUE(opened && opened->gameObject().activeInHierarchy()) << "still there while it asks";
            ASSERT_TRUE(testing_support::PressPopupButton(c.answer));
            Frames(30);
        } else {
            EXPECT_FALSE(ShownPopup().shown);
        }
        // Closed means either destroyed or no longer active, so the check does not depend on when
        // the object is removed.
        EXPECT_EQ(!opened || !opened->gameObject().activeInHierarchy(), c.closed);
        if (!c.closed) {
            // Read only in the kept case, where the form is known to exist.
            EXPECT_EQ(opened->outletNameIF->text(), "Toko Maju") << "what was typed stays";
        }
    }
}

}  // namespace
}  // namespace registration_test
