/*
 * Checks how Read fills records from JSON: which values a field type accepts, which leave the
 * default, and which texts fail the whole read. Two levels of failure run through the tests: a
 * value of the wrong kind costs only its own field and may log a warning, while text that is not
 * well-formed JSON gives an error with a reason and no record. The tables compare whole records,
 * so a value that lands in the wrong field is noticed as well. Tests on warnings clear the shared
 * log before they read.
 */
#include <gtest/gtest.h>

#include <boost/describe/class.hpp>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "net/json/Envelopes.h"
#include "net/json/JsonReader.h"
#include "sales/records/DepotRecords.h"
#include "sales/records/OrderRecords.h"
#include "sales/records/OutletRecords.h"
#include "tracking/records/LocationRecords.h"

namespace {

using namespace korvane::main;
using net::json::Read;

// One field of every supported type.
struct Sample {
    // The fields have default initialisers, so an expected record can name just what differs:
    // {.small = 1} means 1 there and the defaults elsewhere.
    std::string text{};
    int32_t small = 0;
    int64_t big = 0;
    uint8_t tiny = 0;
    double real = 0;
    bool flag = false;
    std::vector<std::string> tags{};
    // "try" is a C++ keyword, so the member needs the underscore. The JSON keys "try" and "try_"
    // both fill it.
    std::string try_{};
    friend bool operator==(const Sample&, const Sample&) = default;
};
// Makes the member names available to the reader, which matches them with JSON keys. A new member
// has to be added to this list as well.
BOOST_DESCRIBE_STRUCT(Sample, (), (text, small, big, tiny, real, flag, tags, try_))

Sample Parsed(const std::string& json) {
    // A failed read is recorded as a test failure and a default record is returned, so a table
    // loop carries on with its remaining cases.
    auto read = Read<Sample>(json);
    EXPECT_TRUE(read.ok()) << json << ": " << (read.ok() ? "" : read.error());
    return read.ok() ? read.value() : Sample{};
}

TEST(JsonReader, ReadsEveryFieldType) {
    Sample s = Parsed(R"({"text":"a","small":-7,"big":9007199254740993,"tiny":255,"real":-1.5e2,"flag":true,)"
                      R"("tags":["x","","y"],"try":"t"})");
    // 9007199254740993 is 2^53 + 1, which a double cannot hold. Reading it by way of a
    // floating-point number would give a value ending in 992.
    EXPECT_EQ(s, (Sample{"a", -7, 9007199254740993, 255, -150.0, true, {"x", "", "y"}, "t"}));
}

// Each case: the JSON of one object and the record it must give (all other fields default).
TEST(JsonReader, ValueRules) {
    struct Case {
        const char* json;
        Sample expected;
    };
    // Many rows put a good key after a bad one to show that reading goes on:
    // {"text":{"a":[1,2]},"small":2} skips the object and still stores 2. Conversion goes only
    // some ways: the text "12" fills an integer, but 1 does not fill a boolean, and "x" does not
    // become a one-element list. Inside a list, null still takes its place as an empty text, so
    // three elements stay three.
    const Case cases[] = {
        // numbers and booleans in a text field keep their exact JSON text
        {R"({"text":106.8})", {.text = "106.8"}},
        {R"({"text":-1.50e+3 })", {.text = "-1.50e+3"}},
        {R"({"text":12345678901234567890123})", {.text = "12345678901234567890123"}},
        {R"({"text":false})", {.text = "false"}},
        // null and values of the wrong type leave the default, and reading goes on
        {R"({"text":null,"small":1})", {.small = 1}},
        {R"({"text":{"a":[1,2]},"small":2})", {.small = 2}},
        {R"({"small":"12","big":1})", {.small = 12, .big = 1}},
        {R"({"small":1.5,"big":2})", {.big = 2}},
        {R"({"small":2147483648,"tiny":256,"big":3})", {.big = 3}},
        {R"({"big":99999999999999999999,"tiny":-1,"real":4})", {.real = 4}},
        {R"({"flag":1,"real":"5","tags":"x","small":5})", {.small = 5, .real = 5}},
        {R"({"tags":[1,"a",null]})", {.tags = {"1", "a", ""}}},
        // integers fill floating fields
        {R"({"real":3})", {.real = 3}},
        // both spellings of a reserved-word key
        {R"({"try_":"u"})", {.try_ = "u"}},
        // escapes and UTF-8 arrive decoded
        {R"({"text":"a\"b\\c\/d\n\t\u0001\u00e9\ud83d\ude00 ü"})",
         {.text = "a\"b\\c/d\n\t\x01\xC3\xA9\xF0\x9F\x98\x80 \xC3\xBC"}},
        // an escaped key is still matched
        {R"({"t\u0065xt":"e"})", {.text = "e"}},
        // unknown keys with nested objects and arrays are skipped
        {R"({"x":{"text":"no","y":[{"z":[[]]},"]}"]},"text":"yes","w":[{"small":9}],"small":1})",
         {.text = "yes", .small = 1}},
        // keys in any order; a repeated key keeps the last value, longer or shorter than the first
        {R"({"flag":true,"small":4,"text":"b","text":"c"})", {.text = "c", .small = 4, .flag = true}},
        {R"({"text":"b","text":"a text well over fifteen bytes"})",
         {.text = "a text well over fifteen bytes"}},
        {R"({"text":"a text well over fifteen bytes","text":"b"})", {.text = "b"}},
        {" \n{ \"small\" : 6 } \n", {.small = 6}},
        {"{}", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parsed(c.json), c.expected) << c.json;
}

