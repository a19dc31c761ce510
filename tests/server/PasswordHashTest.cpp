/*
 * Checks that a stored password hash accepts the password it was made from and nothing else, and
 * that damaged or foreign hash texts are refused rather than accepted.
 */
#include <gtest/gtest.h>

#include "PasswordHash.h"

namespace backend {
namespace {

TEST(PasswordHashTest, VerifiesOnlyTheRightPasswordAndSaltsEachHash) {
    std::string stored = PasswordHash::Make("demo1234");
    EXPECT_TRUE(PasswordHash::Verify("demo1234", stored));
    for (const char* wrong : {"demo12345", "Demo1234", "", "demo123"})
        EXPECT_FALSE(PasswordHash::Verify(wrong, stored));
    // A fresh salt makes two hashes of the same password differ.
    EXPECT_NE(PasswordHash::Make("demo1234"), stored);
    EXPECT_EQ(stored.find("demo1234"), std::string::npos);
}

TEST(PasswordHashTest, DamagedStoredHashesNeverVerify) {
    std::string stored = PasswordHash::Make("demo1234");
    std::string flipped = stored;
    // Swaps the last digit for a different one, so length and format stay valid and the digest
    // alone is wrong.
    flipped.back() = flipped.back() == '0' ? '1' : '0';
    // The last entry replaces the count with "x": the prefix "pbkdf2-sha256" has 13 characters, so
    // a search from index 14 skips the first "$" and finds the one after the count.
    const std::string damaged[] = {
        "",
        "demo1234",
        "pbkdf2-sha256$0$00$00",
        "md5$1$00$00",
        stored.substr(0, stored.size() - 2),
        flipped,
        "pbkdf2-sha256$x$" + stored.substr(stored.find('$', 14) + 1),
    };
    for (const std::string& text : damaged) EXPECT_FALSE(PasswordHash::Verify("demo1234", text)) << text;
}

}  // namespace
}  // namespace backend
