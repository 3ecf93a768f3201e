// The aftermath of a classic level: the multiplier by escapes, the trigger from the classic meter
// (message, pause, music, title line), the grace period, the countdown with its ticks, its end and
// its interruptions, slow motion, the letters and the reset; and the aftermath message. Stepped at
// 1/32 s of game time.
#include <gtest/gtest.h>

#include <vector>

#include "AudioTestScope.h"
#include "HUDTestSupport.h"
#include "ZarvoLibAudio/Songs.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/ClassicMeter.h"
#include "HUDMessageAftermath.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibWorld/SimSpeedManager.h"

namespace {

using namespace ZarvoLib;
using HUDTest::KF_STEP;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;

// Runs the tests on the one Aftermath object the overlay owns, not on a private copy. State would
// therefore carry over from test to test, so SetUp builds and resets it and TearDown puts back the
// meter flag, the messages, the simulation speed and the music.
class AftermathTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        Fonts::m2dDigitalFont = mFont.Get();
        SetString(StringId::AFTERMATH, u"AFTERMATH");
        SetString(StringId::FORMAT_X, u"x{0}");
        for (int image = ImageDictionary::E_IMAGE_AFTERMATHTIMER01;
             image <= ImageDictionary::E_IMAGE_AFTERMATH_NEEDLE; ++image)
            mCells.Add(ImageDictionary::GetImageData(static_cast<ImageDictionary::EImage>(image))->mPath, 64,
                       64);
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_CLASSIC);
        // A filled bar is what triggers the aftermath, so a flag left over from another test would
        // set it off in the first frame.
        HUDOverlay::mClassicMeter.mbBarFilled = false;
        MusicManager::mDynamicMusicPlayer.Construct();
        Aftermath().Construct(&mParent);
        Aftermath().LoadContent();
        Aftermath().Reset();
    }
    void TearDown() override
    {
        Aftermath().Hide();
        Aftermath().Reset();
        Aftermath().UnloadContent();
        HUDOverlay::mClassicMeter.mbBarFilled = false;
        HUDOverlay::ClearHUDMessages();
        // A test may end while the trigger still holds the simulation at speed 0, so the hold is
        // released here.
        SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_AFTERMATH);
        MusicManager::mDynamicMusicPlayer.Release();
        MusicManager::UnDuckMusic();
        WorldScreen::mbDriveInAgainPending = false;
        // The static font pointer would outlive the fixture's font, so it is cleared.
        Fonts::m2dDigitalFont = nullptr;
        HUDFixture::TearDown();
    }

    static ZarvoLib::Aftermath& Aftermath() { return HUDOverlay::mAftermath; }
    // One frame; true when a tick was made in it.
    static bool Frame()
    {
        const MixerInstance* before = Aftermath().getTickSound();
        Aftermath().Update();
        // Without a loaded row a tick has no sound, so the next frame lets it go: a tick shows
        // as a new instance in the frame it is made.
        return Aftermath().getTickSound() != nullptr && Aftermath().getTickSound() != before;
    }
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Frames until the time since the trigger is above t.
    static void UntilAftermathTime(float t)
    {
        // There is no frame limit, so the aftermath must be triggered and not paused or this loop
        // never ends. It stops at the first time above t: with steps of 1/32 s, a t of 3.0 returns
        // at 3.03125.
        while (Aftermath().getAftermathTime() <= t)
            Frame();
    }
    static vystl::wstring Digit() { return Aftermath().getCountdownDigit().getText(); }

    // The countdown's lines are loaded, so one plays until the platform ends it; the ticks are
    // not.
    AudioTest::AudioTestScope mAudio{{364, 365, 366}, 64, true};
    HUDTest::FakeCells mCells;
    CGt2dFrame mParent;
};

