// The game binds every up-call of the simulation layer to its own answers when the program
// starts; binding others gives each one and hands back the ones they replace, and binding none
// leaves each up-call answering as without a handler.
#include <gtest/gtest.h>

#include <tuple>

#include "GameUpCalls.h"
#include "ZarvoLibWorld/WorldUpCalls.h"

namespace {

using ZarvoLib::GameUpCalls;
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

TEST(GameUpCalls, TheGameAnswersEveryUpCallOfTheSimulationLayer)
{
    const WorldUpCalls game = GameUpCalls::World();
    EXPECT_NE(game.mpPlayEvents, nullptr);
    EXPECT_NE(game.mpHUDRequests, nullptr);
    const auto questions = Questions(game.mPlayedStages);
    std::apply([](auto... question) { EXPECT_TRUE(((question != nullptr) && ...)); }, questions);
    EXPECT_NE(game.mpPauseButtonQuery, nullptr);
    EXPECT_NE(game.mpPlayerColourQuery, nullptr);
    EXPECT_NE(game.mpPlayerSession, nullptr);
    EXPECT_NE(game.mpStarAwardEvents, nullptr);
}

TEST(GameUpCalls, BoundFromTheStartAndRebindingHandsBackWhatItReplaces)
{
    const WorldUpCalls game = GameUpCalls::World();
    // What was bound before this test is the game's own: nothing else binds them.
    const WorldUpCalls atStart = WorldUpCalls::Bind(WorldUpCalls{});
    ExpectSame(atStart, game);

    // With none bound, each up-call answers as without a handler.
    EXPECT_NE(&ZarvoLib::PlayEvents::Get(), game.mpPlayEvents);
    EXPECT_NE(&ZarvoLib::HUDRequests::Get(), game.mpHUDRequests);
    EXPECT_EQ(PlayedStages::getCurrentStageIndex(), -1);
    EXPECT_FALSE(PlayedStages::HasLevel());
    EXPECT_EQ(ZarvoLib::VehicleTypes::mpPlayerColourQuery, nullptr);
    EXPECT_NE(&ZarvoLib::PlayerSession::Get(), game.mpPlayerSession);
    EXPECT_NE(&ZarvoLib::StarAwardEvents::Get(), game.mpStarAwardEvents);

    const WorldUpCalls none = GameUpCalls::Bind();
    ExpectSame(none, WorldUpCalls{});
    EXPECT_EQ(&ZarvoLib::PlayEvents::Get(), game.mpPlayEvents);
    EXPECT_EQ(&ZarvoLib::HUDRequests::Get(), game.mpHUDRequests);
    EXPECT_EQ(&ZarvoLib::PlayerSession::Get(), game.mpPlayerSession);
    EXPECT_EQ(&ZarvoLib::StarAwardEvents::Get(), game.mpStarAwardEvents);
    ExpectSame(WorldUpCalls::Bind(game), game);
}

} // namespace
