// The multipart reader: fields and files out of a well-formed body, a clear refusal for anything else.

#include <gtest/gtest.h>

#include "MultipartBody.h"

namespace backend {
namespace {

// Builds one part: delimiter line, headers, blank line, content. Header lines in `extra` must
// bring their own CRLF, and the closing "--XyZ--" is left to the caller so that a test can omit
// it.
std::string Part(const std::string& disposition, const std::string& content, const std::string& extra = "") {
    return "--XyZ\r\nContent-Disposition: " + disposition + "\r\n" + extra + "\r\n" + content + "\r\n";
}

TEST(MultipartBodyTest, ReadsFieldsAndFiles) {
    // The first value holds quotes and a semicolon, which have a meaning in headers but not in
    // content. The photo's explicit length of 9 counts eight visible bytes plus the literal's
    // terminating zero, so a zero byte has to survive as well.
    std::string body = Part("form-data; name=\"nama_outlet\"", "Toko \"Maju\"; Jaya") +
                       Part("form-data; name=\"foto_outlet\"; filename=\"a b.jpg\"",
                            std::string("\xFF\xD8\r\n--Xy", 9), "Content-Type: image/jpeg\r\n") +
                       Part("form-data; name=empty", "") + "--XyZ--\r\n";
    // The boundary is quoted in the header, but the quotes do not belong to the delimiter.
    auto form = MultipartBody::Parse("multipart/form-data; boundary=\"XyZ\"", body);
    ASSERT_TRUE(form.ok()) << form.error();
    EXPECT_EQ(form.value().Get("nama_outlet"), "Toko \"Maju\"; Jaya");
    EXPECT_EQ(form.value().Get("empty"), "");
    const FilePart* photo = form.value().File("foto_outlet");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->fileName, "a b.jpg");
    EXPECT_EQ(photo->contentType, "image/jpeg");
    EXPECT_EQ(photo->bytes, std::string("\xFF\xD8\r\n--Xy", 9));  // a near-boundary inside the bytes stays
    // Has answers for text fields; an uploaded file is found through File instead.
    EXPECT_FALSE(form.value().Has("foto_outlet"));
    // The media type is matched without regard to case.
    EXPECT_TRUE(MultipartBody::IsMultipart("Multipart/Form-Data; boundary=XyZ"));
    EXPECT_FALSE(MultipartBody::IsMultipart("application/x-www-form-urlencoded"));
}

TEST(MultipartBodyTest, RefusesMalformedBodies) {
    // A correct part that lacks just the closing delimiter. The cases below reuse it, so that each
    // body or content type is refused for the one defect its name gives.
    std::string good = Part("form-data; name=\"a\"", "1");
    struct Case {
        const char* name;
        std::string contentType;
        std::string body;
    };
    const Case cases[] = {
        {"no boundary", "multipart/form-data", good + "--XyZ--"},
        {"not closed", "multipart/form-data; boundary=XyZ", good},
        {"wrong first line", "multipart/form-data; boundary=XyZ", "hello\r\n" + good + "--XyZ--"},
        {"part without name", "multipart/form-data; boundary=XyZ", Part("form-data", "1") + "--XyZ--"},
        {"not form data", "multipart/form-data; boundary=XyZ",
         Part("attachment; name=\"a\"", "1") + "--XyZ--"},
        {"name twice", "multipart/form-data; boundary=XyZ", good + good + "--XyZ--"},
        {"field and file of one name", "multipart/form-data; boundary=XyZ",
         good + Part("form-data; name=\"a\"; filename=\"a.jpg\"", "x") + "--XyZ--"},
        {"text not UTF-8", "multipart/form-data; boundary=XyZ",
         Part("form-data; name=\"a\"", "\xC3") + "--XyZ--"},
        {"headers never end", "multipart/form-data; boundary=XyZ", "--XyZ\r\nContent-Disposition: form-data"},
    };
    // "\xC3" opens a two-byte UTF-8 sequence that never gets its second byte; the photo bytes in
    // the test above are just as invalid as text but pass, because files are not checked for it.
    for (const Case& c : cases) EXPECT_FALSE(MultipartBody::Parse(c.contentType, c.body).ok()) << c.name;
}

}  // namespace
}  // namespace backend
