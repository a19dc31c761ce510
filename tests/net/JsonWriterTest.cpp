/*
 * Compares the JSON texts made by `Write` and `Append` with literal expected texts, then feeds
 * written records through `Read` and compares the values. The first test covers the shape of
 * records, lists and numbers, the second the escaping of single strings, the third whether a
 * record survives both directions. The tests share no state, so each can run alone. The literal
 * comparisons catch a change of format that writer and reader would agree on, which a round trip
 * alone would miss.
 */
#include <gtest/gtest.h>

#include <boost/describe/class.hpp>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "net/AppVersion.h"
#include "net/json/Envelopes.h"
#include "net/json/JsonReader.h"
#include "net/json/JsonWriter.h"
#include "sales/records/DepotRecords.h"
#include "sales/records/OrderRecords.h"
#include "sales/records/OutletRecords.h"
#include "support/DataUserAgreement.h"
#include "tracking/records/LiveChannelRecords.h"
#include "tracking/records/LocationRecords.h"

namespace {

using namespace korvane::main;
using net::json::Read;
using net::json::Write;

// Has one member for each kind of value whose text needs its own check: two signed widths, a byte,
// a floating-point number, a flag and a list. The defaults matter too, as the NaN case sets `d`
// alone and expects the others as 0, false and [].
struct Numbers {
    int32_t i = 0;
    int64_t l = 0;
    // `uint8_t` is normally a character type, so the case with 255 makes sure it comes out as a
    // number and not as a character.
    uint8_t u = 0;
    double d = 0;
    bool b = false;
    std::vector<std::string> tags{};
    friend bool operator==(const Numbers&, const Numbers&) = default;
};
// Boost.Describe exposes just the members listed here, so a field added to the struct has to be
// added to this list as well before code that goes by the description can see it.
BOOST_DESCRIBE_STRUCT(Numbers, (), (i, l, u, d, b, tags))

struct NoFields {};
BOOST_DESCRIBE_STRUCT(NoFields, (), ())

TEST(JsonWriter, CompactFieldsInDeclarationOrder) {
    struct Case {
        std::string written;
        std::string expected;
    };
    // Few fields are set on purpose. The expected texts still name the rest with "" or 0, so an
    // unset field is written and not left out.
    DataPelkOutlet outlet;
    outlet.number = 3;
    outlet.nama_outlet = "Toko";
    // The trailing underscore is part of the key: the expected text has "long_", with the
    // coordinate as a quoted string.
    outlet.long_ = "106.8";
    DataPelkDepo depo;
    depo.created_at = "2024-01-02 03:04:05";
    depo.id = "9";
    DataLocation location;
    location.from_date = "2024-01-01";
    location.latitude = -6.25;
    // `data` holds JSON as plain text. It has to come out as a string with its quotes escaped, not
    // as a nested object.
    DataWSBase message{"", "maps.sales", "", "budi", R"({"longitude":106.8})"};
    // The number cases sit at limits. 9223372036854775807 is beyond 2^53, so a detour through
    // `double` would change its digits, and NaN has no JSON number, so null is expected. An empty
    // list gives [], and two records without fields give [{},{}].
    const Case cases[] = {
        {Write(outlet),
         R"({"number":3,"id_outlet":"","id_kode_outlet":"","kode_outlet":"","nama_outlet":"Toko","no_telp":"",)"
         R"("provinsi":"","kota":"","kecamatan":"","kelurahan":"","nama_jalan":"","created_at":"","id_user":"",)"
         R"("file_path_photo":"","file_name_photo":"","lat":"","long_":"106.8"})"},
        // the base record's field comes first
        {Write(depo),
         R"({"created_at":"2024-01-02 03:04:05","id":"9","kode":"","nama":"","provinsi":"","kota":"",)"
         R"("kecamatan":"","kelurahan":"","nama_jalan":""})"},
        {Write(location),
         R"({"from_date":"2024-01-01","latitude":-6.25,"longitude":0,"altitude":0,"id":0,"id_titik_lokasi":0,)"
         R"("id_patroli_rute":0,"id_block_cluster":0,"no_telp":"","username":"","nama_lokasi":"","sub_part":"",)"
         R"("nama_block_cluster":""})"},
        {Write(std::vector<DataPelkOrderCreate>{{"P1", "4", 2}, {"P2", "4", 10}}),
         R"([{"kode_product":"P1","id_kode_outlet":"4","qty":2},{"kode_product":"P2","id_kode_outlet":"4","qty":10}])"},
        {Write(std::vector<DataPelkOrderCreate>{}), "[]"},
        {Write(message),
         R"({"token":"","category":"maps.sales","target":"","id_sender":"budi","data":"{\"longitude\":106.8}"})"},
        {Write(Response2Data<AppVersion>{{true, "ok"}, {"android", "1.2.3"}}),
         R"({"status":true,"message":"ok","data":{"platform":"android","version":"1.2.3"}})"},
        {Write(DataUserAgreement{"7", "Ani", "https://h/a.pdf", 1}),
         R"({"id_warga":"7","nama_warga":"Ani","file_url":"https://h/a.pdf","status_agreement":1})"},
        {Write(Numbers{std::numeric_limits<int32_t>::min(),
                       std::numeric_limits<int64_t>::max(),
                       255,
                       0.1,
                       true,
                       {"a", "b"}}),
         R"({"i":-2147483648,"l":9223372036854775807,"u":255,"d":0.1,"b":true,"tags":["a","b"]})"},
        {Write(Numbers{.d = std::numeric_limits<double>::quiet_NaN()}),
         R"({"i":0,"l":0,"u":0,"d":null,"b":false,"tags":[]})"},
        {Write(std::vector<NoFields>(2)), "[{},{}]"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.written, c.expected);
}

TEST(JsonWriter, EscapesTexts) {
    struct Case {
        std::string text;
        std::string json;
    };
    // The control-character text needs its explicit length 4, because it begins with a NUL that
    // would end a plain literal. Literals such as "a\xFF" "b" are split since a hex escape would
    // take the following b as another digit. The last group has lengths around eight bytes: 7, 8,
    // 9 and 16, with the special byte at the end.
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"quote \" backslash \\ slash /", R"("quote \" backslash \\ slash /")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
        // bytes that are not UTF-8 become U+FFFD: one for a sequence cut short, one per byte otherwise
        {"a\xFF"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\""},
        {"\xC3", "\"\xEF\xBF\xBD\""},
        {"\xE2\x82", "\"\xEF\xBF\xBD\""},
        {"\xF0\x9F\x98!", "\"\xEF\xBF\xBD!\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        // long texts, where the scan goes word by word: each special byte in a different position
        {"Jalan Raya 12345\x1f"
         "abcdefgh",
         "\"Jalan Raya 12345\\u001fabcdefgh\""},
        {"Jalan Raya 1234\"5678", "\"Jalan Raya 1234\\\"5678\""},
        {"Jalan Raya\\ 12345678", "\"Jalan Raya\\\\ 12345678\""},
        {"Jalan Raya \xC3\xA9 12345678\xFE", "\"Jalan Raya \xC3\xA9 12345678\xEF\xBF\xBD\""},
        {"abcdefg\x7f\x20 !#$%&'()*+,-.", "\"abcdefg\x7f\x20 !#$%&'()*+,-.\""},
        // around one word: the special byte alone in the last, overlapping word
        {"1234567\n", R"("1234567\n")"},
        {"12345678\n", R"("12345678\n")"},
        {"12345678abcdefg\"", R"("12345678abcdefg\"")"},
        {"123456\"", R"("123456\"")"},
        {"12345678", R"("12345678")"},
        {"", R"("")"},
    };
    for (const Case& c : cases) {
        std::string out;
        net::json::Append(out, c.text);
        // The raw text is the failure message, as the cases have no names.
        EXPECT_EQ(out, c.json) << c.text;
    }
}

TEST(JsonWriter, RecordsRoundTrip) {
    DataPelkOrderDetail order;
    order.created_at = "2024-03-01 08:15:00";
    order.id_order = "ORD-\"7\"\n";
    order.nama_outlet = "Warung Bu \xC3\x89m\xC3\xA1 \xF0\x9F\x8F\xAA\t\x01";
    // The values are chosen to be hard to carry over: a single backslash, an empty name, a
    // negative number and the lowest `int64_t`, whose magnitude does not fit a positive `int64_t`.
    order.product = {{"P1", "Kopi \\ Susu", 2, 1500, 3000},
                     {"P2", "", -1, std::numeric_limits<int64_t>::min(), 0}};
    // `ok()` is asserted before `value()` is used, so a failed read ends the test with the
    // reader's error.
    auto order2 = Read<DataPelkOrderDetail>(Write(order));
    ASSERT_TRUE(order2.ok()) << order2.error();
    EXPECT_EQ(order2.value(), order);

    ResponseDataArray<DataPelkOutlet> outlets;
    outlets.status = "success";
    // The first outlet stays at its defaults, so the list mixes an untouched record with a changed
    // one. The "-0.000001" is text and must return character for character.
    outlets.data.resize(2);
    outlets.data[1].long_ = "-0.000001";
    outlets.data[1].number = -5;
    auto outlets2 = Read<ResponseDataArray<DataPelkOutlet>>(Write(outlets));
    ASSERT_TRUE(outlets2.ok()) << outlets2.error();
    EXPECT_EQ(outlets2.value(), outlets);

    // Both coordinates have 17 significant digits. A writer that rounded to fewer could return a
    // neighbouring `double`, and the comparison would fail.
    DataWSMaps position{106.82719421386719, -6.1753921508789062, 0, "2024-03-01 08:15:00", "Budi", "budi"};
    auto position2 = Read<DataWSMaps>(Write(position));
    ASSERT_TRUE(position2.ok()) << position2.error();
    EXPECT_EQ(position2.value(), position);
}

}  // namespace
