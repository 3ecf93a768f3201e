// The side file's two lines, and every way they can be damaged: each refused with its reason,
// leaving the size as it was.
#include <gtest/gtest.h>

#include <string>

#include "Vdl/TextureSideFile.h"

namespace {

using Quenlaris::Vdl::ParseTextureSideFile;

TEST(TextureSideFile, TwoLinesGiveTheWidthAndTheHeight)
{
    // The rows touch both ends of the range, 1 and 4096. Leading zeros do not mean octal: "0128"
    // is 128.
    const struct {
        std::string text;
        unsigned width;
        unsigned height;
    } cases[] = {
        {"1024\n2048\n", 1024, 2048},
        {"1\n4096\n", 1, 4096},
        {"  64 \r\n\t32\r\n", 64, 32}, // blanks around, carriage returns
        {"0128\n00128\n\n", 128, 128}, // leading zeros, an empty line after
    };
    for (const auto& c : cases) {
        unsigned width = 0, height = 0;
        std::string reason;
        // The length is passed along with the data, so the parser need not rely on a closing NUL.
        // The assert stops at the first refusal, since the sizes would mean nothing after it.
        ASSERT_TRUE(ParseTextureSideFile(c.text.data(), c.text.size(), &width, &height, &reason))
            << c.text << ": " << reason;
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
}

TEST(TextureSideFile, DamageIsRefusedWithItsReason)
{
    // "1024\n10" would read as a believable height of 10, so a missing final line break is refused
    // before the number is used. A number too long for any integer type is out of range, not
    // wrapped round. The literal with the NUL is split because "\024" would be read as a single
    // octal escape; its explicit length keeps the bytes after the NUL.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "it has no width"},
        {"1024\n", "it has no height"},
        {"1024\n10", "its last line has no end: the file is cut short"},
        {"10", "its last line has no end: the file is cut short"},
        {"2147483647\n1024\n", "its width is not from 1 to 4096"},
        {"1024\n99999999999999999999999\n", "its height is not from 1 to 4096"},
        {"4097\n1\n", "its width is not from 1 to 4096"},
        {"0\n1\n", "its width is not from 1 to 4096"},
        {"-1\n1\n", "its width is not a whole number"},
        {"1e308\n1\n", "its width is not a whole number"},
        {"nan\n1\n", "its width is not a whole number"},
        {"1024\n10 24\n", "its height is not a whole number"},
        {std::string("1024\n\xce\xcf\xcb\n", 9), "its height is not a whole number"},
        {std::string("10\0"
                     "24\n1\n",
                     8),
         "its width is not a whole number"},
        {"1024\n1024\n1024\n", "it holds more than a width and a height"},
    };
    for (const auto& c : cases) {
        // Neither value occurs in a row above. "1024\n" has a good width and no height, so a
        // parser that stored the width before reading the height would leave 1024 here instead of
        // 7.
        unsigned width = 7, height = 9;
        std::string reason;
        EXPECT_FALSE(ParseTextureSideFile(c.text.data(), c.text.size(), &width, &height, &reason)) << c.text;
        EXPECT_EQ(reason, c.reason) << c.text;
        EXPECT_EQ(width, 7u);
        EXPECT_EQ(height, 9u);
    }
}

} // namespace