TEST_F(AftermathTest, EscapesLowerTheMultiplierAtOneThreeAndSixAndTheTitleLineFollowsIt)
{
    // Both tables are indexed by the escapes made so far. The title number is always 409 minus the
    // multiplier: 5 gives 404 and 2 gives 407.
    const int expected[] = {5, 4, 4, 3, 3, 3, 2, 2, 2};
    const int titles[] = {404, 405, 405, 406, 406, 406, 407, 407, 407};
    for (int escapes = 0; escapes < 9; ++escapes) {
        SCOPED_TRACE(escapes);
        EXPECT_EQ(Aftermath().GetMultiplier(), expected[escapes]);
        EXPECT_EQ(Aftermath().GetTitleVoiceOverRange().getFirst(), titles[escapes]);
        EXPECT_EQ(Aftermath().GetTitleVoiceOverRange().getLast(), titles[escapes]);
        // The escape comes after the checks, so the loop index equals the number of escapes
        // already counted.
        Aftermath().VechicleEscaped();
    }
    Aftermath().Reset();
    EXPECT_EQ(Aftermath().GetMultiplier(), 5);
}

TEST_F(AftermathTest, AFilledMeterWithNothingToComeTriggersTheMessageThePauseTheMusicAndTheTitleLine)
{
    Frames(10);
    EXPECT_FALSE(Aftermath().getIsTriggered()) << "the meter's bar is not filled";
    EXPECT_FALSE(Aftermath().getIsDuckingNeeded());

    // One escape first, so that the recorded multiplier is 4 and cannot be mistaken for the
    // starting value of 5.
    Aftermath().VechicleEscaped();
    HUDOverlay::mClassicMeter.mbBarFilled = true;
    Frame();
    EXPECT_TRUE(Aftermath().getIsTriggered());
    EXPECT_TRUE(Aftermath().getIsDuckingNeeded());
    EXPECT_EQ(Results::miAftermathMultiplier, 4);
    EXPECT_EQ(SimSpeedManager::GetSimulationSpeed(), 0.0f);
    EXPECT_EQ(WorldScreen::mHUDOverlay.getCurrentHUDSet(), vystl::wstring(u"hud_message"));
    EXPECT_TRUE(MusicManager::mDynamicMusicPlayer.getIsPlaying());
    EXPECT_EQ(MusicManager::mDynamicMusicPlayer.getIntro(), &Songs::maAftermath[0]);
    EXPECT_EQ(MusicManager::mDynamicMusicPlayer.getLoop(), &Songs::maAftermath[1]);
    ASSERT_EQ(VoiceOverQueue::getRequested().size(), 1u);
    EXPECT_EQ(VoiceOverQueue::getRequested()[0].mRange.getFirst(), 405) << "the title of multiplier 4";
    EXPECT_FALSE(Aftermath().getShowable()) << "hidden during the message";

    // An escape after the trigger lowers the multiplier but not the recorded one.
    Aftermath().VechicleEscaped();
    Aftermath().VechicleEscaped();
    UntilAftermathTime(3.0f);
    EXPECT_TRUE(Aftermath().IsInAftermath());
    EXPECT_TRUE(Aftermath().getShowable());
    EXPECT_TRUE(Aftermath().getIsShown());
    EXPECT_EQ(SimSpeedManager::GetSimulationSpeed(), 1.0f);
    EXPECT_EQ(Results::miAftermathMultiplier, 4);
    // Character 0 is the x of the format, so the digit is character 1. Three escapes in all make
    // it 3, while the result above keeps the 4 taken at the trigger.
    EXPECT_EQ(Aftermath().getMultiplierCharacter(1).getText(), vystl::wstring(u"3"));
    UntilAftermathTime(3.15f);
    ASSERT_EQ(VoiceOverQueue::getRequested().size(), 2u);
    // The request list keeps the title line at index 0, so the line that follows the message is at
    // index 1.
    EXPECT_EQ(VoiceOverQueue::getRequested()[1].mRange.getFirst(), 361);
    EXPECT_EQ(VoiceOverQueue::getRequested()[1].mRange.getLast(), 361) << "five stars or fewer";
}

