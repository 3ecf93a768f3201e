// The about screens over the default layouts: reached from the settings' second page, the web
// buttons open their pages in the browser hook only after a "yes", with the device's language in
// the legal pages' paths and hosts from the settings; back returns to the settings, and the details
// show the version and come back to the about screen.
#include "MenuFlowFixture.h"

#include <string>
#include <vector>

#include "Platform/UserDefaults.h"
#include "TestSupport/DefaultHooks.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/TextTestFont.h"
#include "ZarvoLibFonts/Fonts.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibScreens/AboutAddresses.h"
#include "AboutScreen.h"
#include "AboutScreenDetails.h"
#include "SettingsScreen.h"

namespace {

using namespace MenuFlowTest;
using HI = Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;

std::vector<std::string> gOpened;
const char* gLanguageCode = "en";
const char* gVersion = "";

class AboutScreenTest : public MenuFlowFixture {
protected:
    void SetUp() override
    {
        MenuFlowFixture::SetUp();
        gOpened.clear();
        gLanguageCode = "en";
        gVersion = "";
        HI::ShowBrowserAtURLFunction = [](const char* url) { gOpened.push_back(url); };
        HI::GetURLLanguageCode = [] { return gLanguageCode; };
        HI::GetAppVersionFunction = [] { return gVersion; };
    }
    static AboutScreen* About() { return static_cast<AboutScreen*>(F::mpAboutScreen); }
    static SettingsScreen* Settings() { return static_cast<SettingsScreen*>(F::mSettingsScreen); }
    static AboutScreenDetails* Details() { return static_cast<AboutScreenDetails*>(F::mAboutScreenDetails); }
    // A new game at the about screen, entered from the settings' second page, taking input.
    void StartAtAbout()
    {
        StartAtMainMenu();
        F::SnapToScreen(F::E_SCREEN_SETTINGS);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_SETTINGS));
        Settings()->getScroller().SetCurrentPosition(-1150.0f);
        Frame();
        Tap(&Settings()->getPage2().GetButton(2));
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_ABOUT));
        ASSERT_EQ(About()->getState(), AboutScreen::E_STATE_ACTIVE);
    }
    static bool AtHome(int button)
    {
        const Vector2 at = About()->getButton(button).getPosition(), home = About()->getHomePosition(button);
        return at.X == home.X && at.Y == home.Y;
    }
    // Answers the pop-up on top as the player would, and takes it away.
    static void Answer(const vystl::wstring& item)
    {
        ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
        PopUpManager::Release();
        InputManager::setShowRealInput(true);
        AboutScreen::OnPopupFinished_WebBrowser(item, About());
    }

    // The hooks the fixture binds are put back when the test ends.
    TestSupport::SavedHooks mSavedHooks;
};

TEST_F(AboutScreenTest, FromTheSettingsTheButtonsSlideUpIntoPlaceAndBackReturnsToTheSettings)
{
    StartAtMainMenu();
    F::SnapToScreen(F::E_SCREEN_SETTINGS);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_SETTINGS));
    Settings()->getScroller().SetCurrentPosition(-1150.0f);
    Frame();
    Tap(&Settings()->getPage2().GetButton(2));
    ASSERT_TRUE(RunUntil([] { return F::GetCurrentMainScreen() == F::E_SCREEN_ABOUT; }, 5));
    // The settings play out beside the about screen, which takes no input until its layout idles.
    EXPECT_EQ(Settings()->getState(), SettingsScreen::E_STATE_LEAVING);
    EXPECT_EQ(About()->getState(), AboutScreen::E_STATE_ENTERING);
    EXPECT_GT(About()->getButton(0).getPosition().Y, About()->getHomePosition(0).Y + 500.0f);
    EXPECT_FALSE(About()->getBackButton().getVisible());
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_ABOUT));
    EXPECT_EQ(About()->getState(), AboutScreen::E_STATE_ACTIVE);
    for (int i = 0; i < AboutScreen::KI_NUM_BUTTONS; ++i)
        EXPECT_TRUE(AtHome(i)) << i;

    Tap(&About()->getBackButton());
    ASSERT_TRUE(RunUntil([] { return F::GetCurrentMainScreen() == F::E_SCREEN_SETTINGS; }, 5));
    EXPECT_EQ(About()->getState(), AboutScreen::E_STATE_LEAVING);
    Frame();
    EXPECT_GT(About()->getButton(0).getPosition().Y, About()->getHomePosition(0).Y) << "sliding down";
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_SETTINGS));
    EXPECT_EQ(Settings()->getState(), SettingsScreen::E_STATE_ACTIVE);
}

