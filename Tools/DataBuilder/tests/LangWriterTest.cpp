/*
 * Covers the language files from their bytes up to the default texts that fill them. Records are
 * built from a language index and a list of string names, each text comes with an origin telling
 * how it was found, and the records are then serialised big-endian. The language index used
 * throughout is the position in LangFileCodes: 0 is English, 1 French, 2 Italian, 3 German and 4
 * Spanish.
 */
#include <gtest/gtest.h>

#include "DataBuilder/EnglishTexts.h"
#include "DataBuilder/LangWriter.h"

using DataBuilder::LangRecord;

TEST(LangWriter, WritesRecordsFieldByFieldBigEndian)
{
    std::vector<uint8_t> bytes;
    std::string error;
    // The initialiser gives name, text, record value and two further values, but the file puts the
    // record value first. Strings are stored as a 32-bit count of UTF-16 units followed by the
    // units, so "AB" is 2, 0x0041, 0x0042, and -1 is stored as four 0xFF bytes.
    ASSERT_TRUE(DataBuilder::BuildLangFile({{u"AB", u"\u20ac", 0x01020304, -1, 7}}, &bytes, &error));
    const std::vector<uint8_t> expected = {1,    2,    3,    4, // record value
                                           0,    0,    0,    2,    0,    'A',  0, 'B', // name
                                           0,    0,    0,    1,    0x20, 0xAC, // text
                                           0xFF, 0xFF, 0xFF, 0xFF, // value 1
                                           0,    0,    0,    7}; // value 2
    EXPECT_EQ(bytes, expected);
}

TEST(LangWriter, RefusesStringsTheReaderCannotTake)
{
    std::vector<uint8_t> bytes;
    std::string error;
    // The limit is 1024 UTF-16 units inclusive: a text of exactly that length is accepted and one
    // unit more is refused with a message.
    EXPECT_TRUE(DataBuilder::BuildLangFile({{u"A", std::u16string(1024, u'x')}}, &bytes, &error));
    EXPECT_FALSE(DataBuilder::BuildLangFile({{u"A", std::u16string(1025, u'x')}}, &bytes, &error));
    EXPECT_FALSE(error.empty());
}

TEST(LangWriter, DefaultTextsComeFromTheTablesWithEachLanguagesFormats)
{
    // The checks below pick records by their position in this list, so a new name belongs at the
    // end.
    const std::vector<std::u16string> names = {
        u"EMPTY_STRING",    u"MAINMENU_PLAY",     u"FORMAT_THOUSANDS_SEPARATOR",
        u"FORMAT_CURRENCY", u"VERSION_NUMBER",    u"EVENTSELECT_EVENTNAME",
        u"MENU_PLAY_GAME",  u"EVENTSELECT_VOVARA"};
    const std::vector<LangRecord> english = DataBuilder::MakeDefaultLangRecords(0, names);
    ASSERT_EQ(english.size(), names.size());
    EXPECT_EQ(english[0].text, u"");
    EXPECT_EQ(english[1].text, u"PLAY");
    EXPECT_EQ(english[1].recordValue, 1u);
    EXPECT_EQ(english[2].text, u",");
    EXPECT_EQ(english[3].text, u"${0}");
    EXPECT_EQ(english[4].text, DataBuilder::EnglishText(u"VERSION_NUMBER"));
    // A name that no table knows (no id of the game has one) is spelt out as words.
    EXPECT_EQ(english[6].text, u"Menu Play Game");
    EXPECT_EQ(DataBuilder::MakeDefaultText(0, u"MENU_PLAY_GAME").origin, DataBuilder::TextOrigin::FROM_NAME);
    // German uses its own separator and puts the currency sign after the amount. A text made from
    // the name alone gets the language's mark, here " (DE)", while the English one stays unmarked.
    const std::vector<LangRecord> german = DataBuilder::MakeDefaultLangRecords(3, names);
    EXPECT_EQ(german[1].text, u"SPIELEN");
    EXPECT_EQ(german[2].text, u".");
    EXPECT_EQ(german[3].text, u"{0} \u20ac");
    EXPECT_EQ(german[6].text, u"Menu Play Game (DE)");
    // An intersection's name shows both its location and its number, and a game mode keeps its
    // name, in every language.
    for (size_t language = 0; language < DataBuilder::LangFileCodes().size(); ++language) {
        const std::vector<LangRecord> records = DataBuilder::MakeDefaultLangRecords(language, names);
        EXPECT_EQ(records[5].text, u"{0} & {1}") << language;
        EXPECT_EQ(records[7].text, u"VOVA RA") << language;
    }
}

