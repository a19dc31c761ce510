// The lists the client reads: outlets (all and per user, with the longitude under "long"), depots with their
// products for an outlet or by the depot's code, and market categories, each with its record keys in order.

#include "ServerFixture.h"

namespace server_tests {
namespace {

using CatalogueTest = ServerFixture;

// Keeps the order in which the record iterates its keys. The comparisons below therefore cover the
// order of the keys as well as their names.
std::vector<std::string> Keys(const Json& record) {
    std::vector<std::string> keys;
    for (auto& item : record.items()) keys.push_back(item.key());
    return keys;
}

TEST_F(CatalogueTest, OutletsCarryTheirRecordKeysAndFilterByUser) {
    auto all = client_->Envelope("Outlet/getAllList");
    ASSERT_TRUE(all.is_object());
    EXPECT_EQ(all["status"], "success");
    // The count is that of the seeded outlets, so it changes when the seed data does.
    ASSERT_EQ(all["data"].size(), 5u);
    const std::vector<std::string> keys = {"number",      "id_outlet",       "id_kode_outlet",  "kode_outlet",
                                           "nama_outlet", "no_telp",         "provinsi",        "kota",
                                           "kecamatan",   "kelurahan",       "nama_jalan",      "created_at",
                                           "id_user",     "file_path_photo", "file_name_photo", "lat",
                                           "long"};
    for (auto& outlet : all["data"]) EXPECT_EQ(Keys(outlet), keys);
    // The longitude is sent as text, not as a number.
    EXPECT_EQ(all["data"][0]["long"], "106.8096");

    auto mine = client_->Envelope("Outlet/getAllList", {{"id_user", "sales2"}});
    ASSERT_EQ(mine["data"].size(), 2u);
    for (auto& outlet : mine["data"]) EXPECT_EQ(outlet["id_user"], "sales2");

    // A known user without outlets gets an empty list, while an unknown user is refused. A client
    // can tell the two apart by the status.
    EXPECT_EQ(client_->Envelope("Outlet/getAllList", {{"id_user", "sup1"}})["data"], Json::array());
    auto unknown = client_->Envelope("Outlet/getAllList", {{"id_user", "ghost"}});
    EXPECT_EQ(unknown["status"], "failed");
}

TEST_F(CatalogueTest, ProductsComeFromTheDepotThatServesTheOutlet) {
    // The request names no depot: the server picks it from the outlet, DP-JKT for OTL-0001 and
    // DP-BDG for OTL-0004.
    auto jakarta = client_->Envelope("List_depo/getListDepoAndProductBySales",
                                     {{"user_id", "sales1"}, {"id_outlet", "OTL-0001"}});
    ASSERT_TRUE(jakarta.is_object());
    EXPECT_EQ(jakarta["status"], "success");
    EXPECT_EQ(jakarta["data"]["list_depo"]["kode"], "DP-JKT");
    EXPECT_EQ(Keys(jakarta["data"]["list_depo"]),
              (std::vector<std::string>{"created_at", "id", "kode", "nama", "provinsi", "kota", "kecamatan",
                                        "kelurahan", "nama_jalan"}));
    ASSERT_EQ(jakarta["data"]["product"].size(), 6u);
    for (auto& product : jakarta["data"]["product"]) {
        EXPECT_EQ(Keys(product), (std::vector<std::string>{"kode_product", "nama_product", "id_kode_outlet",
                                                           "harga", "stock"}));
        EXPECT_EQ(product["id_kode_outlet"], "1");  // the outlet's market category
        // The price must be a JSON integer, not text and not a fraction.
        EXPECT_TRUE(product["harga"].is_number_integer());
    }

    auto bandung = client_->Envelope("List_depo/getListDepoAndProductBySales",
                                     {{"user_id", "sales2"}, {"id_outlet", "OTL-0004"}});
    EXPECT_EQ(bandung["data"]["list_depo"]["kode"], "DP-BDG");
    EXPECT_EQ(bandung["data"]["product"].size(), 4u);

    // Here mentions is the text that the refusal must contain: the unknown value when one was
    // sent, or the name of the field that is missing.
    struct Case {
        Fields fields;
        const char* mentions;
    };
    const Case refusals[] = {
        {{{"user_id", "sales1"}, {"id_outlet", "OTL-9999"}}, "OTL-9999"},
        {{{"user_id", "sales1"}}, "id_outlet"},
        {{{"id_outlet", "OTL-0001"}}, "user_id"},
        {{{"user_id", "ghost"}, {"id_outlet", "OTL-0001"}}, "ghost"},
    };
    for (const Case& c : refusals) {
        auto answer = client_->Envelope("List_depo/getListDepoAndProductBySales", c.fields);
        EXPECT_EQ(answer["status"], "failed") << c.mentions;
        EXPECT_NE(answer["message"].get<std::string>().find(c.mentions), std::string::npos) << answer.dump();
    }
}

TEST_F(CatalogueTest, ProductsOfADepotByItsCodeAreTheOutletListsProducts) {
    // This answer serves as the reference, so the expected rows are not written out a second time.
    // The outlet has to be one that DP-JKT serves.
    auto byOutlet = client_->Envelope("List_depo/getListDepoAndProductBySales",
                                      {{"user_id", "sales1"}, {"id_outlet", "OTL-0001"}});
    auto byDepot = client_->Envelope("List_depo/getProductByDepo", {{"kode_depo", "DP-JKT"}});
    ASSERT_TRUE(byDepot.is_object());
    EXPECT_EQ(byDepot["status"], "success");
    // Both answers must have the same top-level keys in the same order.
    EXPECT_EQ(Keys(byDepot), Keys(byOutlet));
    EXPECT_EQ(Keys(byDepot["data"]), (std::vector<std::string>{"list_depo", "product"}));
    EXPECT_EQ(byDepot["data"]["list_depo"], byOutlet["data"]["list_depo"]);
    // The same rows, key for key; no outlet asks, so none carries a market category.
    Json expected = byOutlet["data"]["product"];
    // Blanks the one field that depends on the outlet, so the whole arrays can be compared below,
    // values and row order included.
    for (auto& product : expected) product["id_kode_outlet"] = "";
    EXPECT_EQ(byDepot["data"]["product"], expected);
    ASSERT_EQ(byDepot["data"]["product"].size(), 6u);
    EXPECT_EQ(byDepot["data"]["product"][5]["stock"], 0) << "a product out of stock is still listed";

    auto bandung = client_->Envelope("List_depo/getProductByDepo", {{"kode_depo", "DP-BDG"}});
    EXPECT_EQ(bandung["data"]["list_depo"]["nama"], "Depo Bandung");
    ASSERT_EQ(bandung["data"]["product"].size(), 4u);
    EXPECT_EQ(bandung["data"]["product"][0]["harga"], 73500);
    EXPECT_EQ(bandung["data"]["product"][0]["stock"], 50);

    struct Case {
        Fields fields;
        const char* mentions;
    };
    // The code is matched with its case, so "dp-jkt" is as unknown as "DP-XXX", and both are
    // quoted back. An empty code is treated like a missing one, and the message names the field
    // instead.
    const Case refusals[] = {
        {{{"kode_depo", "DP-XXX"}}, "DP-XXX"},
        {{{"kode_depo", "dp-jkt"}}, "dp-jkt"},
        {{{"kode_depo", ""}}, "kode_depo"},
        {{{"kode", "DP-JKT"}}, "kode_depo"},
    };
    for (const Case& c : refusals) {
        auto answer = client_->Envelope("List_depo/getProductByDepo", c.fields);
        EXPECT_EQ(answer["status"], "failed") << c.mentions;
        EXPECT_NE(answer["message"].get<std::string>().find(c.mentions), std::string::npos) << answer.dump();
        // A refusal has no data key at all, not even an empty one.
        EXPECT_FALSE(answer.contains("data")) << answer.dump();
    }
}

TEST_F(CatalogueTest, DepotsAndMarketCategories) {
    auto depots = client_->Envelope("List_depo/getListDepo");
    ASSERT_TRUE(depots.is_object());
    EXPECT_EQ(depots["status"], "success");
    ASSERT_EQ(depots["data"].size(), 2u);
    // Only the first key is checked, since the full order of a depot record is covered by the
    // outlet test above.
    EXPECT_EQ(Keys(depots["data"][0])[0], "created_at");

    auto categories = client_->Envelope("Category_market/getAllList");
    // An ASSERT, because the last line of the test reads the first category.
    ASSERT_EQ(categories["data"].size(), 4u);
    for (auto& category : categories["data"])
        EXPECT_EQ(Keys(category), (std::vector<std::string>{"number", "id", "created_at", "kode_outlet"}));
    EXPECT_EQ(categories["data"][0]["kode_outlet"], "Toko Kelontong");
}

}  // namespace
}  // namespace server_tests
