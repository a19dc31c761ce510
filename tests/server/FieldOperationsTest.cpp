// Outlet registration, track upload and listing, and the monthly attendance status.

#include <ctime>
#include <filesystem>
#include <set>

#include "ServerFixture.h"
#include "fixtures/SampleForms.h"

namespace server_tests {
namespace {

using FieldOperationsTest = ServerFixture;

TEST_F(FieldOperationsTest, RegisteredOutletIsListedAndServedByTheDepotOfItsProvince) {
    auto answer = client_->Envelope("outlet/add", NewOutlet());
    ASSERT_TRUE(answer.is_object());
    ASSERT_EQ(answer["status"], "success") << answer.dump();
    std::string id = answer["data"]["id_outlet"];
    // The fixture starts with five outlets, as the count at the end of the next test shows, so the
    // first one registered gets number 6.
    EXPECT_EQ(id, "OTL-0006");
    EXPECT_EQ(answer["data"]["kode_outlet"], "Minimarket");
    EXPECT_EQ(answer["data"]["long"], "107.6135");

    auto mine = client_->Envelope("Outlet/getAllList", {{"id_user", "sales2"}});
    ASSERT_EQ(mine["data"].size(), 3u);
    // The listing must repeat the registration answer and add a "number" that counts from 1, so
    // index 2 carries 3. Objects of ordered_json compare in order, so "number" also has to come
    // last.
    EXPECT_EQ(mine["data"][2], [&] {
        auto listed = answer["data"];
        listed["number"] = 3;
        return listed;
    }());
    // Passing the id just issued shows that another operation can find the new outlet. The depot
    // and the product's "id_kode_outlet" are then checked against the province and code that were
    // registered.
    auto products = client_->Envelope("List_depo/getListDepoAndProductBySales",
                                      {{"user_id", "sales2"}, {"id_outlet", id}});
    EXPECT_EQ(products["data"]["list_depo"]["kode"], "DP-BDG");
    EXPECT_EQ(products["data"]["product"][0]["id_kode_outlet"], "2");
}

TEST_F(FieldOperationsTest, OutletRegistrationValidatesEveryField) {
    // Pairs a form with text that the refusal must contain: the field's name where its content is
    // missing or malformed, or the rejected value itself where an id is not accepted.
    struct Case {
        Fields fields;
        const char* mentions;
    };
    // Several values sit close to a valid one. "-91" is one degree past the lowest latitude, and
    // "107,6135" has a decimal comma. "1e2" would be 100, a possible longitude, but is refused for
    // its notation.
    const Case cases[] = {
        {Without(NewOutlet(), "nama_outlet"), "nama_outlet"},
        {With(NewOutlet(), "kota", ""), "kota"},
        {With(NewOutlet(), "no_telp", "call me"), "no_telp"},
        {With(NewOutlet(), "lat", "-91"), "lat"},
        {With(NewOutlet(), "long", "107,6135"), "long"},
        {With(NewOutlet(), "long", "1e2"), "long"},
        {With(NewOutlet(), "id_kode_outlet", "99"), "99"},
        {With(NewOutlet(), "id_kode_outlet", "1 OR 1=1"), "1 OR 1=1"},
        {With(NewOutlet(), "id_user", "ghost"), "ghost"},
        {With(NewOutlet(), "nama_jalan", std::string(201, 'x')), "nama_jalan"},
    };
    for (const Case& c : cases) {
        auto answer = client_->Envelope("outlet/add", c.fields);
        // Envelope() gives a discarded value when the transfer fails or the status is not 200.
        // Indexing that by name would throw, so the test ends here with the case named.
        ASSERT_TRUE(answer.is_object()) << c.mentions;
        EXPECT_EQ(answer["status"], "failed") << c.mentions;
        EXPECT_NE(answer["message"].get<std::string>().find(c.mentions), std::string::npos)
            << answer["message"];
    }
    // Still the five outlets of the fixture: a refused form must not leave a record behind.
    EXPECT_EQ(client_->Envelope("Outlet/getAllList")["data"].size(), 5u);
}

TEST_F(FieldOperationsTest, OutletPhotoIsStoredAndServedBack) {
    // The lengths are given because the second literal begins with a zero byte. Without the 6 it
    // would be read as an empty C string. The photo is 4 + 6 + 5000 = 5010 bytes long.
    std::string jpeg =
        std::string("\xFF\xD8\xFF\xE0", 4) + std::string("\0JFIF\0", 6) + std::string(5000, '\x42');
    HttpResult added = client_->CallMultipart(
        "outlet/add", NewOutlet(), {{"foto_outlet", "/storage/photos/20261201 Toko Baru.jpg", jpeg}});
    ASSERT_EQ(added.curlCode, 0) << added.error;
    ASSERT_EQ(added.status, 200) << added.body;
    auto answer = added.Parsed();
    ASSERT_EQ(answer["status"], "success") << added.body;
    const auto& outlet = answer["data"];
    EXPECT_EQ(outlet["file_path_photo"], "uploads/outlets/OTL-0006");
    // The name was sent as a full path containing spaces. Only its last component is kept, with
    // each space turned into an underscore, so "20261201 Toko Baru.jpg" becomes
    // "20261201_Toko_Baru.jpg".
    EXPECT_EQ(outlet["file_name_photo"], "20261201_Toko_Baru.jpg");

    // No credential is set, so the photo is fetched without an Authorization header. The empty
    // content type makes Send() leave that header out as well. The CA file is still needed to
    // verify the server.
    RequestOptions get;
    get.method = "GET";
    get.caFile = server_.caFile();
    get.contentType = "";
    std::string url = server_.baseUrl() + "/" + outlet["file_path_photo"].get<std::string>() + "/" +
                      outlet["file_name_photo"].get<std::string>();
    HttpResult photo = HttpsClient::Send(url, "", get);
    ASSERT_EQ(photo.curlCode, 0) << photo.error;
    EXPECT_EQ(photo.status, 200);
    EXPECT_EQ(photo.body, jpeg);

    // Otherwise curl would shorten "/uploads/../server.db" to "/server.db" before sending it, and
    // the server's own handling of ".." would go untested.
    get.pathAsIs = true;
    // Parent segments both plain and percent-encoded, a bare directory, a name with a leading dot,
    // and a file that does not exist in a real outlet folder. They are answered alike with 404.
    for (const char* path :
         {"/uploads/../server.db", "/uploads/../api_credential", "/uploads/outlets/%2e%2e/x",
          "/uploads/outlets/", "/uploads/.hidden", "/uploads/outlets/OTL-0006/nothing.jpg"}) {
        HttpResult refused = HttpsClient::Send(server_.baseUrl() + path, "", get);
        EXPECT_EQ(refused.status, 404) << path;
        EXPECT_EQ(refused.body.find("fieldsales-client"), std::string::npos) << path;
    }

    // CallMultipart() labels each file image/jpeg and this one is named .jpg, so the refusal has
    // to come from the bytes.
    HttpResult notImage = client_->CallMultipart("outlet/add", With(NewOutlet(), "nama_outlet", "Toko Lain"),
                                                 {{"foto_outlet", "x.jpg", "<?php echo 1; ?>"}});
    EXPECT_EQ(notImage.Parsed()["status"], "failed") << notImage.body;
    // An empty file list still sends a multipart body. The photo is optional, and without one the
    // outlet is stored with an empty file name.
    HttpResult noPhoto =
        client_->CallMultipart("outlet/add", With(NewOutlet(), "nama_outlet", "Toko Tanpa Foto"), {});
    EXPECT_EQ(noPhoto.Parsed()["data"]["file_name_photo"], "") << noPhoto.body;
    // Five from the fixture plus the outlet with a photo and the one without make seven. The one
    // refused for its file adds nothing.
    EXPECT_EQ(client_->Envelope("Outlet/getAllList")["data"].size(), 7u);
}

TEST_F(FieldOperationsTest, APhotoLeftByAnInterruptedRegistrationIsNotInherited) {
    namespace fs = std::filesystem;
    const fs::path outlets = fs::path(server_.dataDirectory()) / "uploads" / "outlets";
    fs::create_directories(outlets / "OTL-0006");
    std::ofstream(outlets / "OTL-0006" / "left-over.jpg") << "\xFF\xD8\xFF old";
    std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(100, '\x42');
    HttpResult added = client_->CallMultipart("outlet/add", NewOutlet(), {{"foto_outlet", "new.jpg", jpeg}});
    ASSERT_EQ(added.Parsed()["status"], "success") << added.body;
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(outlets / "OTL-0006"))
        files.insert(entry.path().filename());
    EXPECT_EQ(files, std::set<std::string>{"new.jpg"});
    EXPECT_TRUE(fs::is_empty(fs::path(server_.dataDirectory()) / "uploads" / ".staging"));
}

TEST_F(FieldOperationsTest, UploadedTrackIsListedWithTheSalesName) {
    // The line break, quotes and angle brackets have to survive form encoding and the JSON answer,
    // because the listing is compared with this exact text.
    std::string gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><trk><trkseg/></trk></gpx>";
    Fields track = {{"username", "sales1"},
                    {"log", gpx},
                    {"start_date", "2026-12-01 09:30:00"},
                    {"end_date", "2026-12-01 10:05:00"},
                    {"id_order", "ORD-0001"}};
    auto sent = client_->Envelope("Track/send", track);
    ASSERT_TRUE(sent.is_object());
    EXPECT_EQ(sent["status"], "success") << sent.dump();

    auto list = client_->Envelope("Track/getAllList");
    ASSERT_EQ(list["data"].size(), 1u);
    // "nama_sales" was not part of the upload: the server adds it for the username. The field
    // order counts here too.
    EXPECT_EQ(list["data"][0], (Json{{"start_date", "2026-12-01 09:30:00"},
                                     {"end_date", "2026-12-01 10:05:00"},
                                     {"username", "sales1"},
                                     {"log", gpx},
                                     {"id_order", "ORD-0001"},
                                     {"nama_sales", "Budi Santoso"}}));

    struct Case {
        Fields fields;
        const char* mentions;
    };
    // "2026-02-30" has the right shape but is no calendar date, and it gets the same format
    // message as an end date without a time. The 09:00 end is well formed but lies before the
    // 09:30 start.
    const Case refusals[] = {
        {With(track, "id_order", "ORD-9999"), "ORD-9999"},
        {With(track, "username", "ghost"), "ghost"},
        {With(track, "start_date", "2026-02-30 09:30:00"), "yyyy-MM-dd"},
        {With(track, "end_date", "2026-12-01"), "yyyy-MM-dd"},
        {With(track, "end_date", "2026-12-01 09:00:00"), "ends before"},
        {Without(track, "log"), "log"},
    };
    for (const Case& c : refusals) {
        auto answer = client_->Envelope("Track/send", c.fields);
        EXPECT_EQ(answer["status"], "failed") << c.mentions;
        EXPECT_NE(answer["message"].get<std::string>().find(c.mentions), std::string::npos)
            << answer["message"];
    }
    // Only the first upload is listed, so none of the six refusals stored a track.
    EXPECT_EQ(client_->Envelope("Track/getAllList")["data"].size(), 1u);
}

TEST_F(FieldOperationsTest, LongTrackArrivesWhole) {
    // Past 1 MiB curl asks for "100 Continue" first, so this also covers that exchange.
    std::string gpx = "<gpx version=\"1.1\"><trk><trkseg>";
    // 3 << 20 is 3,145,728 bytes. Whole points are appended until that size is reached, so the
    // text may pass it by part of one point but never ends inside one.
    while (gpx.size() < (3 << 20))
        gpx += "<trkpt lat=\"-6.175400\" lon=\"106.827200\"><time>2026-12-01T09:30:00Z</time></trkpt>";
    gpx += "</trkseg></trk></gpx>";
    auto sent = client_->Envelope("Track/send", {{"username", "sales2"},
                                                 {"log", gpx},
                                                 {"start_date", "2026-12-02 10:30:00"},
                                                 {"end_date", "2026-12-02 12:00:00"},
                                                 {"id_order", "ORD-0003"}});
    ASSERT_TRUE(sent.is_object());
    EXPECT_EQ(sent["status"], "success");
    auto list = client_->Envelope("Track/getAllList");
    ASSERT_EQ(list["data"].size(), 1u);
    // Compares the whole text, so a cut, a repeated chunk or a changed byte anywhere fails the
    // test.
    EXPECT_EQ(list["data"][0]["log"], gpx);
    EXPECT_EQ(list["data"][0]["nama_sales"], "Sari Wulandari");
}

TEST_F(FieldOperationsTest, AttendanceHasOneStableCodePerPastDay) {
    auto past = client_->Envelope("attendence/getStatus", {{"year", "2024"}, {"month", "2"}});
    ASSERT_TRUE(past.is_object());
    EXPECT_EQ(past["status"], "success");
    ASSERT_EQ(past["data"].size(), 29u);  // a leap February
    EXPECT_EQ(past["data"][0]["id"], "2024-02-01");
    EXPECT_EQ(past["data"][28]["id"], "2024-02-29");
    // The code arrives as text. std::stoi throws if it does not begin with a number, which also
    // fails the test.
    for (auto& day : past["data"]) {
        int code = std::stoi(day["name"].get<std::string>());
        EXPECT_TRUE(code >= 0 && code <= 4) << day.dump();
    }
    // Asking again must give an identical answer, so the codes of past days may not vary from call
    // to call.
    EXPECT_EQ(client_->Envelope("attendence/getStatus", {{"year", "2024"}, {"month", "2"}}), past);

    // The current month lists days up to today, five entries on the 5th. The count relies on the
    // server and the test seeing the same local date.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    auto current = client_->Envelope("attendence/getStatus", {{"year", std::to_string(local.tm_year + 1900)},
                                                              {"month", std::to_string(local.tm_mon + 1)}});
    EXPECT_EQ(current["data"].size(), static_cast<size_t>(local.tm_mday));  // nothing for days to come

    // A month out of range, a two-digit year, a missing month, and "1x", which a parser that stops
    // at the first non-digit would take for January.
    for (const Fields& bad :
         {Fields{{"year", "2024"}, {"month", "13"}}, Fields{{"year", "24"}, {"month", "1"}},
          Fields{{"year", "2024"}}, Fields{{"year", "2024"}, {"month", "1x"}}})
        EXPECT_EQ(client_->Envelope("attendence/getStatus", bad)["status"], "failed")
            << HttpsClient::Encode(bad);
}

}  // namespace
}  // namespace server_tests