TEST(LangWriter, KeysEndingInASpaceFindTheTextsOfTheirNames)
{
    // The trailing space is part of the key. The text is looked up without it, but the record must
    // keep it in its name.
    const std::u16string key = u"SUBT_Inferno_RADUV_110307_7 ";
    ASSERT_NE(DataBuilder::EnglishText(u"SUBT_Inferno_RADUV_110307_7"), nullptr);
    EXPECT_EQ(DataBuilder::MakeDefaultText(0, key).text,
              DataBuilder::EnglishText(u"SUBT_Inferno_RADUV_110307_7"));
    const std::vector<LangRecord> records = DataBuilder::MakeDefaultLangRecords(0, {key});
    EXPECT_EQ(records[0].name, key);
}

TEST(LangWriter, FilesLieUnderThePlatformFolderInUpperCase)
{
    // The platform folder is added even though the root already ends in IOS, and only the part
    // below the given root is put in upper case.
    EXPECT_EQ(DataBuilder::LangFilePath("/data/x.app/IOS", "en-us"),
              std::filesystem::path("/data/x.app/IOS/IOS/LANG/TEXT/EN-US.LANG"));
    const std::vector<std::string> expected = {"en-us", "fr-fr", "it", "de", "es"};
    EXPECT_EQ(DataBuilder::LangFileCodes(), expected);
}

TEST(LangWriter, NamesComeInIdOrder)
{
    const std::vector<std::u16string> names = DataBuilder::StringIdNames();
    // This must stop the test when it fails, because front() and back() are undefined on an empty
    // list.
    ASSERT_GT(names.size(), 1000u);
    EXPECT_EQ(names.front(), u"ABOUT_ABOUT");
    EXPECT_EQ(names.back(), u"FERROBY_ADD_FRIEND_FAILED");
}

TEST(LangWriter, ALanguageShowsItsOwnTextOrTheEnglishTextMarked)
{
    ASSERT_TRUE(DataBuilder::EnglishTextsAreSorted());
    EXPECT_EQ(DataBuilder::MakeDefaultText(0, u"FY_BEAT").text, u"BEAT {0}");
    const DataBuilder::DefaultText french = DataBuilder::MakeDefaultText(1, u"MAINMENU_PLAY");
    EXPECT_EQ(french.text, u"JOUER");
    EXPECT_EQ(french.origin, DataBuilder::TextOrigin::OWN);
}

// The party mode's calls of the intersections: one list gives every language the same name, each
// language its own exclamation marks.
TEST(LangWriter, IntersectionCallsNameTheIntersectionInEveryLanguage)
{
    // Ids 40 to 57 run through six intersections with three calls each. For id 53, 53 - 40 = 13,
    // which is intersection 13 / 3 = 4 (Rockham) and call 13 % 3 = 1 (2nd). The cases touch all
    // six intersections, all five languages and both ends of the list.
    const struct {
        size_t language;
        const char16_t* name;
        const char16_t* text;
    } cases[] = {
        {0, u"SUBT_MOTION_PARTY_FRUIT_40", u"Windrush & 1st!"},
        {0, u"SUBT_MOTION_PARTY_FRUIT_57", u"Blueclaw & 3rd!"},
        {1, u"SUBT_MOTION_PARTY_FRUIT_44", u"Skywing & 2nd!"},
        {2, u"SUBT_MOTION_PARTY_FRUIT_48", u"Seacrest & 3rd!"},
        {3, u"SUBT_MOTION_PARTY_FRUIT_49", u"Roswell & 1st!"},
        {4, u"SUBT_MOTION_PARTY_FRUIT_53", u"\u00a1Rockham & 2nd!"},
    };
    for (const auto& c : cases) {
        const DataBuilder::DefaultText text = DataBuilder::MakeDefaultText(c.language, c.name);
        EXPECT_EQ(text.text, c.text) << c.language;
        EXPECT_EQ(text.origin, DataBuilder::TextOrigin::SHARED) << c.language;
    }
    // The calls around the list are each language's own lines.
    EXPECT_NE(DataBuilder::MakeDefaultText(1, u"SUBT_MOTION_PARTY_FRUIT_39").origin,
              DataBuilder::TextOrigin::SHARED);
    EXPECT_NE(DataBuilder::MakeDefaultText(1, u"SUBT_MOTION_PARTY_FRUIT_58").origin,
              DataBuilder::TextOrigin::SHARED);
}
