// The HUD's score display, stage clock, start countdown and escape slots in a level played in this
// process on the default data set: what a player sees at the start of play and while it goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LevelPlay.h"
#include "TestSupport/NarrowText.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibHUD/ArcadeEscapedSegment.h"
#include "ZarvoLibHUD/ArcadeEscapes.h"
#include "ZarvoLibHUD/Countdown.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/HUDScore.h"
#include "ZarvoLibHUD/HUDScoring.h"
#include "ZarvoLibHUD/TimerHUD.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"

namespace {

using LevelPlay::Game;
using ZarvoLib::HUDOverlay;
using ZarvoLib::Progression;
using ZarvoLib::WorldScreen;

using TestSupport::Narrow;

// The component is in the overlay's 2D tree and drawn.
bool Shows(const ZarvoLib::HUDComponent& component)
{
    return component.IsInTree() && component.getVisible();
}

int EscapedSlots()
{
    int escaped = 0;
    for (const ZarvoLib::ArcadeEscapedSegment* slot : HUDOverlay::mArcadeEscapes.getSegments())
        escaped += slot->mbEscaped ? 1 : 0;
    return escaped;
}

// Play starts with READY for a second of real time, then GO for a second. The mode's set replaces
// the countdown's once GO is reached; the countdown stays in it until its GO is over.
void ExpectReadyThenGo(Game& run, const char16_t* modeSet)
{
    ZarvoLib::Countdown& countdown = HUDOverlay::mCountdown;
    EXPECT_EQ(Narrow(WorldScreen::mHUDOverlay.getCurrentHUDSet()), "countdown");
    EXPECT_TRUE(Shows(countdown));
    EXPECT_FALSE(countdown.HasReachedGo());
    // Two thirds of a second in, READY stands at nearly its full size.
    run.RunUntil([] { return false; }, 20);
    EXPECT_EQ(countdown.getText().getStringID(), ZarvoLib::StringId::COUNTDOWN_READY);
    EXPECT_GT(countdown.getText().getTextHeight(), 80.0f);
    EXPECT_TRUE(Shows(countdown));
    ASSERT_TRUE(run.RunUntil([&] { return WorldScreen::mHUDOverlay.getCurrentHUDSet() == modeSet; }, 20))
        << "GO reached after " << run.getPlayFrame() << " frames";
    EXPECT_GE(run.getPlayFrame(), 28);
    EXPECT_TRUE(countdown.HasReachedGo());
    run.RunUntil([] { return false; }, 20);
    EXPECT_TRUE(Shows(countdown));
    EXPECT_EQ(countdown.getText().getStringID(), ZarvoLib::StringId::COUNTDOWN_GO);
    EXPECT_GT(countdown.getText().getTextHeight(), 80.0f);
    run.RunUntil([] { return false; }, 12);
    EXPECT_FALSE(Shows(countdown)) << "the countdown has gone after two seconds";
}

TEST(HUDPlay, TheEndlessClockCountsDownInItsReadOutAndTheScoreDisplayShows)
{
    Game run(u"endless1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    ASSERT_EQ(Progression::getCurrentGameMode(), Progression::E_GAME_MODE_ENDLESS);
    ExpectReadyThenGo(run, u"endless");

    ZarvoLib::TimerHUD& clock = HUDOverlay::mTimerHUD;
    EXPECT_TRUE(Shows(clock));
    EXPECT_TRUE(Shows(HUDOverlay::mHUDScore));
    const float start = clock.getTimeRemaining();
    const std::string shownAtStart = Narrow(clock.getTimeText().getText());
    ASSERT_EQ(shownAtStart.size(), 3u);
    // Ten seconds of play: the read-out follows the clock, one second at a time.
    run.RunUntil([] { return false; }, 300);
    const float now = clock.getTimeRemaining();
    EXPECT_NEAR(start - now, 10.0f, 1.0f);
    EXPECT_EQ(std::stoi(Narrow(clock.getTimeText().getText())), static_cast<int>(now) + 1);
    EXPECT_LT(std::stoi(Narrow(clock.getTimeText().getText())), std::stoi(shownAtStart));
}

TEST(HUDPlay, TheArcadeEscapeSlotsFillAsTrafficEscapesAndScoresFloatUpAndCountUp)
{
    Game run(u"arcade1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    ASSERT_EQ(Progression::getCurrentGameMode(), Progression::E_GAME_MODE_ARCADE);
    ExpectReadyThenGo(run, u"arcade");

    ZarvoLib::ArcadeEscapes& escapes = HUDOverlay::mArcadeEscapes;
    EXPECT_TRUE(Shows(escapes));
    ASSERT_EQ(static_cast<int>(escapes.getSegments().size()), WorldScreen::KI_MAX_ESCAPED_VEHICLES);
    EXPECT_EQ(EscapedSlots(), 0);
    EXPECT_FALSE(Shows(HUDOverlay::mTimerHUD)) << "the arcade mode has no clock";
    // Without touches the traffic escapes: each escape fills a slot, until the fifth ends play.
    // Meanwhile traffic crashes into traffic: each score floats up as a text over the world.
    size_t mostTexts = 0;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            mostTexts = std::max(mostTexts, HUDOverlay::mHUDScoring.getScores().size());
            return WorldScreen::getNumEscaped() >= 2;
        },
        6000));
    EXPECT_GE(mostTexts, 1u) << "scored " << WorldScreen::mPlayer.getScore();
    run.RunUntil([] { return false; }, 45);
    EXPECT_EQ(EscapedSlots(), WorldScreen::getNumEscaped());

    // Points the world books reach the panel a step at a time.
    ZarvoLib::HUDScore& score = HUDOverlay::mHUDScore;
    EXPECT_TRUE(Shows(score));
    const int before = score.getDisplayedScore();
    WorldScreen::mPlayer.AddScore(1000);
    run.Frame();
    EXPECT_GT(score.getDisplayedScore(), before);
    EXPECT_LT(score.getDisplayedScore(), before + 1000);
    // It arrives within the 23 frames of a count-up (points the traffic scores meanwhile too).
    EXPECT_TRUE(
        run.RunUntil([&] { return score.getDisplayedScore() == WorldScreen::mPlayer.getScore(); }, 30));
}

} // namespace
