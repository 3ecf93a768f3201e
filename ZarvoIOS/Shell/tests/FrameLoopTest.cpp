/*
 * Drives the iOS shell's app delegate and view controller through launch, timed frames, touches,
 * pauses, audio interruptions and quit, and checks what reaches the game object. Launch() puts
 * gpMaingame in place; Frame() then runs one frame and returns how many game updates it held.
 * Several tests set the time by hand, advancing the overridden time base between display-link
 * Ticks, two of which make a frame at the default interval. Updates record their tap counts in the
 * last entry of mUpdateTaps, so a test that pumps Ticks itself first appends an entry.
 */
#include "ShellFixture.h"

#include "CSResources/CsResources.h"
#include "XnaSystem/FileStream.h"

namespace ShellTest {
namespace {

class FrameLoopTest : public ShellFixture { };

TEST_F(FrameLoopTest, LaunchPreparesTheGameAndStartsTheDisplayLink)
{
    Launch();
    EXPECT_EQ(Controller()->getGameState(), ZarvoIOSViewController::E_GAME_STATE_RUNNING);
    EXPECT_TRUE(Controller()->isAnimating());
    // Two display refreshes make one frame, which is why the tests below pump Ticks in pairs.
    EXPECT_EQ(Controller()->getAnimationFrameInterval(), 2);
    ASSERT_NE(gpMaingame, nullptr);
    EXPECT_EQ(gpMaingame->getWidth(), 960);
    EXPECT_EQ(gpMaingame->getHeight(), 640);
    EXPECT_EQ(Host::GetCounters().miMain, 1);
    EXPECT_EQ(System::IO::FileStream::mBuildFilePathDelegate,
              static_cast<System::IO::BuildFilePathDelegate>(&CsResource::CsResources::BuildFilePath));
    EXPECT_EQ(std::string(CsResource::CsResources::macDataRootPath),
              (mHome / "zarvo.app" / "IOS").string() + "/");
    // The shell's preferences (all false) override the game object's defaults.
    EXPECT_FALSE(gpMaingame->GetShowFPSPreference());
    EXPECT_FALSE(gpMaingame->GetDrawShadowsPreference());
    EXPECT_EQ(Platform::AudioSession::GetCategory(), Platform::AudioSession::ECategory::Ambient);
    EXPECT_EQ(Platform::Push::GetRegisteredTypes(), 7u);
    const std::vector<std::string>& calls = ZelkGetCallLog();
    // Stops here when the log is too short for the indexed reads that follow.
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[0], "RegisterHandler");
    EXPECT_EQ(calls[1], "StartPelmar");
    EXPECT_EQ(calls.back(), "ResumeZelk");
}

TEST_F(FrameLoopTest, UpdateCountsFollowTheFrameRateManager)
{
    Launch();
    EXPECT_EQ(Frame(), 1) << "first frame";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Frame(), 1) << "frame on time";
    // A stall of one second inside a frame: three updates next frame, then one again.
    mUpdateTaps.emplace_back();
    Platform::DisplayLinkPump::Tick();
    // One second is about 30 periods of 33333 microseconds, yet the next frame holds three updates
    // and the one after it a single one: catching up is capped, and the rest of the stall is
    // dropped.
    Platform::TimeBase::AdvanceOverride(1000000);
    Platform::DisplayLinkPump::Tick();
    EXPECT_EQ(Frame(), 3);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(Frame(), 1);
    // A frame long by two periods: three updates (one plus two caught up), then one.
    mUpdateTaps.emplace_back();
    Platform::DisplayLinkPump::Tick();
    // The extra 66666 microseconds are exactly two periods, so this delay is made up in full and
    // comes to the same three updates as the capped stall.
    Platform::TimeBase::AdvanceOverride(2 * 33333);
    Platform::DisplayLinkPump::Tick();
    EXPECT_EQ(Frame(), 3);
    EXPECT_EQ(Frame(), 1);
    // Game time grows by a fixed 333333 per update, whatever the time base did, so the dropped
    // part of the stall does not show in it.
    EXPECT_EQ(Host::GetTotalGameTicks(), Host::GetCounters().miUpdate * 333333LL);
}

TEST_F(FrameLoopTest, TapsReachOnlyTheFirstUpdateOfAFrame)
{
    Launch();
    Frame();
    mUpdateTaps.emplace_back();
    Platform::DisplayLinkPump::Tick();
    Platform::TimeBase::AdvanceOverride(1000000);
    Platform::DisplayLinkPump::Tick();
    // Both touch events arrive before a frame that holds three updates. The first update takes the
    // tap, and the two catch-up updates must not count it again.
    Controller()->touchesBegan(100, 100);
    Controller()->touchesEnded(101, 100);
    ASSERT_EQ(Frame(), 3);
    EXPECT_EQ(LastFrameTaps(), (std::vector<int>{1, 0, 0}));
    Frame();
    EXPECT_EQ(LastFrameTaps(), (std::vector<int>{0}));
    // The game saw the tap where it was made, in pixels (scale 2).
    EXPECT_EQ(ZarvoLib::InputManager::mTouchInputState.GetTouchesEndedPoint().X, 202.0f);
}

