// The string manager over a temporary bundle: the language codes and their tables, the reading
// only on a change of language, empty and missing texts, placeholders, and the shared manager
// made only by its first use.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport/TempDir.h"
#include "fnd/Bundle.h"
#include "zelkui/WEXLA_StringManager.h"

namespace {

using zelk::WEXLA_StringManager;

class WEXLA_StringManagerTest : public testing::Test {
protected:
    WEXLA_StringManagerTest()
    {
        writeTable("English Text", "WEXLA_CAT_NEWS_STR=News\nWEXLA_NEWS_EDIT_STR=\n"
                                   "WEXLA_NEWS_LAST_UPDATE_STR=Updated %TIME% (%TIME%)\n");
        writeTable("French Text", "WEXLA_CAT_NEWS_STR=Actualit\xC3\xA9s\n");
        mpBundle = std::make_unique<fnd::Bundle>(mFolder.Path().string());
        WEXLA_StringManager::Sources sources;
        sources.currentLanguage = [this] {
            ++miLanguageAsked;
            return mLanguage;
        };
        sources.bundle = mpBundle.get();
        sources.log = [this](const std::string& line) { mLog.push_back(line); };
        WEXLA_StringManager::setSources(std::move(sources));
    }
    ~WEXLA_StringManagerTest() override { WEXLA_StringManager::destroySharedInstance(); }

    void writeTable(const std::string& name, const std::string& lines)
    {
        mFolder.WriteFile(name + ".plist", lines);
    }