// Each case: one integer field's JSON and the value it must hold; out of the field's range keeps the default.
TEST(JsonReader, IntegersOnlyWithinTheFieldsRange) {
    struct Case {
        const char* json;
        Sample expected;
    };
    // Both ends of the 32-bit and 64-bit ranges are stored, and one step beyond leaves 0. Nothing
    // wraps: cut to eight bits, -129 would become 127, but tiny stays 0. What counts is the value
    // and not its spelling, so 1e2 is the integer 100 and -2.0 is -2.
    const Case cases[] = {
        {R"({"small":-2147483648})", {.small = std::numeric_limits<int32_t>::min()}},
        {R"({"small":2147483647})", {.small = std::numeric_limits<int32_t>::max()}},
        {R"({"small":-2147483649,"tiny":1})", {.tiny = 1}},
        {R"({"big":-9223372036854775808})", {.big = std::numeric_limits<int64_t>::min()}},
        {R"({"big":9223372036854775807})", {.big = std::numeric_limits<int64_t>::max()}},
        {R"({"big":9223372036854775808,"tiny":2})", {.tiny = 2}},
        {R"({"big":-9223372036854775809,"tiny":3})", {.tiny = 3}},
        {R"({"tiny":0,"small":-0,"big":-1})", {.big = -1}},
        {R"({"tiny":-129,"small":1e2,"big":-2.0})", {.small = 100, .big = -2}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parsed(c.json), c.expected) << c.json;
}

TEST(JsonReader, OutletLongKeyFillsLongField) {
    auto read = Read<ResponseDataArray<DataPelkOutlet>>(
        R"({"status":"success","message":"","data":[{"number":1,"id_outlet":"7","lat":"-6.2","long":106.8},)"
        R"({"long_":"106.9"}]})");
    ASSERT_TRUE(read.ok()) << read.error();
    // Stops the test on a wrong count, since the lines below index both elements.
    ASSERT_EQ(read.value().data.size(), 2u);
    // The member is named long_ because "long" is a C++ keyword. The number 106.8 goes into a text
    // field and keeps its spelling; the second outlet uses the underscored key.
    EXPECT_EQ(read.value().data[0].long_, "106.8");
    EXPECT_EQ(read.value().data[0].lat, "-6.2");
    EXPECT_EQ(read.value().data[0].number, 1);
    EXPECT_EQ(read.value().data[1].long_, "106.9");
}

TEST(JsonReader, NestedRecordsAndInheritedFields) {
    auto order = Read<DataPelkOrderDetail>(
        R"({"created_at":"2024-03-01 08:15:00","id_order":"ORD-1","product":[)"
        R"({"kode_product":"P1","qty":2,"harga_per_pcs":1500,"total_harga":3000},)"
        R"({"kode_product":"P2","qty":1,"harga_per_pcs":2500000000,"total_harga":2500000000}]})");
    ASSERT_TRUE(order.ok()) << order.error();
    DataPelkOrderDetail expected;
    expected.created_at = "2024-03-01 08:15:00";
    expected.id_order = "ORD-1";
    // The second member has no key in this JSON and stays empty. The price 2500000000 is above the
    // 32-bit maximum of 2147483647, so the amounts need 64 bits.
    expected.product = {{"P1", "", 2, 1500, 3000}, {"P2", "", 1, 2500000000, 2500000000}};
    EXPECT_EQ(order.value(), expected);
    // 3000 + 2500000000, a sum that would overflow 32 bits.
    EXPECT_EQ(order.value().Total(), 2500003000);

    // An element that is not a record still takes its place, as a default line.
    auto lines =
        Read<DataPelkOrderDetail>(R"({"product":[null,{"qty":1},5,{"qty":"x","total_harga":7},[]]})");
    ASSERT_TRUE(lines.ok()) << lines.error();
    // Clears the date and id left from the order above, which this JSON does not contain.
    expected = {};
    // Five elements in, five lines out: null, 5 and [] become default lines at positions 0, 2 and
    // 4. In the fourth, the unreadable qty stays 0 while total_harga still gets its 7.
    expected.product = {{}, {"", "", 1, 0, 0}, {}, {"", "", 0, 0, 7}, {}};
    EXPECT_EQ(lines.value(), expected);

    auto depot = Read<ResponseData<DataPelkDepoAndProducts>>(
        R"({"status":"Success","data":{"list_depo":{"created_at":"2024-01-02","id":"3","nama":"Depo"},)"
        R"("product":[{"kode_product":"K","harga":12000,"stock":-1}]}})");
    ASSERT_TRUE(depot.ok()) << depot.error();
    EXPECT_EQ(depot.value().data.list_depo.created_at, "2024-01-02");
    EXPECT_EQ(depot.value().data.list_depo.nama, "Depo");
    ASSERT_EQ(depot.value().data.product.size(), 1u);
    EXPECT_EQ(depot.value().data.product[0].harga, 12000);
    // A negative stock is stored as sent; the reader checks the range of the type, not the
    // meaning.
    EXPECT_EQ(depot.value().data.product[0].stock, -1);

    auto location = Read<DataLocation>(R"({"from_date":"2024-01-01","latitude":-6.25,"id_block_cluster":4})");
    ASSERT_TRUE(location.ok()) << location.error();
    EXPECT_EQ(location.value().from_date, "2024-01-01");
    // Exact comparison works here because -6.25 has an exact binary form.
    EXPECT_EQ(location.value().latitude, -6.25);
    EXPECT_EQ(location.value().id_block_cluster, 4);
}

// An empty list is a readable order, and its total is 0 rather than an error.
TEST(JsonReader, OrderWithoutLinesTotalsZero) {
    auto order = Read<DataPelkOrderDetail>(R"({"id_order":"1","product":[]})");
    ASSERT_TRUE(order.ok()) << order.error();
    EXPECT_TRUE(order.value().product.empty());
    EXPECT_EQ(order.value().Total(), 0);
}

// Each case: a text that must be refused, and a fragment of the reason.
TEST(JsonReader, RefusesWithAReason) {
    struct Case {
        std::string text;
        std::string reason;
    };
    // The reason depends on how far the text gets. One that does not begin like JSON is quoted by
    // its first 40 characters, with the line break dropped; valid JSON of another kind, a
    // top-level array included, is "not an object"; an object that goes wrong later is "broken
    // JSON". A malformed number such as 12x or 01.0 fails the whole read, unlike a well-formed
    // number that merely does not fit its field.
    const Case cases[] = {
        {"<!DOCTYPE html>\n<html><head><title>502 Bad Gateway</title></head></html>",
         "the answer is not JSON (it begins with \"<!DOCTYPE html><html><head><title>502 Ba\")"},
        {"Internal Server Error", "not JSON (it begins with \"Internal Server Error\")"},
        {"", "empty"},
        {" \r\n", "empty"},
        {"[{\"status\":\"success\"}]", "top level of the answer is not an object"},
        {"\"success\"", "not an object"},
        {"42", "not an object"},
        {"null", "not an object"},
        {R"({"status":"success","data":[{"id_outlet":"1","nama_outlet":"To)", "broken JSON"},
        {R"({"status":"success","data":[{"id_outlet":"1"},)", "broken JSON"},
        {R"({"status":"success","message":})", "broken JSON"},
        {R"({"status":"success",)", "broken JSON"},
        {R"({"status" "success"})", "broken JSON"},
        {R"({"data":[{"number":12x}]})", "broken JSON"},
        {R"({"data":[{"lat":1.2.3}]})", "broken JSON"},
        {R"({"data":[{"number":1.5x}]})", "broken JSON"},
        {R"({"data":[{"number":01.0}]})", "broken JSON"},
        {R"({"data":[{"number":-}]})", "broken JSON"},
        {R"({"message":"\x"})", "broken JSON"},
        {"{\"message\":\"\xC3\x28\"}", "broken JSON"},
        {R"({"status":"success"} {})", "text after its JSON object"},
    };
    for (const Case& c : cases) {
        auto read = Read<ResponseDataArray<DataPelkOutlet>>(c.text);
        ASSERT_FALSE(read.ok()) << c.text;
        // Looks for a fragment only, so the message may say more around it.
        EXPECT_NE(read.error().find(c.reason), std::string::npos) << c.text << " -> " << read.error();
    }
}

TEST(JsonReader, NotJsonBeginningIsShortAndClean) {
    std::string page = "\t<html>\x01\x1b" + std::string(100, 'x');
    auto read = Read<Sample>(page);
    ASSERT_FALSE(read.ok());
    // The tab and the two control characters are left out of the quote. What remains is cut at 40:
    // the 6 characters of <html> and 34 of the 100 x.
    EXPECT_EQ(read.error(), "the answer is not JSON (it begins with \"<html>" + std::string(34, 'x') + "\")");

    // The cut never splits a UTF-8 sequence.
    std::string accents;
    // Each accented letter takes two bytes. After the one-byte "<", a cut at 40 bytes would fall
    // inside the twentieth letter; that letter is kept whole, which makes the quote 41 bytes long.
    for (int i = 0; i < 30; ++i) accents += "\xC3\xA9";
    read = Read<Sample>("<" + accents);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("<" + accents.substr(0, 40) + "\")"), std::string::npos) << read.error();
}