TEST_F(FrameLoopTest, TouchesBecomeTapsOnlyWithinTheRadius)
{
    // Moves and end are in points, for a touch begun at (100, 100). Ending at (117, 117) is about
    // 24.04 points away (17 each way) and is a tap; ending at (126, 100) is 26 away and is not. A
    // finger that strays 30 points loses the tap even when it comes back.
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> moves;
        std::pair<float, float> end;
        bool cancel;
        int taps;
    } const cases[] = {
        {"still", {}, {100, 100}, false, 1},
        {"within 25 points", {{110, 110}}, {117, 117}, false, 1},
        {"ends outside", {}, {126, 100}, false, 0},
        {"strays and returns", {{130, 100}}, {100, 100}, false, 0},
        {"cancelled", {}, {100, 100}, true, 0},
    };
    Launch();
    Frame();
    for (const Case& c : cases) {
        Controller()->touchesBegan(100, 100);
        for (const auto& move : c.moves)
            Controller()->touchesMoved(move.first, move.second);
        const ZarvoLib::TouchInputState& touches = ZarvoLib::InputManager::mTouchInputState;
        // Puts a recognisably different point in place, so the ended-point check below passes only
        // if touchesEnded wrote a new one.
        ZarvoLib::InputManager::mTouchInputState.AddTouchesEndedPoint({-5, -5});
        if (c.cancel)
            Controller()->touchesCancelled(c.end.first, c.end.second);
        else
            Controller()->touchesEnded(c.end.first, c.end.second);
        Frame();
        EXPECT_EQ(LastFrameTaps(), (std::vector<int>{c.taps})) << c.name;
        // The touch-down still counts for the frame just run, although the finger has already
        // lifted.
        EXPECT_EQ(touches.GetNumTouchDownPoints(), 1) << c.name;
        EXPECT_FALSE(touches.IsHolding()) << c.name << ": the hold point ends at (-1, -1)";
        if (!c.cancel) {
            EXPECT_EQ(touches.GetTouchesEndedPoint().X, c.end.first * 2) << c.name;
        }
    }
}

TEST_F(FrameLoopTest, HoldPointFollowsTheFinger)
{
    Launch();
    Frame();
    Controller()->touchesBegan(50, 60);
    Frame();
    EXPECT_TRUE(ZarvoLib::InputManager::mTouchInputState.IsHolding());
    Controller()->touchesMoved(70, 80);
    Frame();
    // 80 points times the scale of 2. The touch-down count is back to 0 because this frame saw
    // only a move.
    EXPECT_EQ(ZarvoLib::InputManager::mTouchInputState.GetHoldPoint().Y, 160.0f);
    EXPECT_EQ(ZarvoLib::InputManager::mTouchInputState.GetNumTouchDownPoints(), 0);
}

TEST_F(FrameLoopTest, ResignStopsTheLoopAndPausesTheGame)
{
    Launch();
    Frame();
    mpDelegate->applicationWillResignActive();
    EXPECT_FALSE(Controller()->isAnimating());
    EXPECT_EQ(Host::GetCounters().miPauseRequests, 1);
    EXPECT_FALSE(gpMaingame->GetSoundManager()->getDacRunning());
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Frame(), 0);
    mpDelegate->applicationDidBecomeActive();
    EXPECT_TRUE(gpMaingame->GetSoundManager()->getDacRunning());
    // Only a lower bound is asserted, so the test does not depend on how many updates the frame
    // after a pause holds.
    EXPECT_GE(Frame(), 1);
    // Background and foreground only reach the mobile SDK.
    mpDelegate->applicationDidEnterBackground();
    mpDelegate->applicationWillEnterForeground();
    EXPECT_TRUE(Controller()->isAnimating());
    EXPECT_EQ(ZelkGetCallLog().back(), "BringZelkIntoForeground");
}

TEST_F(FrameLoopTest, AudioInterruptionStopsAndRestartsTheOutput)
{
    Launch();
    Platform::AudioSession::BeginInterruption();
    EXPECT_FALSE(Platform::AudioSession::IsActive());
    EXPECT_FALSE(gpMaingame->GetSoundManager()->getDacRunning());
    Platform::AudioSession::EndInterruption();
    EXPECT_TRUE(Platform::AudioSession::IsActive());
    EXPECT_TRUE(gpMaingame->GetSoundManager()->getDacRunning());
}

