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

TEST(LangWriter, DefaultTextsComeFromTheTablesWithEachLanguagesFormats)
{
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
    const std::u16string key = u"SUBT_Inferno_RADUV_110307_7 ";
    ASSERT_NE(DataBuilder::EnglishText(u"SUBT_Inferno_RADUV_110307_7"), nullptr);
    EXPECT_EQ(DataBuilder::MakeDefaultText(0, key).text,
              DataBuilder::EnglishText(u"SUBT_Inferno_RADUV_110307_7"));
    const std::vector<LangRecord> records = DataBuilder::MakeDefaultLangRecords(0, {key});
    EXPECT_EQ(records[0].name, key);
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

TEST(LangWriter, ALanguageShowsItsOwnTextOrTheEnglishTextMarked)
{
    ASSERT_TRUE(DataBuilder::EnglishTextsAreSorted());
    EXPECT_EQ(DataBuilder::MakeDefaultText(0, u"FY_BEAT").text, u"BEAT {0}");
    const DataBuilder::DefaultText french = DataBuilder::MakeDefaultText(1, u"MAINMENU_PLAY");
    EXPECT_EQ(french.text, u"JOUER");
    EXPECT_EQ(french.origin, DataBuilder::TextOrigin::OWN);
}
