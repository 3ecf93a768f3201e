// The event card's tip: a fixed tip for the levels that name one, otherwise a random tip among
// those of the game mode and the general ones (the general ones alone outside the three modes).
#include <gtest/gtest.h>

#include <algorithm>

#include "ZarvoLibLevel/EventOverlayScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Tips.h"

namespace {

using ZarvoLib::EventOverlayScreen;
using ZarvoLib::Progression;
using ZarvoLib::Tips;
namespace StringId = ZarvoLib::StringId;

// The current level, the game mode and the tip table are static and outlast a test. SetUp fills
// the table, and TearDown puts all three back to an empty state so that no test depends on the one
// before.
class EventCardTipTest : public testing::Test {
protected:
    void SetUp() override { Tips::Construct(); }
    void TearDown() override
    {
        Progression::SetCurrentLevel(u"");
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_NONE);
        Tips::maTips.clear();
    }
};

TEST_F(EventCardTipTest, LevelsWithAFixedTipAlwaysShowIt)
{
    // Several levels share a tip, and the levels sharing one can belong to different modes, as
    // classic3 and endless14 do.
    const struct {
        const char16_t* level;
        StringId::EStringId tip;
    } cases[] = {
        {u"classic3", StringId::TIPS_MISC_23},  {u"endless14", StringId::TIPS_MISC_23},
        {u"arcade15", StringId::TIPS_MISC_19},  {u"classic6", StringId::TIPS_MISC_19},
        {u"classic11", StringId::TIPS_MISC_20}, {u"endless17", StringId::TIPS_MISC_20},
        {u"arcade6", StringId::TIPS_MISC_13},   {u"classic18", StringId::TIPS_MISC_15},
        {u"endless8", StringId::TIPS_MISC_15},  {u"arcade4", StringId::TIPS_MISC_14},
        {u"endless13", StringId::TIPS_MISC_14},
    };
    for (const auto& c : cases) {
        Progression::SetCurrentLevel(c.level);
        // Whatever the mode says, the level's own tip wins.
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ENDLESS);
        // The failure message narrows the level's name one character at a time, which works
        // because the names are plain ASCII.
        EXPECT_EQ(EventOverlayScreen::GetTipStringId(), c.tip)
            << std::string(c.level, c.level + std::char_traits<char16_t>::length(c.level));
    }
}

TEST_F(EventCardTipTest, OtherLevelsDrawATipOfTheirModeOrAGeneralOne)
{
    // Pairs each mode with the tip type whose candidates it may draw from; no mode at all goes
    // with the general type.
    const struct {
        Progression::EGameMode mode;
        Tips::ETipType type;
    } cases[] = {
        {Progression::E_GAME_MODE_CLASSIC, Tips::E_TIP_VOVARA},
        {Progression::E_GAME_MODE_ARCADE, Tips::E_TIP_ZERUREZI},
        {Progression::E_GAME_MODE_ENDLESS, Tips::E_TIP_ZIDIZUDI},
        {Progression::E_GAME_MODE_NONE, Tips::E_TIP_MISC},
    };
    // "classic1" and "CLASSIC3" (names compare exactly) are in none of the fixed lists.
    for (const char16_t* level : {u"classic1", u"CLASSIC3"}) {
        Progression::SetCurrentLevel(level);
        for (const auto& c : cases) {
            Progression::SetCurrentGameMode(c.mode);
            const vystl::vector<int> candidates = Tips::GetCandidates(c.type);
            // With no candidates the check below would fail on every draw, so an empty list stops
            // the test here with a clearer cause.
            ASSERT_FALSE(candidates.empty());
            // The pick is random, so one draw could be right by luck. Twenty draws for each level
            // and mode make a stray tip likely to show, though they do not prove that every
            // candidate can come up.
            for (int draw = 0; draw < 20; ++draw) {
                const StringId::EStringId tip = EventOverlayScreen::GetTipStringId();
                // Candidates are indices into maTips, so each is turned into its text id before it
                // is compared with the tip returned.
                EXPECT_TRUE(std::any_of(
                    candidates.begin(), candidates.end(),
                    [&](int i) { return Tips::maTips[static_cast<size_t>(i)].meTextStringId == tip; }))
                    << "mode " << c.mode;
            }
        }
    }
}

TEST_F(EventCardTipTest, AnEmptyTipTableGivesTheEmptyText)
{
    // Undoes the filling done by SetUp. The level must be one without a fixed tip, so that the
    // choice really reaches the empty table.
    Tips::maTips.clear();
    Progression::SetCurrentLevel(u"classic1");
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_CLASSIC);
    EXPECT_EQ(EventOverlayScreen::GetTipStringId(), StringId::EMPTY_STRING);
}

TEST_F(EventCardTipTest, TheCardNamesEachModeAndItsHowToPlayText)
{
    const struct {
        // A plain int, so that the last row can pass 3. That value gets the same title as the
        // endless mode but no how-to-play text, so the two lookups fall back differently.
        int mode;
        const char16_t* title;
        StringId::EStringId howToPlay;
    } cases[] = {
        {Progression::E_GAME_MODE_CLASSIC, u"VOVA RA", StringId::EVENT_INTRO_VOVA_RA_HOW_TO_PLAY},
        {Progression::E_GAME_MODE_ARCADE, u"ZERU REZI", StringId::EVENT_INTRO_ZERU_REZI_HOW_TO_PLAY_UNLOCKED},
        {Progression::E_GAME_MODE_ENDLESS, u"ZIDI ZUDI", StringId::EVENT_INTRO_ZIDI_ZUDI_HOW_TO_PLAY},
        {3, u"ZIDI ZUDI", StringId::EMPTY_STRING},
    };
    for (const auto& c : cases) {
        // Both titles are wrapped in strings so that their characters are compared and not their
        // addresses.
        EXPECT_EQ(vystl::wstring(EventOverlayScreen::ModeTitle(c.mode)), vystl::wstring(c.title)) << c.mode;
        EXPECT_EQ(EventOverlayScreen::HowToPlayStringId(c.mode), c.howToPlay) << c.mode;
    }
}

} // namespace