TEST(JsonReader, ReadsInPlaceWhenTheBufferHasPadding) {
    std::string text = R"({"text":"in place","small":3})";
    // The length of the JSON itself, taken before the padding is added. Read gets a view of just
    // these bytes, and the size of the whole buffer as its second argument to show that there is
    // room behind them.
    size_t size = text.size();
    text.resize(size + net::json::kPadding, '\0');
    // The view must be made after the resize, which may move the buffer.
    auto read = Read<Sample>(std::string_view(text.data(), size), text.size());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().text, "in place");
    EXPECT_EQ(read.value().small, 3);
}

// Number fields whose defaults are not 0, so that a value kept at its default cannot pass for a value read
// as 0; the boolean stands for the fields whose rules did not change.
struct Numbers {
    int32_t i = 11;
    // Whole numbers are read exactly up to both limits, also with a fraction or exponent:
    // -92233720368547758.08e2 moves the point two places and is precisely the minimum. 1e19 is
    // beyond the maximum of about 9.22e18 and keeps 12.
    int64_t l = 12;
    // 256 and "-1" keep 13; wrapping would have given 0 and 255.
    uint8_t u = 13;
    // 1e39 is beyond the largest float, about 3.4e38, and is refused instead of becoming infinity.
    float f = 1.5f;
    // Texts are held to plain decimal notation: "inf", "nan" and "0x10" are refused, although C's
    // strtod would accept them.
    double d = 2.5;
    // Takes only a real true or false. Other values leave it true without a warning, unlike in the
    // number fields.
    bool b = true;
    // An element that cannot be read becomes 0 and keeps its place, so later elements do not move
    // up: "x", true and null at the end of the list give three zeros.
    std::vector<int32_t> v{};
    friend bool operator==(const Numbers&, const Numbers&) = default;
};
BOOST_DESCRIBE_STRUCT(Numbers, (), (i, l, u, f, d, b, v))