TEST_F(FrameLoopTest, QuitReleasesThePlatformObjectsThenTheLoopDoesNothing)
{
    Launch();
    Frame();
    // Quitting takes two frames. The first sees the request, runs no update and changes the state;
    // the second releases and clears gpMaingame, which must not be dereferenced from then on.
    gpMaingame->GetHardware()->setQuitRequested(true);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Controller()->getGameState(), ZarvoIOSViewController::E_GAME_STATE_QUITTING);
    // The release ran in the frame after the quit was seen.
    Frame();
    EXPECT_EQ(gpMaingame, nullptr);
    const int renders = Host::GetCounters().miRender;
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Host::GetCounters().miRender, renders);
    Controller()->touchesBegan(1, 1); // no game object: ignored
}

TEST_F(FrameLoopTest, PrepareThatNeverFinishesFailsWithAFatalError)
{
    // Made by hand instead of through Launch(), because the attempt limit and the observer must be
    // in place before didFinishLaunchingWithOptions starts preparing.
    mpDelegate = std::make_unique<ZarvoShell::ZarvoIOSAppDelegate>();
    Controller()->setMaxAttempts(50);
    int attempts = 0;
    // An observer that returns false makes the step count as unfinished, so preparing is tried
    // again until the limit of 50 is reached.
    Controller()->SetGameStepObserver([&](const char* step) {
        if (std::string(step) != "sound.Prepare")
            return true;
        ++attempts;
        return false;
    });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(mpDelegate->didFinishLaunchingWithOptions({}));
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(attempts, 50);
    EXPECT_TRUE(Controller()->getFatal());
    EXPECT_NE(message.find("did not finish preparing"), std::string::npos) << message;
    EXPECT_EQ(Controller()->getGameState(), ZarvoIOSViewController::E_GAME_STATE_PREPARING);
}

TEST_F(FrameLoopTest, ReleaseThatNeverFinishesFailsWithAFatalError)
{
    Launch();
    Frame();
    Controller()->setMaxAttempts(20);
    int attempts = 0;
    gpMaingame->SetStepObserver([&](const char* step) {
        attempts += std::string(step) == "input.Release";
        return std::string(step) != "input.Release";
    });
    gpMaingame->GetHardware()->setQuitRequested(true);
    Frame();
    // The frame before only noted the quit. The 20 attempts belong to the next one, so the capture
    // wraps that frame alone.
    testing::internal::CaptureStderr();
    Frame();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(attempts, 20);
    EXPECT_TRUE(Controller()->getFatal());
    EXPECT_NE(message.find("did not finish releasing"), std::string::npos) << message;
    // The observer refers to the local attempts, which ends with this body, while the unreleased
    // game object lives on.
    gpMaingame->SetStepObserver(nullptr);
}

TEST_F(FrameLoopTest, PrepareThatAnswersFalseTwiceIsRetried)
{
    mpDelegate = std::make_unique<ZarvoShell::ZarvoIOSAppDelegate>();
    int refusals = 2;
    int hardware = 0;
    Controller()->SetGameStepObserver([&](const char* step) {
        const std::string name = step;
        hardware += name == "hardware.Prepare";
        // The short circuit leaves refusals alone for other steps. For fonts.Prepare it goes 2, 1,
        // 0: two refusals, then the third call passes. Each retry begins again at
        // hardware.Prepare, which gives the count of 3 below, while the game's main runs once.
        return name != "fonts.Prepare" || refusals-- <= 0;
    });
    EXPECT_TRUE(mpDelegate->didFinishLaunchingWithOptions({}));
    EXPECT_EQ(hardware, 3);
    EXPECT_EQ(Host::GetCounters().miMain, 1);
}

TEST_F(FrameLoopTest, AnimationFrameIntervalBelowOneChangesNothing)
{
    Launch();
    Controller()->setAnimationFrameInterval(0);
    EXPECT_EQ(Controller()->getAnimationFrameInterval(), 2);
    // The link keeps running across a change of interval; no restart by the caller is needed.
    Controller()->setAnimationFrameInterval(4);
    EXPECT_TRUE(Controller()->isAnimating());
    // Four refreshes per frame now: two Ticks run no frame, four run one.
    mUpdateTaps.emplace_back();
    Platform::DisplayLinkPump::Tick();
    Platform::DisplayLinkPump::Tick();
    EXPECT_TRUE(mUpdateTaps.back().empty());
    Platform::DisplayLinkPump::Tick();
    Platform::DisplayLinkPump::Tick();
    EXPECT_EQ(mUpdateTaps.back().size(), 1u);
}

TEST_F(FrameLoopTest, StartAnimationWithALinkRunsOneFrameAtOnce)
{
    Launch();
    const int updates = Host::GetCounters().miUpdate;
    // The extra update comes from the call itself, as no Tick is pumped here.
    Controller()->startAnimation();
    EXPECT_EQ(Host::GetCounters().miUpdate, updates + 1);
}

} // namespace
} // namespace ShellTest
