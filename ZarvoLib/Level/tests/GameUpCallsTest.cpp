// The game binds every up-call of the simulation and presentation layers to its own answers when
// the program starts; binding others gives each one and hands back the ones they replace, and
// binding none leaves each up-call answering as without a handler.
#include <gtest/gtest.h>

#include <tuple>

#include "GameUpCalls.h"
#include "ZarvoLibHUD/HUDUpCalls.h"
#include "ZarvoLibWorld/WorldUpCalls.h"

namespace {

using ZarvoLib::GameUpCalls;
using ZarvoLib::HUDUpCalls;
using ZarvoLib::PlayedStages;
using ZarvoLib::WorldUpCalls;

// The questions of a PlayedStages source, in declaration order.
auto Questions(const PlayedStages::Source& source)
{
    return std::make_tuple(source.mpCurrentStage, source.mpCurrentStageIndex, source.mpNextStageIndex,
                           source.mpIsLastStage, source.mpHasLevel, source.mpLevelStageCount,
                           source.mpLevelStage);
}

// Every handler of a and b, side by side.
void ExpectSame(const WorldUpCalls& a, const WorldUpCalls& b)
{
    EXPECT_EQ(a.mpPlayEvents, b.mpPlayEvents);
    EXPECT_EQ(a.mpHUDRequests, b.mpHUDRequests);
    EXPECT_TRUE(Questions(a.mPlayedStages) == Questions(b.mPlayedStages));
    EXPECT_EQ(a.mpPauseButtonQuery, b.mpPauseButtonQuery);
    EXPECT_EQ(a.mpPlayerColourQuery, b.mpPlayerColourQuery);
    EXPECT_EQ(a.mpPlayerSession, b.mpPlayerSession);
    EXPECT_EQ(a.mpStarAwardEvents, b.mpStarAwardEvents);
}

void ExpectSame(const HUDUpCalls& a, const HUDUpCalls& b)
{
    EXPECT_EQ(a.mpPlayerProgress, b.mpPlayerProgress);
    EXPECT_EQ(a.mpMainScreenFlow, b.mpMainScreenFlow);
    EXPECT_EQ(a.mPopUps.mGetPopUpActive, b.mPopUps.mGetPopUpActive);
    EXPECT_EQ(a.mPopUps.mSpawnPopUp, b.mPopUps.mSpawnPopUp);
}

TEST(GameUpCalls, TheGameAnswersEveryUpCallItBinds)
{
    const WorldUpCalls world = GameUpCalls::World();
    EXPECT_NE(world.mpPlayEvents, nullptr);
    EXPECT_NE(world.mpHUDRequests, nullptr);
    std::apply([](auto... question) { EXPECT_TRUE(((question != nullptr) && ...)); },
               Questions(world.mPlayedStages));
    EXPECT_NE(world.mpPauseButtonQuery, nullptr);
    EXPECT_NE(world.mpPlayerColourQuery, nullptr);
    EXPECT_NE(world.mpPlayerSession, nullptr);
    EXPECT_NE(world.mpStarAwardEvents, nullptr);

    const HUDUpCalls hud = GameUpCalls::HUD();
    EXPECT_NE(hud.mpPlayerProgress, nullptr);
    EXPECT_NE(hud.mpMainScreenFlow, nullptr);
    EXPECT_NE(hud.mPopUps.mGetPopUpActive, nullptr);
    EXPECT_NE(hud.mPopUps.mSpawnPopUp, nullptr);
}

TEST(GameUpCalls, BoundFromTheStartAndRebindingHandsBackWhatItReplaces)
{
    const WorldUpCalls world = GameUpCalls::World();
    const HUDUpCalls hud = GameUpCalls::HUD();
    // What was bound before this test is the game's own: nothing else binds them.
    ExpectSame(WorldUpCalls::Bind(WorldUpCalls{}), world);
    ExpectSame(HUDUpCalls::Bind(HUDUpCalls{}), hud);

    // With none bound, each up-call answers as without a handler.
    EXPECT_NE(&ZarvoLib::PlayEvents::Get(), world.mpPlayEvents);
    EXPECT_NE(&ZarvoLib::HUDRequests::Get(), world.mpHUDRequests);
    EXPECT_EQ(PlayedStages::getCurrentStageIndex(), -1);
    EXPECT_FALSE(PlayedStages::HasLevel());
    EXPECT_EQ(ZarvoLib::VehicleTypes::mpPlayerColourQuery, nullptr);
    EXPECT_NE(&ZarvoLib::PlayerSession::Get(), world.mpPlayerSession);
    EXPECT_NE(&ZarvoLib::StarAwardEvents::Get(), world.mpStarAwardEvents);
    EXPECT_NE(&ZarvoLib::PlayerProgressQuery::Get(), hud.mpPlayerProgress);
    EXPECT_FALSE(ZarvoLib::MainScreenFlow::IsGiven());

    GameUpCalls::Bind();
    EXPECT_EQ(&ZarvoLib::PlayEvents::Get(), world.mpPlayEvents);
    EXPECT_EQ(&ZarvoLib::HUDRequests::Get(), world.mpHUDRequests);
    EXPECT_EQ(&ZarvoLib::PlayerSession::Get(), world.mpPlayerSession);
    EXPECT_EQ(&ZarvoLib::StarAwardEvents::Get(), world.mpStarAwardEvents);
    EXPECT_EQ(&ZarvoLib::PlayerProgressQuery::Get(), hud.mpPlayerProgress);
    EXPECT_EQ(&ZarvoLib::MainScreenFlow::Get(), hud.mpMainScreenFlow);
    ExpectSame(WorldUpCalls::Bind(world), world);
    ExpectSame(HUDUpCalls::Bind(hud), hud);
}

} // namespace
