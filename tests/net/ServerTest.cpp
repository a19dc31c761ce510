/*
 * Calls the Server operations and reads back what the fake Http service recorded, so that path,
 * method, field names, field order and values are checked without a network. The fixture has
 * configured the base address and created the runner before a test starts. An operation hands its
 * request over within the call, so the tests look at the last sent request without running a
 * frame. Only the attendance test lets frames pass, because callbacks and popups need them.
 */
#include <gtest/gtest.h>

#include "account/Account.h"
#include "fixtures/RunnerFixture.h"

using namespace korvane::main;
using testing_support::ShownPopup;

namespace net_test {
namespace {

class ServerTest : public RunnerFixture {
protected:
    TextCallback Ignore() {
        return [](bool, const std::string&) {};
    }
    // Needs at least one sent request, since back() on an empty list is undefined. Take the
    // reference anew after each send or clear().
    const testing_support::FakeHttp::Sent& Last() const { return http->sent.back(); }
    // Keeps order and duplicates, so a comparison also fails when two fields are swapped or one is
    // sent twice.
    std::vector<std::string> FieldNames() const {
        std::vector<std::string> names;
        for (auto& field : Last().request.form) names.push_back(field.name);
        return names;
    }
};

// An empty path stays empty instead of becoming the bare base address.
TEST_F(ServerTest, GetValidUrlJoinsWithOneSlash) {
    EXPECT_EQ(Server::GetValidUrl(""), "");
    EXPECT_EQ(Server::GetValidUrl("uploads/a.jpg"), "https://api.example.com/uploads/a.jpg");
    EXPECT_EQ(Server::GetValidUrl("/uploads/a.jpg"), "https://api.example.com/uploads/a.jpg");
}

TEST_F(ServerTest, OperationsPostTheirFieldsInOrderToTheirPaths) {
    // Filled before the table runs, because several operations take the user from the account and
    // not from an argument.
    Account::SetUsername("sales1");
    Account::SetIdWarga(42);
    struct Case {
        std::function<void()> send;
        const char* path;
        std::vector<std::string> fields;
    };
    // Two rows share "Outlet/getAllList"; only the id_user field tells the outlets of one user
    // from the full list.
    const std::vector<Case> cases = {
        {[&] { Server::SignInNew("u", "p", Ignore(), nullptr); }, "Auth/Sign_in", {"username", "password"}},
        {[&] { Server::GetStatusMaintenance(Ignore(), nullptr); }, "maintenance", {}},
        {[&] { Server::LatestVersion(Ignore(), nullptr); }, "app_version/getLatest", {"platform"}},
        {[&] { Server::GetAgreement(Ignore(), nullptr); }, "User_agreement/get_agreement", {"id_warga"}},
        {[&] { Server::SendAgreementAccept(Ignore(), nullptr); },
         "User_agreement/update_agreement",
         {"id_warga", "status"}},
        {[&] { Server::GetSalesOrders(Ignore(), nullptr); }, "order/getAllList", {"sales"}},
        {[&] { Server::CreateSalesOrder("OUT-1", {}, Ignore(), nullptr); },
         "order/send_pesanan",
         {"id_outlet", "sales", "product"}},
        {[&] { Server::GetOutlets(Ignore(), nullptr); }, "Outlet/getAllList", {}},
        {[&] { Server::GetOutletsBySales(Ignore(), nullptr); }, "Outlet/getAllList", {"id_user"}},
        {[&] { Server::GetProductsByOutlet("OUT-1", Ignore(), nullptr); },
         "List_depo/getListDepoAndProductBySales",
         {"user_id", "id_outlet"}},
        {[&] { Server::GetListDepo(Ignore(), nullptr); }, "List_depo/getListDepo", {}},
        {[&] { Server::GetMarketCategories(Ignore(), nullptr); }, "Category_market/getAllList", {}},
        {[&] { Server::GetSalesPathLogs(Ignore(), nullptr); }, "Track/getAllList", {}},
        {[&] { Server::SendPathLogs("sales1", "ORD-1", "log", "a", "b", nullptr, nullptr); },
         "Track/send",
         {"username", "log", "start_date", "end_date", "id_order"}},
        {[&] { Server::GetAttendenceStatus(2026, 12, Ignore(), nullptr); },
         "attendence/getStatus",
         {"year", "month"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Has to add a request of its own, or Last() would still be the one of the row before.
        c.send();
        EXPECT_EQ(Last().request.method, "POST");
        EXPECT_EQ(Last().request.url, Api(c.path));
        EXPECT_EQ(FieldNames(), c.fields);
    }
    http->sent.clear();
    Server::GetAgreement(Ignore(), nullptr);
    EXPECT_EQ(Last().Field("id_warga"), "42");
    Server::GetSalesOrders(Ignore(), nullptr);
    EXPECT_EQ(Last().Field("sales"), "sales1") << "user names are the stored account's";
    Server::LatestVersion(Ignore(), nullptr);
    EXPECT_EQ(Last().Field("platform"), "") << "a desktop run is none of the phone platforms";
    // The month goes out as a plain number: 3 becomes "3", not "03".
    Server::GetAttendenceStatus(2026, 3, Ignore(), nullptr);
    EXPECT_EQ(Last().Field("month"), "3");
}

TEST_F(ServerTest, OrderLinesTravelAsOneCompactJsonArray) {
    DataPelkOrderCreate first{"P-01", "K1", 2};
    DataPelkOrderCreate second{"P-02", "K1", 10};
    Server::CreateSalesOrder("OUT-1", {first, second}, Ignore(), nullptr);
    // Compared as text, so key order, missing blanks and unquoted quantities all count.
    EXPECT_EQ(Last().Field("product"), R"([{"kode_product":"P-01","id_kode_outlet":"K1","qty":2},)"
                                       R"({"kode_product":"P-02","id_kode_outlet":"K1","qty":10}])");
}

TEST_F(ServerTest, AnOutletPhotoIsAFilePartOnlyWithBytesAndAPath) {
    Server::OutletForm outlet;
    outlet.outletName = "Toko Maju";
    outlet.longitude = 106.8271;
    outlet.latitude = -6.1754;
    Server::CreateOutlet(outlet, Ignore(), nullptr);
    // Only the name and the coordinates were set, yet all eleven fields go out; unset ones are not
    // left out.
    EXPECT_EQ(FieldNames(),
              (std::vector<std::string>{"nama_outlet", "no_telp", "id_kode_outlet", "id_user", "provinsi",
                                        "kota", "kecamatan", "kelurahan", "nama_jalan", "long", "lat"}));
    // The coordinates keep their four decimals, with neither rounding nor padding such as
    // "106.827100".
    EXPECT_EQ(Last().Field("long"), "106.8271");
    EXPECT_EQ(Last().Field("lat"), "-6.1754");

    // Six bytes: the second hex escape ends at the "j", which is no hex digit.
    outlet.outletPhoto = "\xFF\xD8jpeg";
    Server::CreateOutlet(outlet, Ignore(), nullptr);
    EXPECT_EQ(Last().request.form.size(), 11u) << "bytes without a path";

    outlet.outletPhotoUrl = "/data/fieldsales/Toko_Maju_sales1.jpg";
    Server::CreateOutlet(outlet, Ignore(), nullptr);
    // Stops here on a wrong size, because the checks below take the last field for the photo. Its
    // file name is the last part of the path.
    ASSERT_EQ(Last().request.form.size(), 12u);
    const platform::HttpFormField& photo = Last().request.form.back();
    EXPECT_EQ(photo.name, "foto_outlet");
    EXPECT_EQ(photo.fileName, "Toko_Maju_sales1.jpg");
    EXPECT_EQ(photo.value, outlet.outletPhoto);
}

TEST_F(ServerTest, AttendanceIsQuietAndPathLogsAreNot) {
    Server::GetAttendenceStatus(2026, 12, Ignore(), nullptr);
    EXPECT_FALSE(LoadingShown());
    http->Fail(0, "Couldn't connect to server");
    // 40 frames are two thirds of a second. The loud request below shows its popup within the same
    // time, so its absence here means something.
    Frames(40);
    EXPECT_FALSE(ShownPopup().shown);

    // Both callbacks are null; the failure still has to bring up the popup.
    Server::SendPathLogs("sales1", "ORD-1", "log", "a", "b", nullptr, nullptr);
    EXPECT_TRUE(LoadingShown());
    http->Fail(1, "Couldn't connect to server");
    Frames(40);
    EXPECT_EQ(ShownPopup().title, "Koneksi Error");
}

}  // namespace
}  // namespace net_test