TEST_F(AftermathTest, AnUninterruptedCountdownTicksAtOneTwoAndThreeSecondsAndEndsAtFour)
{
    // Triggers directly, without going through the meter, so only the timing after the trigger is
    // under test.
    Aftermath().TriggerAftermath();
    // However quiet the junction, nothing counts down within 4.5 s of the trigger.
    UntilAftermathTime(4.5f - KF_STEP);
    EXPECT_FALSE(Aftermath().getIsCountingDown());
    EXPECT_FALSE(Aftermath().getNeedle().getVisible());
    // The wait above stops at exactly 4.5 s, which is not yet past the limit; this frame makes it
    // 4.53125 s and the countdown starts.
    Frame();
    ASSERT_TRUE(Aftermath().getIsCountingDown());
    EXPECT_GT(Aftermath().getAftermathTime(), 4.5f);

    std::vector<float> ticks;
    std::vector<vystl::wstring> digits;
    float over = -1.0f;
    // The cap of 192 frames, 6 s, makes a countdown that never ends fail the checks below instead
    // of hanging the test.
    for (int frame = 0; frame < 6 * 32 && over < 0.0f; ++frame) {
        if (Frame()) {
            ticks.push_back(Aftermath().getCountdownTime());
            digits.push_back(Digit());
        }
        if (Aftermath().IsOver())
            over = Aftermath().getCountdownTime();
    }
    // Each key is seen in the frame after the clock crossed it.
    ASSERT_EQ(ticks.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // A tick must fall within two steps after its whole second: the first one above 1.0 and no
        // later than 1.0625.
        EXPECT_GT(ticks[i], static_cast<float>(i + 1));
        EXPECT_LE(ticks[i], static_cast<float>(i + 1) + 2.0f * KF_STEP);
    }
    // The digit shows the seconds left of four, so the tick at 1 s goes with 3 and the tick at 3 s
    // with 1.
    EXPECT_EQ(digits, (std::vector<vystl::wstring>{u"3", u"2", u"1"}));
    EXPECT_GT(over, 4.0f);
    EXPECT_LE(over, 4.0f + 2.0f * KF_STEP);
    EXPECT_EQ(Digit(), vystl::wstring(u"0"));
    ASSERT_NE(Aftermath().getEndSound(), nullptr);
    EXPECT_EQ(Aftermath().getEndSound()->getAudio(), 119);
    EXPECT_FALSE(Aftermath().getIsDuckingNeeded());
    EXPECT_EQ(Aftermath().getCurrentSegment(), Aftermath::KI_NUM_SEGMENTS - 1);
    EXPECT_NE(Aftermath().getCountdownRandomAudio().getInstance(), nullptr);
    // The music is stopped one frame after the countdown is over, hence the extra frame before the
    // check.
    Frame();
    EXPECT_FALSE(MusicManager::mDynamicMusicPlayer.getIsPlaying()) << "the music stops once it is over";
}

