#include <gtest/gtest.h>

#include "DataBuilder/EnglishTexts.h"
#include "DataBuilder/LangWriter.h"

using DataBuilder::LangRecord;

TEST(LangWriter, WritesRecordsFieldByFieldBigEndian)
{
    std::vector<uint8_t> bytes;
    std::string error;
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
    EXPECT_TRUE(DataBuilder::BuildLangFile({{u"A", std::u16string(1024, u'x')}}, &bytes, &error));
    EXPECT_FALSE(DataBuilder::BuildLangFile({{u"A", std::u16string(1025, u'x')}}, &bytes, &error));
    EXPECT_FALSE(error.empty());
}

TEST(LangWriter, DefaultTextsComeFromTheNamesWithEachLanguagesFormats)
{
    const std::vector<std::u16string> names = {
        u"EMPTY_STRING",    u"MENU_PLAY_GAME", u"FORMAT_THOUSANDS_SEPARATOR",
        u"FORMAT_CURRENCY", u"VERSION_NUMBER", u"EVENTSELECT_EVENTNAME"};
    const std::vector<LangRecord> english = DataBuilder::MakeDefaultLangRecords(0, names);
    ASSERT_EQ(english.size(), 6u);
    EXPECT_EQ(english[0].text, u"");
    EXPECT_EQ(english[1].text, u"Menu Play Game");
    EXPECT_EQ(english[1].recordValue, 1u);
    EXPECT_EQ(english[2].text, u",");
    EXPECT_EQ(english[3].text, u"${0}");
    EXPECT_EQ(english[4].text, u"Version Number {0}");
    const std::vector<LangRecord> german = DataBuilder::MakeDefaultLangRecords(3, names);
    EXPECT_EQ(german[1].text, u"Menu Play Game (DE)");
    EXPECT_EQ(german[2].text, u".");
    EXPECT_EQ(german[3].text, u"{0} \u20ac");
    // An intersection's name shows both its location and its number in every language.
    for (size_t language = 0; language < DataBuilder::LangFileCodes().size(); ++language)
        EXPECT_EQ(DataBuilder::MakeDefaultLangRecords(language, names)[5].text, u"{0} & {1}") << language;
}

TEST(LangWriter, FilesLieUnderThePlatformFolderInUpperCase)
{
    EXPECT_EQ(DataBuilder::LangFilePath("/data/x.app/IOS", "en-us"),
              std::filesystem::path("/data/x.app/IOS/IOS/LANG/TEXT/EN-US.LANG"));
    const std::vector<std::string> expected = {"en-us", "fr-fr", "it", "de", "es"};
    EXPECT_EQ(DataBuilder::LangFileCodes(), expected);
}

TEST(LangWriter, NamesComeInIdOrder)
{
    const std::vector<std::u16string> names = DataBuilder::StringIdNames();
    ASSERT_GT(names.size(), 1000u);
    EXPECT_EQ(names.front(), u"ABOUT_ABOUT");
    EXPECT_EQ(names.back(), u"AUTOSAVE_UNREADABLE_NEW_PROFILE");
}

TEST(LangWriter, ShownStringsHaveEnglishTextsThatEveryLanguageMarks)
{
    ASSERT_TRUE(DataBuilder::EnglishTextsAreSorted());
    const std::vector<std::u16string> names = {u"MAINMENU_PLAY", u"FY_BEAT", u"VOVA_RA_16_BONUS_STAR_02",
                                               u"ZERU_REZI_03_BONUS_STAR_02"};
    const std::vector<LangRecord> english = DataBuilder::MakeDefaultLangRecords(0, names);
    EXPECT_EQ(english[0].text, u"PLAY");
    EXPECT_EQ(english[1].text, u"BEAT {0}");
    EXPECT_EQ(english[2].text, u"Score {0} punts, {1} shunts and {2} dunks");
    EXPECT_EQ(english[3].text, u"Drop a vehicle down a hole");
    const std::vector<LangRecord> french = DataBuilder::MakeDefaultLangRecords(1, names);
    EXPECT_EQ(french[0].text, u"PLAY (FR)");
}

TEST(LangWriter, EveryEnglishTextNamesAStringTheGameHas)
{
    // A misspelt name in the table would leave the game's string with its placeholder.
    size_t found = 0;
    for (const std::u16string& name : DataBuilder::StringIdNames())
        found += DataBuilder::EnglishText(name) != nullptr ? 1 : 0;
    EXPECT_EQ(found, DataBuilder::EnglishTextCount());
}
