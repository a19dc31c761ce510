// The road of one order through the real binaries, driven by the demo a newcomer runs (scripts/demo): sign
// in, register an outlet with a photo, order two products, see the order in the list with its total, deliver
// it sharing the position along a route, and find its track in the history. The back-end's own records then
// show what arrived.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>

#include "fixtures/AppProcessFixture.h"
#include "fixtures/BackEndRows.h"
#include "fixtures/ServerProcess.h"
#include "platform/keystore/Base64.h"

namespace {

using namespace e2e_test;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(OrderE2ETest, TheDemoRegistersAnOutletOrdersTwoProductsAndDeliversThem) {
    testing_support::ServerProcess server;
    ASSERT_EQ(server.Start(), "");
    fs::path out = fs::path(server.dataDirectory()).parent_path() / "demo-output";
    auto env = testing_support::ChildProcess::CurrentEnvironment({});
    testing_support::ChildProcess demo(PYTHON_EXECUTABLE,
                                       {DEMO_SCRIPT, "--app", FIELDSALES_BINARY, "--config",
                                        server.clientConfigFile(), "--out", out.string()},
                                       env, (out.parent_path() / "demo-stderr.txt").string());
    ASSERT_TRUE(demo.started());
    std::optional<int> exit = demo.WaitForExit(std::chrono::minutes(5));
    std::string log = ReadFile(out / "demo.log");
    ASSERT_EQ(exit, 0) << log << "\napp stderr:\n" << ReadFile(out / "app-stderr.txt");

    BackEndRows rows(fs::path(server.dataDirectory()) / "server.db");
    auto outlets = rows.Select(
        "SELECT id, id_outlet, nama_outlet, file_path_photo, file_name_photo FROM outlet ORDER BY id DESC "
        "LIMIT 1");
    ASSERT_EQ(outlets.size(), 1u);
    const auto& outlet = outlets[0];
    EXPECT_TRUE(outlet[2].starts_with("Toko Demo ")) << outlet[2];
    // The photo went up as the part named by its file: "{ticks}_{outlet name sent}_{user}.jpg", although it
    // was taken here before the name was typed; the server keeps it under that name, spaces as "_".
    std::string named = outlet[2];
    std::replace(named.begin(), named.end(), ' ', '_');
    EXPECT_TRUE(std::regex_match(outlet[4], std::regex("[0-9]+_" + named + "_sales1\\.jpg"))) << outlet[4];
    std::string photo = ReadFile(fs::path(server.dataDirectory()) / outlet[3] / outlet[4]);
    EXPECT_TRUE(photo.starts_with("\xFF\xD8\xFF")) << "the bundled PNG goes up as the JPEG the camera makes";

    auto lines = rows.Select(
        "SELECT l.nama_product, l.qty, l.total_harga, o.id_order FROM order_line l "
        "JOIN sales_order o ON o.id = l.order_id WHERE o.outlet_id = ? ORDER BY l.line_no",
        outlet[0]);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][0] + " x" + lines[0][1], "Beras Premium 5 kg x3");
    EXPECT_EQ(lines[1][0] + " x" + lines[1][1], "Minyak Goreng 1 L x2");
    long total = std::stol(lines[0][2]) + std::stol(lines[1][2]);
    std::string grouped = std::to_string(total);
    for (int i = static_cast<int>(grouped.size()) - 3; i > 0; i -= 3) grouped.insert(i, ".");
    EXPECT_NE(log.find("the list shows order " + lines[0][3] + " for " + outlet[2] + ": Rp " + grouped),
              std::string::npos)
        << log;

    // The route's eight positions went up as the order's track, Record 1 to Record 8.
    auto tracks = rows.Select("SELECT username, start_date, end_date, log FROM track_log WHERE id_order = ?",
                              lines[0][3]);
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0][0], "sales1");
    EXPECT_LE(tracks[0][1], tracks[0][2]);
    auto decoded = platform::DecodeBase64(tracks[0][3]);
    ASSERT_TRUE(decoded) << decoded.error();
    const std::string& gpx = decoded.value();
    EXPECT_NE(gpx.find("<desc>Record 8</desc>"), std::string::npos) << gpx;
    EXPECT_EQ(gpx.find("<desc>Record 9</desc>"), std::string::npos);
}

}  // namespace
