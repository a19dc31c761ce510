// The texts a request turns into: the form body, and the error texts a caller shows or logs.

#include <gtest/gtest.h>

#include "platform/http/FormEncoding.h"
#include "platform/http/HttpErrorText.h"

namespace platform {
namespace {

// Fields leave in the order given, so b=2 stays ahead of a=1. A space becomes %20 and a literal
// plus becomes %2B. A percent sign in a value is data and is escaped again, so %20 leaves as
// %2520. UTF-8 is escaped byte by byte, and the NUL case passes an explicit length of 3 because a
// plain literal would end at the NUL.
TEST(FormEncodingTest, EscapesEveryReservedByteAndKeepsTheOrder) {
    struct Case {
        std::vector<HttpFormField> form;
        const char* encoded;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"username", "sales1"}, {"password", "demo1234"}}, "username=sales1&password=demo1234"},
        {{{"b", "2"}, {"a", "1"}}, "b=2&a=1"},
        {{{"q", "a&b=c"}}, "q=a%26b%3Dc"},
        {{{"nama jalan", "Jl. Dago No. 1"}}, "nama%20jalan=Jl.%20Dago%20No.%201"},
        {{{"kota", "Bekasi+Timur%20"}}, "kota=Bekasi%2BTimur%2520"},
        {{{"nama", "Caf\xC3\xA9 \xE2\x82\xAC"}}, "nama=Caf%C3%A9%20%E2%82%AC"},
        {{{"empty", ""}, {"", "x"}}, "empty=&=x"},
        {{{"line", "a\r\nb"}, {"nul", std::string("a\0b", 3)}}, "line=a%0D%0Ab&nul=a%00b"},
        {{{"safe", "AZaz09-._~"}}, "safe=AZaz09-._~"},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeForm(c.form), c.encoded);
}

TEST(FormEncodingTest, OnlyAFilePartMakesTheFormMultipart) {
    EXPECT_FALSE(NeedsMultipart({}));
    // A content type with an empty third member is still an ordinary field; the a.jpg below
    // switches the form even though its content type is empty.
    EXPECT_FALSE(NeedsMultipart({{"name", "value", "", "image/jpeg"}}));
    EXPECT_TRUE(NeedsMultipart({{"name", "value"}, {"foto_outlet", "\xFF\xD8", "a.jpg", ""}}));
}

TEST(HttpErrorTextTest, StatusTextPrefersTheKnownReasonAndCleansTheServers) {
    struct Case {
        long status;
        const char* serverReason;
        const char* text;
    };
    // The server's Nope loses to the standard reason for 404, while 418 and 499 fall back on what
    // the server sent. From that text the escape byte is dropped but its printable rest, [31m,
    // stays, and blanks at both ends go. With no reason left, no space trails the number.
    const Case cases[] = {
        {401, "Unauthorized", "HTTP/1.1 401 Unauthorized"},
        {404, "Nope", "HTTP/1.1 404 Not Found"},
        {500, "", "HTTP/1.1 500 Internal Server Error"},
        {302, "", "HTTP/1.1 302 Found"},
        {418, "I'm a teapot", "HTTP/1.1 418 I'm a teapot"},
        {499, "  Client Closed \x1B[31mRequest\t ", "HTTP/1.1 499 Client Closed [31mRequest"},
        {599, "", "HTTP/1.1 599"},
        {599, "   ", "HTTP/1.1 599"},
    };
    for (const Case& c : cases) EXPECT_EQ(StatusErrorText(c.status, c.serverReason), c.text) << c.status;
    // A long server reason is cut to 64 characters, so the whole text is 13 + 64 = 77.
    EXPECT_EQ(StatusErrorText(499, std::string(500, 'x')).size(), std::string("HTTP/1.1 499 ").size() + 64);
}

TEST(HttpErrorTextTest, ReasonComesFromStatusLinesOnly) {
    EXPECT_EQ(ReasonOfStatusLine("HTTP/1.1 404 Not Found\r\n"), "Not Found");
    EXPECT_EQ(ReasonOfStatusLine("HTTP/2 200\r\n"), "");
    EXPECT_EQ(ReasonOfStatusLine("HTTP/1.1 200 \r\n"), "");
    // A header line also has text after its first space, but that must not be taken for a reason.
    EXPECT_EQ(ReasonOfStatusLine("Content-Type: text/plain\r\n"), "");
}

TEST(HttpErrorTextTest, NoQueryOfAnyUrlSurvives) {
    const std::string url = "https://api.example.test/provinsi?api_key=Zx81secret&parent=11";
    struct Case {
        const char* text;
        const char* clean;
    };
    // The request's own query goes even where it stands without its URL, which leaves two spaces
    // in the third case. Any other URL loses everything from its question mark on, fragment
    // included, up to the closing quote or space.
    const Case cases[] = {
        {"Could not resolve host: api.example.test", "Could not resolve host: api.example.test"},
        {"Bad URL https://api.example.test/provinsi?api_key=Zx81secret&parent=11 given",
         "Bad URL https://api.example.test/provinsi given"},
        {"key api_key=Zx81secret&parent=11 leaked", "key  leaked"},
        {"redirect to \"http://other.test/x?token=abc#frag\" refused",
         "redirect to \"http://other.test/x\" refused"},
        {"two http://a/?1 and https://b/c?2=3", "two http://a/ and https://b/c"},
        {"a question? no URL here", "a question? no URL here"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithoutQueries(c.text, url), c.clean) << c.text;
    EXPECT_EQ(WithoutQueries("Failed at ?q here", "http://h/p?q"), "Failed at  here");
    // The query here is the single letter q, and a word that merely begins with it stays whole.
    EXPECT_EQ(WithoutQueries("quiet", "http://h/p?q"), "quiet");
}

TEST(HttpOutcomeNameTest, NamesEveryOutcome) {
    EXPECT_STREQ(HttpOutcomeName(HttpOutcome::InProgress), "InProgress");
    EXPECT_STREQ(HttpOutcomeName(HttpOutcome::Success), "Success");
    EXPECT_STREQ(HttpOutcomeName(HttpOutcome::ConnectionError), "ConnectionError");
    EXPECT_STREQ(HttpOutcomeName(HttpOutcome::ProtocolError), "ProtocolError");
}

}  // namespace
}  // namespace platform
