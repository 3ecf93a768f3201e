/*
 * Checks the language answers, the file name rewriting and the simple life cycle flags of
 * CSHardware. The fixture gives each test a temporary home folder and resets the user defaults
 * before and after it, so a language list set by one test does not reach the next. The first two
 * tests are driven by tables of inputs and expected results.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "CSHardware/CSHardware.h"
#include "Platform/UserDefaults.h"
#include "TestSupport/TempDir.h"

namespace {

class CSHardwareTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The home folder is switched before the reset, so the defaults used from here on belong
        // to the temporary folder.
        mHome.UseAsHome();
        Platform::UserDefaults::Reset();
    }
    void TearDown() override { Platform::UserDefaults::Reset(); }
    TestSupport::TempDir mHome;
};

} // namespace

TEST_F(CSHardwareTest, LanguageAnswersFollowTheFirstPreferredLanguage)
{
    struct Case {
        const char* preferred;
        const char* urlCode;
        const char* ferroby;
        int code;
        const char* language;
    };
    // The codes are the four characters read as one big-endian number: "deDE" is 0x64654445, or
    // 1684358213.
    const Case cases[] = {
        {"en", "en", "en_US", 1701729619, "en-us"},
        {"en-GB", "en_US", "en_US", 1701729619, "en-us"},
        {"de", "de", "de", 1684358213, "de"},
        {"es", "es", "es", 1702053203, "es"},
        {"fr", "fr", "fr", 1718765138, "fr-fr"},
        {"it", "it", "it", 1769228628, "it"},
        {"pt", "en_US", "en_US", 1701729619, "en-us"},
        {"ja", "en_US", "en_US", 1701729619, "en-us"},
        {"FR", "en_US", "en_US", 1701729619, "en-us"}, // the comparison is exact
        {"fr-CA", "en_US", "en_US", 1701729619, "en-us"},
    };
    CSHardware::CSHardware hardware;
    hardware.Construct();
    for (const Case& c : cases) {
        // "de" always follows as the second entry. A lookup that moved on after failing to match
        // "pt" would answer in German and fail the case.
        Platform::UserDefaults::SetStringArray("AppleLanguages", {c.preferred, "de"});
        EXPECT_STREQ(hardware.GetURLLanguageCode(), c.urlCode) << c.preferred;
        EXPECT_STREQ(hardware.GetFerrobyLanguageString(), c.ferroby) << c.preferred;
        EXPECT_EQ(hardware.GetLanguageCode(), c.code) << c.preferred;
        EXPECT_STREQ(hardware.GetLanguage(), c.language) << c.preferred;
    }
}

TEST_F(CSHardwareTest, FileNamesBecomeUpperCaseWithForwardSlashes)
{
    const struct {
        const char* name;
        const char* result;
    } cases[] = {
        {"ui\\intro\\menu.pvr", "UI/INTRO/MENU.PVR"},
        {"a\\b.txt\r\nmore text", "A/B.TXT"},
        {"Mixed/Case_1.Sps", "MIXED/CASE_1.SPS"},
        {"caf\xc3\xa9.txt", "CAF\xc3\xa9.TXT"}, // only a-z change
        {"", ""},
    };
    for (const auto& c : cases) {
        // The rewrite happens in place, so each literal is copied into a writable buffer that is
        // larger than any name in the table.
        char name[64];
        std::snprintf(name, sizeof name, "%s", c.name);
        CSHardware::CSHardware::MakeFileNameHardwareSpecific(name);
        EXPECT_STREQ(name, c.result);
    }
}

TEST_F(CSHardwareTest, LifeCycleAndFixedAnswers)
{
    CSHardware::CSHardware hardware;
    hardware.Construct();
    EXPECT_FALSE(hardware.getPrepared());
    EXPECT_TRUE(hardware.Prepare());
    EXPECT_TRUE(hardware.getPrepared());
    hardware.setQuitRequested(true);
    EXPECT_TRUE(hardware.getQuitRequested());
    EXPECT_EQ(hardware.GetRefreshRate(), 30);
    EXPECT_FALSE(hardware.IsSD());
    EXPECT_TRUE(hardware.WantToBypassIntro());
    // Construct sets the region to 0, and only region 3 shows these ratings.
    EXPECT_FALSE(hardware.ShowJapaneseRatings());
    EXPECT_TRUE(hardware.Release());
    EXPECT_FALSE(hardware.getPrepared());
}