// Each case: a key, the JSON value under it, the record it must give, and whether a warning names the field.
TEST(JsonReader, NumbersAsOtherBackEndsSendThem) {
    struct Case {
        const char* key;
        const char* value;
        Numbers expected;
        // A null leaves the default silently, while a refused value is reported.
        bool warned;
    };
    const int64_t kMin64 = std::numeric_limits<int64_t>::min();
    const int64_t kMax64 = std::numeric_limits<int64_t>::max();
    // Numbers sent as text may have blanks around them and leading zeros, so " 7000 " and "007"
    // are read, but "+5", "5." and "1,000" are refused. An integer field accepts a fraction or
    // exponent only if the result is whole: "70.5e1" gives 705, while 7000.5 and 1e-3 keep the
    // default. The row with a twelve-zero exponent makes sure that a huge exponent ends as out of
    // range.
    const Case cases[] = {
        {"i", "7000", {.i = 7000}, false},
        {"i", "7000.0", {.i = 7000}, false},
        {"i", "7e3", {.i = 7000}, false},
        {"i", "1E+2", {.i = 100}, false},
        {"i", "-0.0", {.i = 0}, false},
        {"i", R"("7000")", {.i = 7000}, false},
        {"i", R"(" 7000 ")", {.i = 7000}, false},
        {"i", R"("\t-7000\n")", {.i = -7000}, false},
        {"i", R"("007")", {.i = 7}, false},
        {"i", R"("1e3")", {.i = 1000}, false},
        {"i", R"("7000.00")", {.i = 7000}, false},
        {"i", R"("70.5e1")", {.i = 705}, false},
        {"i", R"("abc")", {}, true},
        {"i", R"("")", {}, true},
        {"i", R"("  ")", {}, true},
        {"i", R"("12abc")", {}, true},
        {"i", R"("+5")", {}, true},
        {"i", R"("1,000")", {}, true},
        {"i", R"("5.")", {}, true},
        {"i", "true", {}, true},
        {"i", R"({"i":1})", {}, true},
        {"i", "[1]", {}, true},
        {"i", "2147483648", {}, true},
        {"i", "-2147483649", {}, true},
        {"i", R"("2147483648")", {}, true},
        {"i", "1e10", {}, true},
        {"i", "7000.5", {}, true},
        {"i", R"("7000.5")", {}, true},
        {"i", "1e-3", {}, true},
        {"i", "null", {}, false},
        {"l", "9007199254740993", {.l = 9007199254740993}, false},
        {"l", R"("9007199254740993")", {.l = 9007199254740993}, false},
        {"l", "9223372036854775807.0", {.l = kMax64}, false},
        {"l", R"("-9223372036854775808")", {.l = kMin64}, false},
        {"l", "-92233720368547758.08e2", {.l = kMin64}, false},
        {"l", "7000.0", {.l = 7000}, false},
        {"l", R"(" 7000 ")", {.l = 7000}, false},
        {"l", R"("1e3")", {.l = 1000}, false},
        {"l", "9223372036854775808", {}, true},
        {"l", R"("-9223372036854775809")", {}, true},
        {"l", "1e19", {}, true},
        {"l", R"("1e1000000000000")", {}, true},
        {"l", R"("abc")", {}, true},
        {"l", R"("")", {}, true},
        {"l", "false", {}, true},
        {"l", "{}", {}, true},
        {"l", "[]", {}, true},
        {"l", "7000.5", {}, true},
        {"u", "255", {.u = 255}, false},
        {"u", R"("255")", {.u = 255}, false},
        {"u", "256", {}, true},
        {"u", R"("-1")", {}, true},
        {"f", "-6.5", {.f = -6.5f}, false},
        {"f", "7000.0", {.f = 7000}, false},
        {"f", R"("-6.5")", {.f = -6.5f}, false},
        {"f", R"(" -6.5 ")", {.f = -6.5f}, false},
        {"f", R"("1e3")", {.f = 1000}, false},
        {"f", "1e39", {}, true},
        {"f", R"("1e39")", {}, true},
        {"f", R"("abc")", {}, true},
        {"f", R"("")", {}, true},
        {"f", "true", {}, true},
        {"f", "{}", {}, true},
        {"f", "[0]", {}, true},
        {"d", "-6.5", {.d = -6.5}, false},
        {"d", "7000", {.d = 7000}, false},
        {"d", R"("-6.5")", {.d = -6.5}, false},
        {"d", R"(" -6.5 ")", {.d = -6.5}, false},
        {"d", R"("1e3")", {.d = 1000}, false},
        {"d", R"("106.816666")", {.d = 106.816666}, false},
        {"d", R"("1e400")", {}, true},
        {"d", R"("abc")", {}, true},
        {"d", R"("")", {}, true},
        {"d", R"("12abc")", {}, true},
        {"d", R"("inf")", {}, true},
        {"d", R"("nan")", {}, true},
        {"d", R"("0x10")", {}, true},
        {"d", R"(".5")", {}, true},
        {"d", "true", {}, true},
        {"d", R"({"d":1})", {}, true},
        {"d", "[1.5]", {}, true},
        {"b", "false", {.b = false}, false},
        {"b", R"("false")", {}, false},
        {"b", "0", {}, false},
        {"b", "{}", {}, false},
        {"v", R"([1,"2"," 3 ",4.0,"x",true,null])", {.v = {1, 2, 3, 4, 0, 0, 0}}, true},
    };
    for (const Case& c : cases) {
        std::string json = std::string("{\"") + c.key + "\":" + c.value + "}";
        // Many rows share a field, so a warning left by the row before would pass for this one's.
        engine::Log::ClearRecent();
        auto read = Read<Numbers>(json);
        // A refused value must not fail the read; only its field is affected.
        ASSERT_TRUE(read.ok()) << json << ": " << read.error();
        EXPECT_EQ(read.value(), c.expected) << json;
        // Checked both ways: a missing warning fails the row, and so does a needless one.
        EXPECT_EQ(engine::Log::Contains(std::string("Numbers.") + c.key + " holds"), c.warned) << json;
    }
}

