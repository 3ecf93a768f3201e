/*
 * Checks the path chosen for each platform name and the decoding of single blocks, calling the two
 * functions directly with tables of cases, so no file is needed. Each failure prints the platform
 * or label of its case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CharacterSetFile.h"

namespace CharacterSetFile = ZarvoLib::CharacterSetFile;

TEST(CharacterSetFile, PathByPlatformName)
{
    const struct {
        const char* platform;
        const char16_t* path;
    } cases[] = {
        {"iOS", u"IOS/FONTS/EFIGS_CHARACTERSET.BIN"},
        {"X360", u"X360/FONTS/EFIGS_CHARACTERSET.BIN"},
        {"PS3", u"PS3/FONTS/EFIGS_CHARACTERSET.BIN"},
        // Matched exactly: case, extra characters and the empty name give the generic path.
        {"IOS", u"Content/Fonts/EFIGS_CharacterSet.txt"},
        {"ios", u"Content/Fonts/EFIGS_CharacterSet.txt"},
        {"iOS ", u"Content/Fonts/EFIGS_CharacterSet.txt"},
        {"PS", u"Content/Fonts/EFIGS_CharacterSet.txt"},
        {"", u"Content/Fonts/EFIGS_CharacterSet.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharacterSetFile::PathForPlatform(c.platform), c.path) << c.platform;
}

TEST(CharacterSetFile, BlockDecoding)
{
    // Low bytes come first: 0xAC, 0x20 must give 0x20AC, and 0, 'A' gives 0x4100, whose zero low
    // byte does not end the block.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char16_t* expected;
    } cases[] = {
        {"little-endian units", {'A', 0, 0xAC, 0x20, 0xE9, 0}, u"A\u20ac\u00e9"},
        {"odd last byte dropped", {'A', 0, 'B'}, u"A"},
        {"one byte is no unit", {'A'}, u""},
        {"no bytes", {}, u""},
        {"unit 0 ends the block", {'A', 0, 0, 0, 'B', 0}, u"A"},
        {"unit 0 first", {0, 0, 'B', 0}, u""},
        {"a zero high byte alone is no unit 0", {0, 'A', 'B', 0}, u"\u4100B"},
    };
    for (const auto& c : cases) {
        // The x already there shows that decoding appends, and that a block without units leaves
        // the string alone.
        vystl::wstring characters = u"x";
        // An empty vector may hand over a null pointer here.
        CharacterSetFile::AppendBlock(c.bytes.data(), int32_t(c.bytes.size()), &characters);
        EXPECT_EQ(characters, vystl::wstring(u"x") + c.expected) << c.what;
    }
}