TEST_F(AboutScreenTest, OnlyAYesAfterAButtonOpensItsPageInTheDevicesLanguage)
{
    struct Case {
        const char* what;
        const char* code; // what the platform answers for the device's language
        int button;
        const char16_t* answer;
        const char* opened; // null: nothing
    };
    const Case cases[] = {
        {"privacy, German", "de", 1, u"yes", "https://legal-documents.invalid/legalapp/WEBPRIVACY/US/de/PC/"},
        // The platform answers "en_US" for a language without pages of its own (Japanese).
        {"privacy, Japanese", "en_US", 1, u"yes",
         "https://legal-documents.invalid/legalapp/WEBPRIVACY/US/en_US/PC/"},
        {"terms", "fr", 2, u"yes", "https://legal-documents.invalid/legalapp/WEBTERMS/US/fr/PC/"},
        {"licence", "it", 0, u"yes", "https://legal-documents.invalid/legalapp/mobileeula/US/it/OTHER/"},
        {"studio", "de", 3, u"yes", "https://studio.invalid/"},
        {"maker", "de", 4, u"yes", "https://maker.invalid/"},
        {"no", "de", 1, u"no", nullptr},
        {"backed out", "de", 1, u"", nullptr},
    };
    StartAtAbout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gOpened.clear();
        gLanguageCode = c.code;
        Tap(&About()->getButton(c.button));
        ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
        EXPECT_TRUE(gOpened.empty()) << "nothing opens before the answer";
        Answer(c.answer);
        if (c.opened) {
            ASSERT_EQ(gOpened.size(), 1u);
            EXPECT_EQ(gOpened[0], c.opened);
        } else {
            EXPECT_TRUE(gOpened.empty());
        }
        EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_ABOUT);
    }
}

TEST_F(AboutScreenTest, AYesBeforeAnyButtonOpensNothing)
{
    StartAtMainMenu();
    ASSERT_EQ(About()->getWebPage(), AboutScreen::KI_NO_WEB_PAGE);
    // The sign-in flow's terms screen spawns the pop-up while the about screen is not shown.
    About()->DoPopUp();
    Answer(u"yes");
    EXPECT_TRUE(gOpened.empty());
    // It then sets the page, which is read only when "yes" comes.
    About()->DoPopUp();
    About()->setWebPage(AboutAddresses::E_PAGE_TERMS_OF_SERVICE);
    Answer(u"yes");
    ASSERT_EQ(gOpened.size(), 1u);
    EXPECT_EQ(gOpened[0], "https://legal-documents.invalid/legalapp/WEBTERMS/US/en/PC/");
}

TEST_F(AboutScreenTest, TheDetailsShowTheVersionAndBackReturnsToTheAboutScreenAtRest)
{
    gVersion = "1.0.2";
    StartAtAbout();
    Tap(&About()->getButton(5));
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_ABOUT_DETAILS));
    const CGt2dObjectText& version = Details()->getText(3);
    EXPECT_EQ(version.getText(), AboutScreenDetails::VersionText(
                                     LanguageManager::FindString(StringId::VERSION_NUMBER), "1.0.2"));
    EXPECT_NE(version.getText().find(u"1.0.2"), vystl::wstring::npos);
    EXPECT_EQ(Details()->getText(0).getText(), AboutScreenDetails::K_TITLE);
    for (int i = 0; i < AboutScreenDetails::KI_NUM_TEXTS; ++i) {
        const CGt2dObjectText& text = Details()->getText(i);
        EXPECT_TRUE(text.getWordWrap()) << i;
        EXPECT_FLOAT_EQ(text.getBoxWidth(), 940.0f) << i;
    }

    PressB();
    ASSERT_TRUE(RunUntil([] { return F::GetCurrentMainScreen() == F::E_SCREEN_ABOUT; }, 5));
    EXPECT_EQ(About()->getState(), AboutScreen::E_STATE_ACTIVE) << "entered by a snap, at rest at once";
    for (int i = 0; i < AboutScreen::KI_NUM_BUTTONS; ++i)
        EXPECT_TRUE(AtHome(i)) << i;
}