    TestSupport::TempDir mFolder;
    std::unique_ptr<fnd::Bundle> mpBundle;
    std::string mLanguage = "en";
    int miLanguageAsked = 0;
    std::vector<std::string> mLog;
};

TEST_F(WEXLA_StringManagerTest, LanguageCodesPickTheirTables)
{
    struct Row {
        const char* code;
        int number;
        const char* table;
    } rows[] = {{"zh", 1, "Chinese Simplified Text"},
                {"en", 2, "English Text"},
                {"fr", 3, "French Text"},
                {"de", 4, "German Text"},
                {"it", 5, "Italian Text"},
                {"ja", 6, "Japanese Text"},
                {"ko", 7, "Korean Text"},
                {"es", 8, "Spanish Text"},
                {"pt", 2, "English Text"},
                {"", 2, "English Text"}};
    for (const Row& row : rows) {
        EXPECT_EQ(WEXLA_StringManager::languageNumber(row.code), row.number) << row.code;
        EXPECT_STREQ(WEXLA_StringManager::tableName(row.number), row.table);
    }
}

TEST_F(WEXLA_StringManagerTest, FirstUseReadsTheLanguageAndPortugueseReadsTheEnglishTable)
{
    mLanguage = "pt";
    WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    EXPECT_EQ(strings.getLanguage(), 2);
    EXPECT_EQ(strings.getStringWithKey(zelk::WEXLA_CAT_NEWS_STR), "News");

    // Both codes map to English: the table is not read again.
    writeTable("English Text", "WEXLA_CAT_NEWS_STR=Changed\n");
    mLanguage = "en";
    WEXLA_StringManager::resetLanguage();
    EXPECT_EQ(strings.getStringWithKey(zelk::WEXLA_CAT_NEWS_STR), "News");

    mLanguage = "fr";
    WEXLA_StringManager::resetLanguage();
    EXPECT_EQ(strings.getLanguage(), 3);
    EXPECT_EQ(strings.getStringWithKey(zelk::WEXLA_CAT_NEWS_STR), "Actualit\xC3\xA9s");
}

TEST_F(WEXLA_StringManagerTest, ResetBeforeFirstUseMakesNothing)
{
    WEXLA_StringManager::resetLanguage();
    EXPECT_EQ(miLanguageAsked, 0);
    WEXLA_StringManager::getSharedInstance();
    EXPECT_EQ(miLanguageAsked, 1);
}

TEST_F(WEXLA_StringManagerTest, EmptyAndMissingTextsAreBothTheEmptyString)
{
    WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    EXPECT_EQ(strings.getStringWithKey(zelk::WEXLA_NEWS_EDIT_STR), "");
    EXPECT_EQ(strings.getStringWithKey(zelk::WEXLA_CAT_FRIENDS_STR), "");
    EXPECT_EQ(strings.getStringWithKey(-1), "");
    EXPECT_EQ(strings.getStringWithKey(423), "");
    EXPECT_EQ(strings.getStringWithKeyAndData(zelk::WEXLA_CAT_FRIENDS_STR, "%TIME%", std::string("x")),
              std::nullopt)
        << "with data, a key without text yields no text";
}

TEST_F(WEXLA_StringManagerTest, EveryPlaceholderIsReplacedAndAMissingValueIsLoggedAndEmpty)
{
    WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    EXPECT_EQ(
        strings.getStringWithKeyAndData(zelk::WEXLA_NEWS_LAST_UPDATE_STR, "%TIME%", std::string("9:15")),
        std::optional<std::string>("Updated 9:15 (9:15)"));
    EXPECT_EQ(
        strings.getStringWithKeyAndData(zelk::WEXLA_NEWS_LAST_UPDATE_STR, "%TIME%", std::string("%TIME%!")),
        std::optional<std::string>("Updated %TIME%! (%TIME%!)"))
        << "a value holding the placeholder is not replaced again";
    EXPECT_EQ(strings.getStringWithKeyAndData(zelk::WEXLA_CAT_NEWS_STR, "%TIME%", std::string("x")),
              std::optional<std::string>("News"));
    EXPECT_TRUE(mLog.empty());
    EXPECT_EQ(strings.getStringWithKeyAndData(zelk::WEXLA_NEWS_LAST_UPDATE_STR, "%TIME%", std::nullopt),
              std::optional<std::string>("Updated  ()"));
    EXPECT_EQ(mLog, std::vector<std::string>{
                        "WEXLA_StringManager::getStringWithKeyAndData, value is nil! Using empty string."});
}

TEST_F(WEXLA_StringManagerTest, AMissingOrRefusedTableLeavesEveryTextEmptyUntilAnotherLanguage)
{
    mLanguage = "de";
    WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    EXPECT_EQ(strings.getLanguage(), 4);
    EXPECT_EQ(strings.getStringWithKey(zelk::WEXLA_CAT_NEWS_STR), "");
    ASSERT_EQ(mLog.size(), 1u);

    writeTable("Spanish Text", "WEXLA_CAT_NEWS_STR=Noticias\nno separator here\n");
    mLanguage = "es";
    WEXLA_StringManager::resetLanguage();
    EXPECT_EQ(strings.getLanguage(), 8);
    EXPECT_EQ(strings.getStringWithKey(zelk::WEXLA_CAT_NEWS_STR), "")
        << "a refused table gives no text at all";

    mLanguage = "en";
    WEXLA_StringManager::resetLanguage();
    EXPECT_EQ(strings.getStringWithKey(zelk::WEXLA_CAT_NEWS_STR), "News");
}

TEST_F(WEXLA_StringManagerTest, KeyNumbersFollowTheKeyList)
{
    EXPECT_STREQ(zelk::WEXLA_StringKeyName(0), "WEXLA_LOGIN_REAL_NAME_STR");
    EXPECT_STREQ(zelk::WEXLA_StringKeyName(154), "WEXLA_CAT_NEWS_STR");
    EXPECT_STREQ(zelk::WEXLA_StringKeyName(419), "WEXLA_ERROR_PELMAR_DISABLED_WINDOW_HTML");
    EXPECT_STREQ(zelk::WEXLA_StringKeyName(421), "WEXLA_NEWS_LAST_UPDATE_TIME_FORMAT_STR");
    EXPECT_STREQ(zelk::WEXLA_StringKeyName(422), "WEXLA_FRIENDS_LAST_LOGIN_TIME_FORMAT_STR");
    EXPECT_EQ(zelk::WEXLA_StringKeyName(423), nullptr);
    EXPECT_EQ(int(zelk::WEXLA_CAT_FRIENDS_STR), 100);
    EXPECT_EQ(int(zelk::WEXLA_LOGIN_AUTO_LOGGING_IN_STR), 389);
}

} // namespace
