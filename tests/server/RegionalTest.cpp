// The regional-data service over real TLS: the key is required, each level lists the children of the given
// parent and nothing else, and the answers have the envelope the client reads. The server serves the full
// data set when it has been fetched and the bundled sample otherwise; the cases hold for both.

#include <gtest/gtest.h>

#include "fixtures/HttpsClient.h"
#include "fixtures/ServerProcess.h"

namespace server_tests {
namespace {

using testing_support::ServerProcess;

class RegionalTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(server_.Start(), ""); }

    HttpResult Get(const std::string& pathAndQuery, const std::string& method = "GET") const {
        RequestOptions options;
        options.method = method;
        options.caFile = server_.caFile();
        options.contentType.clear();
        return HttpsClient::Send(server_.regionalBase() + "/" + pathAndQuery, "", options);
    }

    // The entries of one level under `parent`, checked for the answer's shape.
    Json List(const std::string& level, const std::string& parentKey, const std::string& parent) const {
        std::string query = "regional/" + level + "?api_key=" + server_.RegionalKey();
        if (!parentKey.empty()) query += "&" + parentKey + "=" + parent;
        HttpResult result = Get(query);
        EXPECT_EQ(result.status, 200) << query << " " << result.body;
        Json answer = result.Parsed();
        EXPECT_EQ(answer.value("status", ""), "success") << result.body;
        EXPECT_TRUE(answer["message"].is_string());
        EXPECT_TRUE(answer["data"].is_array()) << result.body;
        return answer["data"];
    }

    ServerProcess server_;
};

TEST_F(RegionalTest, EachLevelListsOnlyTheChildrenOfItsParent) {
    struct Level {
        std::string path, parentKey, parent, knownId, knownName;
    };
    const Level levels[] = {
        {"provinsi", "", "", "32", "Jawa Barat"},
        {"kota", "provinsi_id", "32", "32.73", "Kota Bandung"},
        {"kecamatan", "kota_id", "32.73", "32.73.02", "Coblong"},
        {"kelurahan", "kecamatan_id", "32.73.02", "32.73.02.1004", "Dago"},
    };
    for (const Level& level : levels) {
        SCOPED_TRACE(level.path);
        Json data = List(level.path, level.parentKey, level.parent);
        ASSERT_FALSE(data.empty());
        bool known = false;
        std::string previous;
        for (const Json& entry : data) {
            ASSERT_EQ(entry.size(), 2u) << entry.dump();
            std::string id = entry["id"], name = entry["name"];
            EXPECT_FALSE(name.empty());
            EXPECT_EQ(id.rfind(level.parent, 0), 0u) << id << " is not under " << level.parent;
            EXPECT_GT(id.size(), level.parent.size());
            EXPECT_LT(previous, id);  // in code order, no repeats
            previous = id;
            known = known || (id == level.knownId && name == level.knownName);
        }
        EXPECT_TRUE(known) << level.knownId << " " << level.knownName;
    }
    EXPECT_EQ(List("provinsi", "", "").size(), 38u);
    EXPECT_EQ(List("kota", "provinsi_id", "31").size(), 6u);  // Jakarta: five cities and the islands
}

TEST_F(RegionalTest, AnUnknownParentHasAnEmptyList) {
    EXPECT_TRUE(List("kota", "provinsi_id", "99").empty());
    EXPECT_TRUE(List("kecamatan", "kota_id", "32").empty());  // a province is not a city
    EXPECT_TRUE(List("kelurahan", "kecamatan_id", "32.73.99").empty());
}

TEST_F(RegionalTest, RefusesRequestsWithoutTheKeyOrOutsideTheService) {
    std::string key = server_.RegionalKey();
    ASSERT_EQ(key.size(), 30u);
    struct Case {
        std::string request;
        std::string method;
        long status;
    };
    const Case cases[] = {
        {"regional/provinsi", "GET", 401},
        {"regional/provinsi?api_key=", "GET", 401},
        {"regional/provinsi?api_key=" + key.substr(1), "GET", 401},
        {"regional/provinsi?api_key=" + key + "x", "GET", 401},
        {"regional/kota?api_key=" + std::string(30, 'A') + "&provinsi_id=32", "GET", 401},
        {"regional/kota?api_key=" + key, "GET", 400},  // no parent
        {"regional/kota?api_key=" + key + "&provinsi_id=", "GET", 400},
        {"regional/provinsi?api_key=%zz", "GET", 400},
        {"regional/provinsi?api_key=" + key, "POST", 405},
        {"regional/desa?api_key=" + key, "GET", 404},
        {"../api/maintenance?api_key=" + key, "GET", 404},
    };
    for (const Case& c : cases) {
        HttpResult result = Get(c.request, c.method);
        EXPECT_EQ(result.status, c.status) << c.method << " " << c.request;
        Json answer = result.Parsed();
        EXPECT_EQ(answer.value("status", ""), "failed") << c.request << " " << result.body;
        EXPECT_FALSE(answer.value("message", "").empty()) << c.request;
    }
}

}  // namespace
}  // namespace server_tests
