#include <gtest/gtest.h>

#include <fstream>

#include "fixtures/RunnerFixture.h"
#include "sales/regions/GOAPIScrapper.h"

using namespace korvane::main;

namespace regions_test {
namespace {

class GOAPIScrapperTest : public net_test::RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        // The last two values are the regional service's address and key. The key travels in the
        // query as api_key, while kCredential must not appear in these requests.
        Server::Configure({kBase, kCredential, "https://regions.example.com/v1", "K3y"});
        scrapper = &engine::GameObject::Create("Regions").AddComponent<GOAPIScrapper>();
    }
    std::string FileText(const std::string& name) const { return ReadRaw(dataDir + "/" + name); }

    GOAPIScrapper* scrapper = nullptr;
};

TEST_F(GOAPIScrapperTest, RequestsGoToTheRegionalServiceWithEncodedIdsAndNoCredential) {
    struct Case {
        RegionLevel level;
        std::string parent;
        std::string url;
    };
    const std::vector<Case> cases = {
        {RegionLevel::Province, "", "https://regions.example.com/v1/regional/provinsi?api_key=K3y"},
        {RegionLevel::City, "32", "https://regions.example.com/v1/regional/kota?api_key=K3y&provinsi_id=32"},
        {RegionLevel::Subdistrict, "32.73",
         "https://regions.example.com/v1/regional/kecamatan?api_key=K3y&kota_id=32.73"},
        {RegionLevel::Village, "32&x=1 2",
         "https://regions.example.com/v1/regional/kelurahan?api_key=K3y&kecamatan_id=32%26x%3D1%202"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        RequestRegions(
            cases[i].level, cases[i].parent, [](bool, const std::string&) {}, nullptr);
        ASSERT_EQ(http->sent.size(), i + 1);
        EXPECT_EQ(http->sent[i].request.method, "GET");
        EXPECT_EQ(http->sent[i].request.url, cases[i].url);
        EXPECT_EQ(http->sent[i].Header("Authorization"), "");
    }
}

TEST_F(GOAPIScrapperTest, StoredListsAreReadBackPerParent) {
    EXPECT_FALSE(scrapper->Listed(RegionLevel::Province, "").has_value());
    scrapper->Store(RegionLevel::Province, "", {{"32", "Jawa Barat"}, {"31", "DKI Jakarta"}});
    scrapper->Store(RegionLevel::City, "32", {{"32.73", "Kota Bandung"}, {"32.01", "Kabupaten Bogor"}});
    scrapper->Store(RegionLevel::City, "31", {{"31.71", "Jakarta Pusat"}});

    EXPECT_EQ(FileText("provinsi.csv"), "31,DKI Jakarta\n32,Jawa Barat\n");
    EXPECT_EQ(FileText("kota.csv"),
              "31.71,Jakarta Pusat,31\n32.01,Kabupaten Bogor,32\n32.73,Kota Bandung,32\n");

    auto cities = scrapper->Listed(RegionLevel::City, "32");
    ASSERT_TRUE(cities.has_value());
    EXPECT_EQ(*cities, (std::vector<BasicDatabase>{{"32.01", "Kabupaten Bogor"}, {"32.73", "Kota Bandung"}}));
    EXPECT_FALSE(scrapper->Listed(RegionLevel::City, "33").has_value());
    EXPECT_FALSE(scrapper->Listed(RegionLevel::Subdistrict, "32.73").has_value());

    // A new component (the next screen) finds the same lists on the device.
    auto& next = engine::GameObject::Create("Regions2").AddComponent<GOAPIScrapper>();
    EXPECT_EQ(next.Listed(RegionLevel::Province, "")->size(), 2u);
}

TEST_F(GOAPIScrapperTest, EntriesWithoutIdOrNameAreNotWrittenAndRepeatsAreKeptOnce) {
    // Chooses the file that the Write calls below add to, so it has to come first.
    scrapper->SetFileName("kecamatan.csv");
    std::vector<BasicDatabase> answer = {{"32.73.02", "Sumur Bandung"}, {"", "Nameless"}, {"32.73.03", ""}};
    scrapper->Write(&answer, "32.73");
    scrapper->Write(&answer, "32.73");
    scrapper->Write("32.73.01", "Andir", "32.73");
    scrapper->Write(nullptr, "32.73");
    // Memory keeps the lines in order of arrival, so 32.73.02 stands first, while the file is
    // sorted and starts with 32.73.01. The second identical Write and the null list add nothing to
    // either.
    EXPECT_EQ(scrapper->currentFileContent["kecamatan.csv"],
              (std::vector<std::string>{"32.73.02,Sumur Bandung,32.73", "32.73.01,Andir,32.73"}));
    EXPECT_EQ(FileText("kecamatan.csv"), "32.73.01,Andir,32.73\n32.73.02,Sumur Bandung,32.73\n");
}

}  // namespace
}  // namespace regions_test
