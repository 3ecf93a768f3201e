// The social UI's text tables as the UI reads them: every key has an English text, the eight
// tables are written and accepted by the string manager, a language without a table of its own
// shows the English texts, and the news list's last update time and the friends list's sign-in
// time of today are written in each language's own form.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DataBuilder/SocialUiTexts.h"
#include "FakeSwitchboard.h"
#include "TestSupport/TempDir.h"
#include "fnd/Bundle.h"
#include "fnd/DateFormatter.h"
#include "uik/Label.h"
#include "zelkui/WEXLA_DataManager.h"
#include "zelkui/WEXLA_ProfileBaseInfoCell.h"
#include "zelkui/WEXLA_UpdateTableHeaderView.h"
#include "zelkui/WEXLA_StringManager.h"

namespace {

using zelk::WEXLA_StringManager;

TEST(SocialUiTexts, EveryKeyHasAnEnglishTextAndNoneIsMadeFromItsName)
{
    for (int key = 0; key < zelk::K_WEXLA_STRING_KEY_COUNT; ++key) {
        const std::string text = DataBuilder::SocialUiText(2, key);
        EXPECT_FALSE(text.empty()) << zelk::WEXLA_StringKeyName(key);
        EXPECT_EQ(text.find("WEXLA_"), std::string::npos) << zelk::WEXLA_StringKeyName(key);
    }
    EXPECT_EQ(DataBuilder::SocialUiText(2, zelk::K_WEXLA_STRING_KEY_COUNT), "");
}

TEST(SocialUiTexts, TheStringManagerReadsEachWrittenTable)
{
    TestSupport::TempDir folder;
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteSocialUiTextTables(folder.Path() / "bundle", &error)) << error;
    const fnd::Bundle bundle((folder.Path() / "bundle").string());
    std::string language = "en";
    WEXLA_StringManager::Sources sources;
    sources.bundle = &bundle;
    sources.currentLanguage = [&language] { return language; };
    WEXLA_StringManager::setSources(std::move(sources));
    WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();

    struct Row {
        const char* code;
        const char* news;
        const char* player;
    } rows[] = {{"en", "News", "Player"},       {"fr", "Actualit\xC3\xA9s", "Joueur"},
                {"de", "Aktuelles", "Spieler"}, {"it", "Notizie", "Giocatore"},
                {"es", "Noticias", "Jugador"},  {"ja", "News", "Player"},
                {"ko", "News", "Player"},       {"zh", "News", "Player"}};
    for (const Row& row : rows) {
        language = row.code;
        WEXLA_StringManager::resetLanguage();
        EXPECT_EQ(strings.getStringWithKey(zelk::WEXLA_CAT_NEWS_STR), row.news) << row.code;
        EXPECT_EQ(strings.getStringWithKey(zelk::WEXLA_LOGO_PLAYER_STR), row.player) << row.code;
    }
    language = "en";
    WEXLA_StringManager::resetLanguage();
    EXPECT_EQ(strings.getStringWithKeyAndData(zelk::WEXLA_STRING_DAYS_AGO_STR, "%DAYS%", std::string("3")),
              std::optional<std::string>("3 days ago"));
    WEXLA_StringManager::destroySharedInstance();
}

// The eight tables as the data builder writes them, read by the string manager in the language
// a test picks, and 5 March 2026, 17:07 on the system's clock.
class EachLanguageTexts : public testing::Test {
protected:
    EachLanguageTexts()
    {
        std::string error;
        EXPECT_TRUE(DataBuilder::WriteSocialUiTextTables(mFolder.Path(), &error)) << error;
        WEXLA_StringManager::Sources sources;
        mBundle.emplace(mFolder.Path().string());
        sources.bundle = &*mBundle;
        sources.currentLanguage = [this] { return mLanguage; };
        WEXLA_StringManager::setSources(std::move(sources));
    }
    ~EachLanguageTexts() override { WEXLA_StringManager::destroySharedInstance(); }

    void use(const std::string& code)
    {
        mLanguage = code;
        WEXLA_StringManager::resetLanguage();
    }

    struct Row {
        const char* code;
        const char* shown;
    };

    TestSupport::TempDir mFolder;
    std::optional<fnd::Bundle> mBundle;
    std::string mLanguage = "en";
    const fnd::Date mUtc{1772730420.0}; // 2026-03-05 17:07:00 UTC
    const fnd::Date mLocal = mUtc.addingSeconds(-fnd::TimeZone::system().secondsFromGMT(mUtc));
};

// The date and time in each language's short form: day before month and a 24-hour clock
// everywhere but in English.
TEST_F(EachLanguageTexts, TheLastUpdateTimeIsWrittenInEachLanguagesForm)
{
    const Row rows[] = {
        {"en", "Last update: 3/5/26, 5:07 PM"},
        {"fr", "Derni\xC3\xA8re mise \xC3\xA0 jour : 05/03/2026 17:07"},
        {"de", "Zuletzt aktualisiert: 05.03.26, 17:07"},
        {"it", "Ultimo aggiornamento: 05/03/26, 17:07"},
        {"es", "\xC3\x9Altima actualizaci\xC3\xB3n: 5/3/26, 17:07"},
        {"ja", "Last update: 3/5/26, 5:07 PM"},
    };
    for (const Row& row : rows) {
        use(row.code);
        auto header = uik::make<zelk::WEXLA_UpdateTableHeaderView>();
        header->mLastUpdateTimeLblView = uik::make<uik::Label>();
        header->setMLastUpdateDate(mLocal);
        EXPECT_EQ(header->mLastUpdateTimeLblView->text(), row.shown) << row.code;
    }
}

// The friends list's sign-in an hour ago: today, at the time in the language's form.
TEST_F(EachLanguageTexts, ASignInOfTodayIsWrittenInEachLanguagesTimeForm)
{
    uiTest::FakeSwitchboard switchboard;
    switchboard.mNow = mLocal.addingSeconds(3600.0);
    zelk::WEXLA_DataManager::setSources(&switchboard);
    const Row rows[] = {
        {"en", "Today, 5:07 PM"}, {"fr", "Aujourd'hui, 17:07"}, {"de", "Heute, 17:07"},
        {"it", "Oggi, 17:07"},    {"es", "Hoy, 17:07"},         {"ja", "Today, 5:07 PM"},
    };
    for (const Row& row : rows) {
        use(row.code);
        EXPECT_EQ(zelk::WEXLA_DataManager::getSharedInstance().getLastLoginString(mLocal), row.shown)
            << row.code;
    }
    zelk::WEXLA_DataManager::destroySharedInstance();
}

// The profile's last sign-in entry puts its caption before the date: the caption names the entry
// and says nothing of its value (no "never" before "Today, 5:07 PM").
TEST_F(EachLanguageTexts, TheProfilesLastSignInCaptionOnlyNamesTheEntry)
{
    const Row rows[] = {
        {"en", "Last sign-in:"},   {"fr", "Derni\xC3\xA8re connexion :"}, {"de", "Letzte Anmeldung:"},
        {"it", "Ultimo accesso:"}, {"es", "\xC3\x9Altimo acceso:"},       {"ja", "Last sign-in:"},
    };
    for (const Row& row : rows) {
        use(row.code);
        EXPECT_EQ(
            zelk::WEXLA_ProfileBaseInfoCell::getCatString(zelk::WEXLA_ProfileBaseInfoCell::K_CAT_LAST_LOGIN),
            std::optional<std::string>(row.shown))
            << row.code;
    }
}

} // namespace
