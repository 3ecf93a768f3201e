/*
 * Checks the character set file, which is a bare run of 16-bit units, and the default set behind
 * it. The set is tested against sample sentences in five languages and then against the default
 * string files, so a new character in a text has to be added to the set too.
 */
#include <gtest/gtest.h>

#include <set>

#include "DataBuilder/CharacterSetWriter.h"
#include "DataBuilder/LangWriter.h"

TEST(CharacterSetWriter, WritesRawLittleEndianUnits)
{
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(DataBuilder::BuildCharacterSetFile(u"A\u20ac\u00e9", &bytes, &error)) << error;
    // Low byte first, with no mark or count in front: U+20AC becomes 0xAC, 0x20.
    const std::vector<uint8_t> expected = {'A', 0, 0xAC, 0x20, 0xE9, 0};
    EXPECT_EQ(bytes, expected);

    ASSERT_TRUE(DataBuilder::BuildCharacterSetFile(u"", &bytes, &error));
    // The bytes of the earlier build must be gone, so the output is replaced, not appended to.
    EXPECT_TRUE(bytes.empty());
}

TEST(CharacterSetWriter, RefusesAUnitZero)
{
    std::vector<uint8_t> bytes;
    std::string error;
    // The length of 4 keeps the zero unit inside the string. The error counts from 0, so the unit
    // after "ab" is character 2.
    EXPECT_FALSE(DataBuilder::BuildCharacterSetFile(std::u16string(u"ab\0c", 4), &bytes, &error));
    EXPECT_NE(error.find("character 2"), std::string::npos) << error;
}

TEST(CharacterSetWriter, TheFileLiesUnderThePlatformFolderInUpperCase)
{
    EXPECT_EQ(DataBuilder::CharacterSetFilePath("/data"),
              std::filesystem::path("/data/IOS/FONTS/EFIGS_CHARACTERSET.BIN"));
}

TEST(CharacterSetWriter, TheDefaultSetHoldsEachCharacterOnce)
{
    const std::u16string& set = DataBuilder::DefaultCharacterSet();
    // A std::set drops repeats, so a doubled character makes it smaller than the string.
    EXPECT_EQ(std::set<char16_t>(set.begin(), set.end()).size(), set.size());
    for (char16_t unit : set)
        EXPECT_NE(unit, 0);
}

TEST(CharacterSetWriter, TheDefaultSetWritesTheFiveLanguages)
{
    const std::u16string& set = DataBuilder::DefaultCharacterSet();
    const std::u16string samples[] = {
        u"The quick brown fox jumps over the lazy dog! 0123456789 $%&@#*+-=/\\|_~^`'\"<>()[]{}:;,.?\n",
        u"\u00c0 l'\u00e9t\u00e9, \u00ab No\u00ebl \u00bb \u00e0 c\u00f4t\u00e9 du ma\u00efs : "
        u"\u00e7a co\u00fbte 5 \u20ac, \u00c9COLE, \u00c7A, NA\u00cfF, \u00c6, \u00e6, \u00ff",
        u"Perch\u00e9 cos\u00ec? Citt\u00e0, pi\u00f9, \u00e8 il 1\u00b0, \u00ccSOLA \u00d2 \u00d9",
        u"Gr\u00fc\u00dfe aus Z\u00fcrich: \u00c4RGER, \u00d6L, \u00dcBER, stra\u00dfe",
        u"\u00bfQu\u00e9 tal? \u00a1Ma\u00f1ana! Espa\u00f1a, \u00d1and\u00fa, 1\u00ba, 2\u00aa, "
        u"\u00c1, \u00cd, \u00d3, \u00da, ping\u00fcino"};
    // The line feed closing the first sample must be in the set, while the tab tested below must
    // not.
    for (const std::u16string& sample : samples) {
        for (char16_t unit : sample)
            EXPECT_NE(set.find(unit), std::u16string::npos) << "U+" << std::hex << int(unit);
    }
    // Letters of other alphabets are not drawn.
    for (char16_t unit : {u'\u0152', u'\u0141', u'\u03a9', u'\u0416', u'\u4e2d', u'\t'})
        EXPECT_EQ(set.find(unit), std::u16string::npos) << "U+" << std::hex << int(unit);
}

TEST(CharacterSetWriter, TheDefaultStringFilesUseOnlyCharactersOfTheSet)
{
    const std::u16string& set = DataBuilder::DefaultCharacterSet();
    const std::vector<std::u16string> names = DataBuilder::StringIdNames();
    // Goes through the records of every language file, as a character may occur in one language
    // alone; the message names the language code and the unit.
    for (size_t language = 0; language < DataBuilder::LangFileCodes().size(); ++language) {
        for (const DataBuilder::LangRecord& record : DataBuilder::MakeDefaultLangRecords(language, names)) {
            for (char16_t unit : record.text)
                ASSERT_NE(set.find(unit), std::u16string::npos)
                    << DataBuilder::LangFileCodes()[language] << " U+" << std::hex << int(unit);
        }
    }
}