TEST_F(AboutScreenTest, ALongTextWrapsInTheBoxWithEachLineCentred)
{
    StartAtAbout();
    // A font with widths (the fixture's data has none), and a notice far wider than the box.
    TestSupport::TextTestFont font;
    CGt2dFont* const saved = Fonts::m2dHelveticaStdBd;
    Fonts::m2dHelveticaStdBd = font.Get();
    LanguageManager::Strings[StringId::NETWORK_FEES].mText =
        u"Network fees may apply when you play online. Check with your provider before you connect, "
        u"and ask the bill payer first.";
    Tap(&About()->getButton(5));
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_ABOUT_DETAILS));
    const CGt2dObjectText& notice = Details()->getText(6);
    const auto& lines = notice.getLines();
    ASSERT_GE(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_LE(line.mfWidth, 940.0f);
        EXPECT_GT(line.mfWidth, 0.0f);
        EXPECT_NEAR(line.mOffset.X, (940.0f - line.mfVisibleWidth) * 0.5f, 1.0f) << "centred in the box";
    }
    Fonts::m2dHelveticaStdBd = saved;
}

TEST(AboutVersionText, TheVersionTakesThePlaceholdersPlace)
{
    EXPECT_EQ(AboutScreenDetails::VersionText(u"Version {0}", "1.0.2"), u"Version 1.0.2");
    EXPECT_EQ(AboutScreenDetails::VersionText(u"{0} (build)", "1.0.2"), u"1.0.2 (build)");
    EXPECT_EQ(AboutScreenDetails::VersionText(u"Version", "1.0.2"), u"Version") << "no placeholder";
    EXPECT_EQ(AboutScreenDetails::VersionText(u"Version {0}", ""), u"Version ") << "no version";
}

TEST(AboutAddresses, HostsComeFromTheSettingsWhenTheyArePlainHostNames)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    struct Case {
        const char* setting; // null: not set
        const char* host;
    };
    const Case cases[] = {
        {nullptr, "legal-documents.invalid"},
        {"legal.example.test", "legal.example.test"},
        {"localhost:8080", "localhost:8080"},
        // Anything that could change the scheme, the path or the query keeps the default.
        {"evil.test/other?x=", "legal-documents.invalid"},
        {"user@evil.test", "legal-documents.invalid"},
        {"evil.test:80x", "legal-documents.invalid"},
        {"evil.test:65536", "legal-documents.invalid"},
        {"evil.test:", "legal-documents.invalid"},
        {"%s%s%n", "legal-documents.invalid"},
        {"", "legal-documents.invalid"},
        {"-leading.test", "legal-documents.invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(not set)");
        if (c.setting)
            Platform::UserDefaults::SetString(AboutAddresses::K_LEGAL_HOST_KEY, c.setting);
        EXPECT_EQ(AboutAddresses::Address(AboutAddresses::E_PAGE_PRIVACY_POLICY, "de"),
                  std::string("https://") + c.host + "/legalapp/WEBPRIVACY/US/de/PC/");
    }
    // A language code that is not one is replaced by the platform's fallback; no page, no address.
    EXPECT_EQ(AboutAddresses::Address(AboutAddresses::E_PAGE_TERMS_OF_SERVICE, "../x"),
              "https://legal-documents.invalid/legalapp/WEBTERMS/US/en_US/PC/");
    EXPECT_EQ(AboutAddresses::Address(AboutAddresses::E_PAGE_TERMS_OF_SERVICE, nullptr),
              "https://legal-documents.invalid/legalapp/WEBTERMS/US/en_US/PC/");
    EXPECT_EQ(AboutAddresses::Address(-1, "en"), "");
    EXPECT_EQ(AboutAddresses::Address(AboutAddresses::KI_NUM_PAGES, "en"), "");
}

} // namespace