TEST(JsonReader, RefusedNumbersAreToldOncePerFieldAndReasonWithoutTheirValues) {
    engine::Log::ClearRecent();
    auto read = Read<ResponseDataArray<DataPelkOutlet>>(
        R"({"status":"success","data":[{"number":"Budi 0812"},{"number":" 42 "},{"number":"Budi 0813"},)"
        R"({"number":true},{"number":7.25}]})");
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_EQ(read.value().data.size(), 5u);
    // A text with blanks around a number is good input and must not add to the count of refused
    // texts.
    EXPECT_EQ(read.value().data[1].number, 42);
    std::vector<std::string> warnings;
    for (const engine::LogLine& line : engine::Log::Recent())
        if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
    const std::string read_of =
        "JSON read of ResponseDataArray<DataPelkOutlet>: DataPelkOutlet.number holds ";
    // Refusals are grouped by field and reason, in the order in which each reason first came up.
    // The two unreadable texts share one line that says "2 values", although a good value lies
    // between them; the single ones get the singular wording.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            read_of + "a text that is no number in 2 values; those fields keep their default",
                            read_of + "true or false, not a number; the field keeps its default",
                            read_of + "a fraction, not an integer; the field keeps its default",
                        }));
    // Field contents can be personal, so neither refused texts nor refused numbers may show up in
    // the log.
    EXPECT_FALSE(engine::Log::Contains("Budi"));
    EXPECT_FALSE(engine::Log::Contains("7.25"));

    // A read that fails tells only its failure, and leaves nothing for the next read to tell.
    engine::Log::ClearRecent();
    // The refused "x" comes before the stray second object that fails the read. Its warning must
    // be dropped with the failed read, and the successful one that follows must not bring it up.
    EXPECT_FALSE(Read<Numbers>(R"({"i":"x"} {})").ok());
    EXPECT_TRUE(Read<Numbers>("{}").ok());
    EXPECT_FALSE(engine::Log::Contains("Numbers.i"));
}

}  // namespace
