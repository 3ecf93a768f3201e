// The view answers every up-call of the base layer and binds them when the program starts; binding
// others gives each one and hands back the ones they replace, binding none leaves each answering as
// without a handler, and the pulse reset reaches the in-game screen the view is given.
#include <gtest/gtest.h>

#include <tuple>

#include "ZarvoLibPulse/GameRandom.h"
#include "ZarvoLibPulse/PulseUpCalls.h"
#include "ZarvoLibView/IPlayScreen.h"
#include "ZarvoLibView/View.h"

namespace {

using ZarvoLib::FrameClock;
using ZarvoLib::GameRandom;
using ZarvoLib::HostGraphics;
using ZarvoLib::HostScreen;
using ZarvoLib::PulseUpCalls;
using ZarvoLib::SyncPulse;
using ZarvoLib::View;

// Every handler of the list, each question of a clock, screen and graphics on its own, in
// declaration order.
auto Handlers(const PulseUpCalls& calls)
{
    const FrameClock::Clock& clock = calls.mFrameClock;
    const HostScreen::Screen& screen = calls.mScreen;
    const HostGraphics::Graphics& graphics = calls.mGraphics;
    return std::make_tuple(
        calls.mpPulseClock, clock.mSimTimestep, clock.mGameTimestep, clock.mSimTime, clock.mRealElapsedTime,
        clock.mGameTime, calls.mpRandom, screen.mConsoleWidth, screen.mConsoleHeight, screen.mScreenWidth,
        screen.mScreenHeight, screen.mIsLowPerformanceHardware, screen.mIsAniPhone, graphics.mppDevice,
        graphics.mppDot, graphics.mppTexturedEffect, graphics.mppTexturedColouredVertexDeclaration,
        graphics.mppNormalEffect, graphics.mppNormalVertexDeclaration, graphics.mppSpriteBatch,
        graphics.mpDrawSprite, graphics.mpDrawTexture, calls.mpSyncPulseReset);
}

bool AllGiven(const PulseUpCalls& calls)
{
    return std::apply([](auto... handler) { return ((handler != nullptr) && ...); }, Handlers(calls));
}

bool NoneGiven(const PulseUpCalls& calls)
{
    return std::apply([](auto... handler) { return ((handler == nullptr) && ...); }, Handlers(calls));
}

// An in-game screen that counts the pulse resets it is asked for.
class CountingPlayScreen final : public ZarvoLib::IPlayScreen {
public:
    mutable int miPulseResets = 0;

    void RequestPause() const override { }
    void ResetSyncPulse() const override { ++miPulseResets; }
    bool IsDuringGameplay() const override { return false; }
    bool IsDuringGameplayOrZudavOver() const override { return false; }
    std::uint64_t GetWorldStateHash() const override { return 0; }
};

TEST(ViewPulseUpCalls, TheViewAnswersEveryBaseUpCall)
{
    const PulseUpCalls calls = View::PulseAnswers();
    EXPECT_TRUE(AllGiven(calls));
    EXPECT_EQ(calls.mpRandom, &View::mRNG);
}

TEST(ViewPulseUpCalls, BoundFromTheStartAndRebindingHandsBackWhatItReplaces)
{
    const PulseUpCalls answers = View::PulseAnswers();
    CountingPlayScreen play;
    const ZarvoLib::IPlayScreen* replacedPlay = View::SetPlayScreen(&play);

    // What was bound before this test is the view's own: nothing else binds them.
    EXPECT_TRUE(Handlers(PulseUpCalls::Bind(PulseUpCalls{})) == Handlers(answers));

    // With none bound, each up-call answers as without a handler.
    EXPECT_NE(&GameRandom::Get(), &View::mRNG);
    EXPECT_EQ(HostScreen::getConsoleWidth(), 0);
    EXPECT_EQ(HostGraphics::getSpriteBatch(), nullptr);
    EXPECT_EQ(FrameClock::GetRealElapsedTime().getTicks(), 0);
    SyncPulse::Restart();
    EXPECT_EQ(play.miPulseResets, 0);

    EXPECT_TRUE(NoneGiven(PulseUpCalls::Bind(answers)));
    EXPECT_EQ(&GameRandom::Get(), &View::mRNG);
    EXPECT_EQ(HostScreen::getConsoleWidth(), View::getConsoleWidth());
    EXPECT_NE(HostScreen::getConsoleWidth(), 0);
    // The pulse reset goes through the view to the in-game screen it is given, and to none
    // without one.
    SyncPulse::Restart();
    EXPECT_EQ(play.miPulseResets, 1);
    View::SetPlayScreen(nullptr);
    SyncPulse::Restart();
    EXPECT_EQ(play.miPulseResets, 1);

    View::SetPlayScreen(replacedPlay);
}

} // namespace