TEST_F(AftermathTest, ActivityStopsTheCountdownAndResetsTheClockWhichStartsAgainWithoutItsSecondLine)
{
    Aftermath().TriggerAftermath();
    UntilAftermathTime(4.5f);
    ASSERT_TRUE(Aftermath().getIsCountingDown());
    Frames(3 * 32 + 2); // just over 3 s of countdown
    // 98 frames are 3.0625 s, so the third tick has passed and one second is left.
    EXPECT_EQ(Digit(), vystl::wstring(u"1"));
    EXPECT_TRUE(Aftermath().getCountdownRandomAudio().getInstance() != nullptr ||
                Aftermath().getCountdownTime() > 2.0f);

    // A pending drive-in counts as activity. One frame of it is enough to stop the countdown and
    // put the digit, segments and needle back to their starting state.
    WorldScreen::mbDriveInAgainPending = true;
    Frame();
    EXPECT_FALSE(Aftermath().getIsCountingDown());
    EXPECT_EQ(Digit(), vystl::wstring(u"4"));
    EXPECT_EQ(Aftermath().getCurrentSegment(), 0);
    EXPECT_FLOAT_EQ(Aftermath().getNeedle().getRotation(), 0.0f);
    for (const CGt2dObjectImage& segment : Aftermath().getClockSegments())
        EXPECT_EQ(segment.getColour().A, 255);
    // The needle and the digit are hidden one frame after the clock itself is reset.
    Frame();
    EXPECT_FALSE(Aftermath().getNeedle().getVisible());
    EXPECT_FALSE(Aftermath().getCountdownDigit().getVisible());
    Frames(64);
    EXPECT_FALSE(Aftermath().IsOver());

    WorldScreen::mbDriveInAgainPending = false;
    // The loaded lines play until the platform ends them, so the line from the first countdown has
    // to be ended by hand.
    AudioTest::AudioTestScope::EndEverySound();
    // The 4.5 s wait is not repeated: with the activity gone, the countdown is running again
    // within two frames.
    Frames(2);
    ASSERT_TRUE(Aftermath().getIsCountingDown());
    // Remembers the instance present at the restart, which may be null. The loop then accepts only
    // null or this same instance, so a line started later would fail.
    const MixerInstance* line = Aftermath().getCountdownRandomAudio().getInstance();
    int frames = 0;
    // When IsOver ends the loop the increment is skipped, so frames holds exactly the number of
    // frames run.
    while (!Aftermath().IsOver() && frames++ < 6 * 32) {
        Frame();
        EXPECT_TRUE(Aftermath().getCountdownRandomAudio().getInstance() == nullptr ||
                    Aftermath().getCountdownRandomAudio().getInstance() == line)
            << "the countdown's line plays once";
    }
    EXPECT_TRUE(Aftermath().IsOver());
    // A clock that carried on from the 3 s it had reached would be done after about 32 frames; 128
    // shows that it started from zero.
    EXPECT_NEAR(frames, 4 * 32, 2) << "a full 4 s again";
}

TEST_F(AftermathTest, AtHalfSimulationSpeedTheCountdownTakesEightSecondsOfRealTime)
{
    Aftermath().TriggerAftermath();
    UntilAftermathTime(4.5f);
    ASSERT_TRUE(Aftermath().getIsCountingDown());
    // Halved only once the countdown runs, so the wait before it is unaffected. The countdown now
    // gains 1/64 s a frame, and 4 s take 256 frames.
    View::mfSimTimestep = KF_STEP * 0.5f;
    int frames = 0;
    bool lineAtTwoSeconds = false;
    while (!Aftermath().IsOver() && frames++ < 10 * 32) {
        Frame();
        // Frame 66 is 2.0625 s of real time but only about 1.03 s on the slowed countdown, so a
        // line present here must be timed by real time.
        if (frames == 2 * 32 + 2)
            lineAtTwoSeconds = Aftermath().getCountdownRandomAudio().getInstance() != nullptr;
    }
    EXPECT_TRUE(Aftermath().IsOver());
    EXPECT_NEAR(frames, 8 * 32, 3);
    EXPECT_TRUE(lineAtTwoSeconds) << "the line comes 2 s of real time into the countdown";
}

