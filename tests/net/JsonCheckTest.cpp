// The check that an answer is one whole JSON object or array: what a network's sign-in page, an error page,
// a cut answer or plain garbage look like, against answers that are JSON however they are written.

#include <gtest/gtest.h>

#include <string>

#include "net/json/JsonCheck.h"

namespace {

using net::json::CheckDocument;

TEST(JsonCheckTest, AcceptsWholeObjectsAndArrays) {
    // Only the grammar counts, not whether a value fits a type: the 30-digit number passes
    // although no 64-bit integer could hold it. Blanks around the document are allowed too.
    const std::string cases[] = {
        "{}",
        "[]",
        R"({"status":"success","data":[{"id":1,"nama":"Toko A","lat":-6.2,"ok":true,"x":null}]})",
        " \r\n\t[1, -0.5e3, \"a\\u00e9\\n\", {\"k\": [[]]}, false] \n",
        R"({"big":123456789012345678901234567890,"emoji":"\ud83d\ude00","nama":"Jalan Sudirman No. 5"})",
        "{\"kota\":\"Bandung \xe2\x80\x93 Jawa Barat\"}",
    };
    for (const std::string& text : cases) EXPECT_TRUE(CheckDocument(text).ok()) << text;
}

TEST(JsonCheckTest, RefusesWhatIsNoWholeDocumentAndSaysWhyWithoutQuotingIt) {
    struct Case {
        std::string text;
        const char* why;
    };
    // Blank text counts as empty. A lone text, number or null is valid JSON but is refused, since
    // an answer must be an object or array. "Text after" means a complete document ended early:
    // [1]] is whole after its first bracket. The row with an explicit length of 12 needs it
    // because its zero byte would otherwise end the text.
    const Case cases[] = {
        {"", "empty"},
        {" \n ", "empty"},
        {"<html><body><h1>Masuk ke Wi-Fi</h1></body></html>", "not JSON"},
        {std::string("\x1f\x8b\x08\0garbage{", 12), "not JSON"},
        {R"({"status":"success","data":[1,2)", "not JSON"},
        {R"({"a":1,})", "not JSON"},
        {R"([1 2])", "not JSON"},
        {R"({"a" 1})", "not JSON"},
        {R"({"a":tru})", "not JSON"},
        {R"({"a":nul})", "not JSON"},
        {R"({"a":01})", "not JSON"},
        {R"({"a":1.})", "not JSON"},
        {R"({"a":"\x"})", "not JSON"},
        {R"({"a":"\ud83d"})", "not JSON"},
        {"{\"a\":\"\xff\xfe\"}", "not JSON"},
        {R"({"data":[{"deep":[1,{"x":[true,fals]}]}]})", "not JSON"},
        {R"({"a":1} {"b":2})", "text after"},
        {R"([1]])", "text after"},
        {R"("success")", "not an object or an array"},
        {"42", "not an object or an array"},
        {"null", "not an object or an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Result<void> checked = CheckDocument(c.text);
        ASSERT_FALSE(checked.ok());
        EXPECT_NE(checked.error().find(c.why), std::string::npos) << checked.error();
        // The empty text would be found in any message, so very short cases are left out of this
        // check.
        if (c.text.size() > 3) {
            EXPECT_EQ(checked.error().find(c.text.substr(0, 4)), std::string::npos);
        }
    }
}

TEST(JsonCheckTest, ALongListIsCheckedToItsEnd) {
    std::string list = "[";
    // Each element ends with a comma, so the lines below must add a last element to close the
    // list.
    for (int i = 0; i < 200000; ++i) list += R"({"id_outlet":)" + std::to_string(i) + R"(,"nama":"Toko"},)";
    std::string whole = list + R"({"id_outlet":0}])";
    EXPECT_TRUE(CheckDocument(whole).ok());
    // The only mistake sits in the last of 200001 elements, so a check that stops early would let
    // it pass.
    std::string brokenAtTheEnd = list + R"({"id_outlet":0x}])";
    EXPECT_FALSE(CheckDocument(brokenAtTheEnd).ok());
    EXPECT_TRUE(CheckDocument("{}").ok()) << "a small check after a large one";
}

}  // namespace
