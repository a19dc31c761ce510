// The Base64 codec whole and in pieces: the text of every stored file goes through it, so it must stay
// the text the store has always written and read back what it always read.

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>
#include <vector>

#include "platform/keystore/Base64.h"
#include "platform/keystore/Base64Decoder.h"
#include "platform/keystore/Base64Encoder.h"

namespace platform {
namespace {

std::string EncodeInPieces(std::string_view bytes, size_t pieceSize) {
    std::string out;
    Base64Encoder encoder(out);
    for (size_t at = 0; at < bytes.size(); at += pieceSize) encoder.Feed(bytes.substr(at, pieceSize));
    encoder.Finish();
    return out;
}

engine::Result<std::string> DecodeInPieces(std::string_view text, size_t pieceSize) {
    std::string out;
    Base64Decoder decoder(out);
    for (size_t at = 0; at < text.size(); at += pieceSize) decoder.Feed(text.substr(at, pieceSize));
    if (auto finished = decoder.Finish(); !finished) return engine::Error{finished.error()};
    return out;
}

// What the store wrote before this codec, for comparing bytes.
std::string EncodeWithOpenSsl(std::string_view bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

const size_t kPieceSizes[] = {1, 2, 3, 4, 5, 7, 64, 1000};

TEST(Base64, RoundTripsWholeAndInPiecesOfEverySize) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},
        {"\xff\xff\xff", "////"},
        {std::string("\0\0\0\0", 4), "AAAAAA=="},
        {"<gpx version=\"1.1\">", "PGdweCB2ZXJzaW9uPSIxLjEiPg=="},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(encoded);
        EXPECT_EQ(EncodeBase64(plain), encoded);
        auto decoded = DecodeBase64(encoded);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded.value(), plain);
        for (size_t piece : kPieceSizes) {
            EXPECT_EQ(EncodeInPieces(plain, piece), encoded) << "pieces of " << piece;
            auto pieces = DecodeInPieces(encoded, piece);
            ASSERT_TRUE(pieces.ok()) << "pieces of " << piece << ": " << pieces.error();
            EXPECT_EQ(pieces.value(), plain) << "pieces of " << piece;
        }
    }
}

TEST(Base64, WritesTheSameTextAsTheStoreAlwaysDid) {
    for (size_t size = 0; size < 200; ++size) {
        const std::string bytes = RandomBytes(size, static_cast<unsigned>(size));
        ASSERT_EQ(EncodeBase64(bytes), EncodeWithOpenSsl(bytes)) << size << " bytes";
    }
    // A long text in pieces that split groups, as a document is written and a file is read.
    const std::string big = RandomBytes((1 << 20) + 1, 7);
    const std::string text = EncodeWithOpenSsl(big);
    EXPECT_EQ(EncodeInPieces(big, 10007), text);
    auto decoded = DecodeInPieces(text, 65537);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value(), big);
}

// Every byte value at places inside and across the blocks that long texts are decoded in.
TEST(Base64, EveryByteIsJudgedAlikeWhereverItStands) {
    const std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::string base = EncodeBase64(RandomBytes(96, 11));  // 128 characters
    for (size_t at : {0, 5, 31, 32, 63, 100, 127}) {
        for (int value = 0; value < 256; ++value) {
            if (value == '=' && at == base.size() - 1) continue;  // padding, where it may stand
            std::string text = base;
            text[at] = static_cast<char>(value);
            auto decoded = DecodeBase64(text);
            if (digits.find(static_cast<char>(value)) == std::string_view::npos) {
                EXPECT_FALSE(decoded.ok()) << "byte " << value << " at " << at;
                continue;
            }
            ASSERT_TRUE(decoded.ok()) << "digit " << static_cast<char>(value) << " at " << at;
            std::string expected(96 + 1, '\0');
            EVP_DecodeBlock(reinterpret_cast<unsigned char*>(expected.data()),
                            reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
            expected.resize(96);
            EXPECT_EQ(decoded.value(), expected) << "digit " << static_cast<char>(value) << " at " << at;
        }
        std::string bad = base;
        bad[at] = '*';
        EXPECT_NE(DecodeBase64(bad).error().find("offset " + std::to_string(at)), std::string::npos);
    }
}

TEST(Base64, SkipsWhitespaceAnywhereEvenAcrossPieces) {
    const std::string bytes = RandomBytes(300, 3);
    std::string wrapped, spaced;
    const std::string text = EncodeBase64(bytes);
    for (size_t at = 0; at < text.size(); at += 76) wrapped += text.substr(at, 76) + "\r\n";
    // A space in every place of a 32-character block.
    for (size_t at = 0; at < text.size(); ++at) spaced += text.substr(at, 1) + (at % 33 == 0 ? " " : "");
    const std::pair<std::string, std::string> cases[] = {
        {wrapped, bytes},  {spaced, bytes}, {" Zm9v\tYmE=\n", "fooba"},
        {"Zm\n9v", "foo"}, {"QQ=\n=", "A"}, {"\n\n", ""},
    };
    for (const auto& [input, plain] : cases) {
        for (size_t piece : kPieceSizes) {
            auto decoded = DecodeInPieces(input, piece);
            ASSERT_TRUE(decoded.ok())
                << '"' << input << "\" in pieces of " << piece << ": " << decoded.error();
            EXPECT_EQ(decoded.value(), plain);
        }
    }
}

TEST(Base64, RejectsDamagedTextWholeAndInPieces) {
    const std::string damaged[] = {
        "Zg=",                    // ends inside a group
        "Zm9vY",                  //
        "Z===",                   // padding too early in its group
        "====",                   //
        "Zm=v",                   // a digit after padding
        "Zg==Zg==",               // padding before the last group
        "Zm9vYg=a",               //
        "Zg== x",                 // anything after the padding
        "Zm9v-_",                 // the URL-safe alphabet is another one
        "Zm9v!abc",               //
        "\xc3\xbcmlt",            // not ASCII
        std::string("Zm9\0", 4),  // a NUL is no digit
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE('"' + text + '"');
        EXPECT_FALSE(DecodeBase64(text).ok());
        for (size_t piece : kPieceSizes)
            EXPECT_FALSE(DecodeInPieces(text, piece).ok()) << "pieces of " << piece;
    }
    auto damagedLate = DecodeBase64(EncodeBase64(RandomBytes(3000, 5)) + "*AAA");
    ASSERT_FALSE(damagedLate.ok());
    EXPECT_NE(damagedLate.error().find("offset 4000"), std::string::npos) << damagedLate.error();
}

}  // namespace
}  // namespace platform