TEST_F(AftermathTest, TheLettersPulseRedWithFiresAndTurnGreyWhileTheCountdownRuns)
{
    // Nine letters for AFTERMATH, and two multiplier characters for the x and its digit.
    ASSERT_EQ(Aftermath().getNumLetters(), 9);
    ASSERT_EQ(Aftermath().getNumMultiplierCharacters(), 2);
    EXPECT_EQ(Aftermath().getMultiplierCharacter(0).getText(), vystl::wstring(u"x"));
    // The test font is 10 pixels a character at height 16: 43.75 at height 70.
    EXPECT_FLOAT_EQ(Aftermath().getLetter(0).getPosition().X, 205.0f);
    EXPECT_FLOAT_EQ(Aftermath().getLetter(1).getPosition().X - Aftermath().getLetter(0).getPosition().X,
                    43.75f);
    EXPECT_FLOAT_EQ(Aftermath().getLetterFire(2).mFirePosition.Y, 125.0f);

    Aftermath().TriggerAftermath();
    Frames(4);
    for (int i = 0; i < Aftermath().getNumLetters(); ++i) {
        EXPECT_TRUE(Aftermath().getLetterFire(i).mbActive);
        const Color colour = Aftermath().getLetter(i).getColour();
        // Between (100, 10, 10) and (240, 24, 24).
        EXPECT_GE(colour.R, 100);
        EXPECT_LE(colour.R, 240);
        // Green is a tenth of red at both ends of the pulse. Whole-number channels lose the
        // fraction, so ten times green may be off by up to 10: red 155 with green 15 gives 150.
        EXPECT_NEAR(colour.R, colour.G * 10, 10);
        EXPECT_EQ(colour.G, colour.B);
    }
    EXPECT_TRUE(Aftermath().getMultiplierCharacter(0).getVisible());
    UntilAftermathTime(4.5f);
    Frame();
    // An exact colour can be tested here because the letters no longer pulse once the countdown
    // runs.
    EXPECT_EQ(Aftermath().getLetter(0).getColour(), Color(59, 72, 76));
    EXPECT_FALSE(Aftermath().getMultiplierCharacter(0).getVisible());
    EXPECT_GE(Aftermath().getLetterFire(0).mfFadeOut, 0.0f);
    EXPECT_TRUE(Aftermath().getNeedle().getVisible());
}

TEST_F(AftermathTest, WhilePausedNothingAdvancesAndAResetReturnsToIdle)
{
    Aftermath().TriggerAftermath();
    Frames(10);
    const float time = Aftermath().getAftermathTime();
    Aftermath().Pause();
    Frames(50);
    EXPECT_FLOAT_EQ(Aftermath().getAftermathTime(), time);
    Aftermath().Resume();
    Frame();
    // Exactly one step more than before the pause: the 50 paused frames are not made up
    // afterwards.
    EXPECT_FLOAT_EQ(Aftermath().getAftermathTime(), time + KF_STEP);

    Aftermath().Reset();
    EXPECT_FALSE(Aftermath().getIsTriggered());
    EXPECT_FALSE(Aftermath().IsInAftermath());
    EXPECT_FALSE(Aftermath().getIsDuckingNeeded());
    EXPECT_EQ(Digit(), vystl::wstring(u"4"));
    // TriggerAftermath left the meter's bar unfilled, so after the reset nothing can set the
    // aftermath off again.
    Frames(5);
    EXPECT_FALSE(Aftermath().getIsTriggered()) << "nothing filled the meter";
}

// ---- the message ----

class AftermathMessageTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        mCells.Add(u"HUDMessage/HUDMessage_Backing", 256, 64);
        mCells.Add(u"HUDMessage/HUDMessage_aftermath_backing", 256, 64);
        mCells.Add(u"HUDMessage/TouristTrap_Hole", 128, 128);
        SetString(StringId::FORMAT_X, u"x{0}");
        // The message takes its multiplier from the overlay's shared Aftermath, so that is put
        // back to no escapes before and after each test.
        HUDOverlay::mAftermath.Reset();
        mMessage.LoadContent();
    }
    void TearDown() override
    {
        mMessage.Reset();
        mMessage.UnloadContent();
        HUDOverlay::mAftermath.Reset();
        HUDFixture::TearDown();
    }
    void Show()
    {
        HUDMessageData request(
            HUDMessageData::E_AFTERMATH, 3, ImageDictionary::E_IMAGE_TOURISTTRAP_HOLE,
            ImageDictionary::E_IMAGE_HUDMESSAGE_AFTERMATH_BACKING, 1.0f,
            StringId::HUDMESSAGE_AFTERMATH_TOPLINE, StringId::HUDMESSAGE_AFTERMATH_MAINLINE,
            StringId::HUDMESSAGE_AFTERMATH_BOTTOMLINE, Vector2(), AudioDictionary::E_AUDIO_NONE);
        mMessage.ShowMessage(&request);
    }

    AudioTest::AudioTestScope mAudio{{}, 64, true};
    HUDTest::FakeCells mCells;
    CGt2dFrame mParent;
    // Declared after mParent because it is built with the parent's address; members are destroyed
    // in reverse order, so the message also goes before its parent.
    HUDMessageAftermath mMessage{&mParent};
};

