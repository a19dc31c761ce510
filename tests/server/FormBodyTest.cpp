// The form decoder refuses what it cannot decode exactly instead of guessing.

#include <gtest/gtest.h>

#include "FormBody.h"

namespace backend {
namespace {

TEST(FormBodyTest, DecodesEscapesAndPlus) {
    // The empty piece between the two ampersands is skipped. "empty=" and a bare "flag" both give
    // an empty string, while an absent name gives nullopt, so callers can tell the two apart.
    auto form = FormBody::Parse(
        "name=Toko+Sumber%20Rejeki&product=%5B%7B%22qty%22%3A1%7D%5D&empty=&flag&&kota=Bandung");
    ASSERT_TRUE(form.ok()) << form.error();
    EXPECT_EQ(form.value().Get("name"), "Toko Sumber Rejeki");
    EXPECT_EQ(form.value().Get("product"), R"([{"qty":1}])");
    EXPECT_EQ(form.value().Get("empty"), "");
    EXPECT_EQ(form.value().Get("flag"), "");
    EXPECT_EQ(form.value().Get("kota"), "Bandung");
    EXPECT_EQ(form.value().Get("missing"), std::nullopt);
    EXPECT_EQ(form.value().Get("Name"), std::nullopt);  // names are exact
    // Characters of two, three and four UTF-8 bytes are accepted.
    EXPECT_TRUE(FormBody::Parse("nama=%C3%A9%E2%82%AC%F0%9F%98%80").ok());
}

TEST(FormBodyTest, RefusesWhatItCannotDecodeExactly) {
    // Broken escapes, an empty name and a repeated name come first. The rest decode to invalid
    // UTF-8: a stray byte, a cut-off sequence, an overlong zero, a surrogate, and U+110000, one
    // past the last code point.
    const char* bodies[] = {
        "a=%",   "a=%4",     "a=%g1",       "%zz=1",          "=1", "a=1&a=2", "a=%ff",
        "a=%c3", "a=%c0%80", "a=%ed%a0%80", "a=%f4%90%80%80",
    };
    for (const char* body : bodies) EXPECT_FALSE(FormBody::Parse(body).ok()) << body;
}

TEST(FormBodyTest, RequireNamesTheFieldAndItsProblem) {
    // Parse() accepts the empty and the 300-character value; the limits are applied by Require().
    auto form = FormBody::Parse("sales=&id_outlet=OTL-0001&long=" + std::string(300, 'x'));
    ASSERT_TRUE(form.ok());
    EXPECT_EQ(form.value().Require("id_outlet").value(), "OTL-0001");
    struct Case {
        const char* name;
        const char* problem;
    };
    for (const Case& c :
         {Case{"sales", "empty"}, Case{"username", "missing"}, Case{"long", "longer than 200"}}) {
        auto value = form.value().Require(c.name);
        ASSERT_FALSE(value.ok()) << c.name;
        EXPECT_NE(value.error().find(c.name), std::string::npos) << value.error();
        EXPECT_NE(value.error().find(c.problem), std::string::npos) << value.error();
    }
}

}  // namespace
}  // namespace backend