TEST_F(AftermathMessageTest, TheMessageShowsTheMultiplierInPlainDigitsHidesItsIconAndFinishesAtThreeSeconds)
{
    // One escape makes the multiplier 4, so the text below cannot pass by showing the starting
    // value of 5.
    HUDOverlay::mAftermath.VechicleEscaped();
    Show();
    EXPECT_EQ(mMessage.getMultiplierText().getText(), vystl::wstring(u"4"));
    EXPECT_TRUE(mMessage.getMultiplierText().getVisible());
    EXPECT_TRUE(mMessage.getMultiplierCaption().getVisible());
    EXPECT_FALSE(mMessage.getIconImage().getVisible());
    // The layout is checked relative to the backing, so it holds wherever the message is placed.
    const Vector2 backing = mMessage.getBackingImage().getPosition();
    EXPECT_FLOAT_EQ(mMessage.getMultiplierText().getPosition().X, backing.X + 15.0f);
    EXPECT_FLOAT_EQ(mMessage.getMultiplierCaption().getPosition().Y, backing.Y - 12.0f);
    EXPECT_EQ(mMessage.getFire().mFireImage.getParentFrame(), &mMessage.getContent());
    const float topLineAlpha = mMessage.getTopLineText().getColour().A;

    // 95 steps of 1/32 s reach 2.96875 s, one frame short of the end; the single step further down
    // makes exactly 3 s. The frames go through mParent, so they reach the message only while it is
    // in the tree.
    for (int i = 0; i < 95; ++i)
        mParent.UpdateAnimation(KF_STEP);
    EXPECT_FALSE(mMessage.IsFinished());
    EXPECT_TRUE(mMessage.getFire().mbActive);
    EXPECT_EQ(mMessage.getTopLineText().getColour().A, topLineAlpha) << "the lines do not fade";
    mParent.UpdateAnimation(KF_STEP);
    EXPECT_TRUE(mMessage.IsFinished());
    EXPECT_FALSE(mMessage.IsInTree());
}

TEST_F(AftermathMessageTest, TheQueueMakesAnAftermathMessageForItsType)
{
    HUDOverlay::mHUDMessageManager.Construct(&mParent);
    // Show's request lives on the stack and is gone when Show returns. This one is on the heap,
    // because the manager only turns it into a message in the later Update.
    WorldScreen::RequestHUDMessage(new HUDMessageData(
        HUDMessageData::E_AFTERMATH, 3, ImageDictionary::E_IMAGE_TOURISTTRAP_HOLE,
        ImageDictionary::E_IMAGE_HUDMESSAGE_AFTERMATH_BACKING, 1.0f, StringId::HUDMESSAGE_AFTERMATH_TOPLINE,
        StringId::HUDMESSAGE_AFTERMATH_MAINLINE, StringId::HUDMESSAGE_AFTERMATH_BOTTOMLINE, Vector2(),
        AudioDictionary::E_AUDIO_NONE));
    HUDOverlay::mHUDMessageManager.Update();
    // The cast gives null both for a message of another type and for no message at all, so one
    // check covers both.
    EXPECT_NE(dynamic_cast<HUDMessageAftermath*>(HUDOverlay::mHUDMessageManager.getCurrentMessage()),
              nullptr);
    // This class's own TearDown does not empty the message queue, so the test does it before
    // leaving.
    HUDOverlay::ClearHUDMessages();
}

} // namespace
