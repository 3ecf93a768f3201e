// The game binds every up-call of the network area, the drawing, simulation and presentation
// layers, and the flow layer's given at start, to its own answers when the program starts; binding
// others gives each one and hands back the ones they replace, and binding none leaves each up-call
// answering as without a handler.
#include <gtest/gtest.h>

#include <tuple>

#include "GameUpCalls.h"
#include "ZarvoLibAudio/AudioUpCalls.h"
#include "ZarvoLibHUD/HUDUpCalls.h"
#include "ZarvoLibNetwork/NetworkProfileSyncManager.h"
#include "ZarvoLibNetwork/NetworkUpCalls.h"
#include "ZarvoLibNetwork/NetworkViewModelManager.h"
#include "ZarvoLibNetwork/SilentSignInManager.h"
#include "ZarvoLibRendering/RenderingUpCalls.h"
#include "ZarvoLibScreens/FlowUpCalls.h"
#include "ZarvoLibWorld/WorldUpCalls.h"

namespace {

using ZarvoLib::AudioUpCalls;
using ZarvoLib::FlowUpCalls;
using ZarvoLib::GameUpCalls;
using ZarvoLib::HUDUpCalls;
using ZarvoLib::NetworkUpCalls;
using ZarvoLib::PlayedStages;
using ZarvoLib::RenderedWorld;
using ZarvoLib::RenderingUpCalls;
using ZarvoLib::SceneryStages;
using ZarvoLib::WorldUpCalls;

// The questions of a PlayedStages source, in declaration order.
auto Questions(const PlayedStages::Source& source)
{
    // The tuple holds the handlers themselves, so comparing two tuples compares which handlers are
    // given, not what they answer. The list is kept by hand: a question added to the source but
    // left out here goes unnoticed by both AllGiven and ExpectSame.
    return std::make_tuple(source.mpCurrentStage, source.mpCurrentStageIndex, source.mpNextStageIndex,
                           source.mpIsLastStage, source.mpHasLevel, source.mpLevelStageCount,
                           source.mpLevelStage);
}

// The questions of a SceneryStages source and of a RenderedWorld source, in declaration order.
auto Questions(const SceneryStages::Source& source)
{
    return std::make_tuple(source.mpCurrentStage, source.mpLevelStage, source.mpCurrentStageIndex,
                           source.mpNextStageIndex, source.mpLevelStageCount);
}

// AllGiven calls Questions on a template type, and argument-dependent lookup does not search this
// unnamed namespace for the ZarvoLib sources. An overload for a further source therefore has to
// stand above AllGiven, or the template will not find it.
auto Questions(const RenderedWorld::Source& source)
{
    return std::make_tuple(source.mpPlayerVehicle, source.mpPlayerLandingSmoke, source.mpTrafficVehicle,
                           source.mpIsGroundWet, source.mpIsSnowing, source.mpIsQuaking,
                           source.mpIsFadingOutQuake, source.mpIsManholeActive, source.mpDrawFeaturesOnGround,
                           source.mpClearMonsterFootprints, source.mpMakeGroundBodies,
                           source.mpRemoveGroundBody);
}

// Whether every question of a source is given.
template <typename Source>
bool AllGiven(const Source& source)
{
    // The fold joins the null checks with &&, so a single missing question makes the whole source
    // count as not given: with four of the five SceneryStages questions set and mpLevelStage null,
    // the result is false.
    return std::apply([](auto... question) { return ((question != nullptr) && ...); }, Questions(source));
}

// Every handler of a and b, side by side.
void ExpectSame(const RenderingUpCalls& a, const RenderingUpCalls& b)
{
    // A source is compared as one tuple, so a failure tells which source differs but not which of
    // its questions.
    EXPECT_TRUE(Questions(a.mSceneryStages) == Questions(b.mSceneryStages));
    EXPECT_TRUE(Questions(a.mRenderedWorld) == Questions(b.mRenderedWorld));
    EXPECT_EQ(a.mpSkidRemoved, b.mpSkidRemoved);
}

// Handlers are compared by pointer: two different objects that answer alike still count as
// different. Two null handlers count as the same, so equality alone does not show that anything is
// bound.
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

// The pop-up handlers sit in a nested struct and are compared one by one, which names the
// differing one in a failure.
void ExpectSame(const HUDUpCalls& a, const HUDUpCalls& b)
{
    EXPECT_EQ(a.mpPlayerProgress, b.mpPlayerProgress);
    EXPECT_EQ(a.mpMainScreenFlow, b.mpMainScreenFlow);
    EXPECT_EQ(a.mPopUps.mGetPopUpActive, b.mPopUps.mGetPopUpActive);
    EXPECT_EQ(a.mPopUps.mSpawnPopUp, b.mPopUps.mSpawnPopUp);
}

void ExpectSame(const AudioUpCalls& a, const AudioUpCalls& b)
{
    EXPECT_EQ(a.mpSubtitles, b.mpSubtitles);
    EXPECT_EQ(a.mpListener, b.mpListener);
    EXPECT_EQ(a.mpLocation, b.mpLocation);
}

// These are EXPECT checks, so one differing handler does not hide the ones after it. A handler
// added to the set needs a line here to be covered.
void ExpectSame(const FlowUpCalls& a, const FlowUpCalls& b)
{
    EXPECT_EQ(a.mpViewFlow, b.mpViewFlow);
    EXPECT_EQ(a.mpPlayScreen, b.mpPlayScreen);
    EXPECT_EQ(a.mpTipsProfile, b.mpTipsProfile);
    EXPECT_EQ(a.mpStagePreparation, b.mpStagePreparation);
    EXPECT_EQ(a.mpWorldScreenRequests, b.mpWorldScreenRequests);
    EXPECT_EQ(a.mpVehicleSelectionReset, b.mpVehicleSelectionReset);
}

void ExpectSame(const NetworkUpCalls& a, const NetworkUpCalls& b)
{
    EXPECT_EQ(a.mpProfileSyncSource, b.mpProfileSyncSource);
    EXPECT_EQ(a.mpReportUploaded, b.mpReportUploaded);
    EXPECT_EQ(a.mpViewModelProfile, b.mpViewModelProfile);
    EXPECT_EQ(a.mpChallengeLevels, b.mpChallengeLevels);
    EXPECT_EQ(a.mpSignInGame, b.mpSignInGame);
}

// What the network area's up-calls hold now.
NetworkUpCalls NetworkBound()
{
    namespace N = ZarvoLib::Network;
    // The network handlers are read back through the getters of the classes that hold them, which
    // shows what is bound without binding anything. A new network up-call needs its getter added
    // here as well as a line in its ExpectSame.
    NetworkUpCalls bound;
    bound.mpProfileSyncSource = N::NetworkProfileSyncManager::GetSource();
    bound.mpReportUploaded = N::NetworkHTTPRequestManager::GetReportUploadedHandler();
    bound.mpViewModelProfile = N::NetworkViewModelManager::GetProfile();
    bound.mpChallengeLevels = N::Challenge::GetLevelLookup();
    bound.mpSignInGame = N::SilentSignInManager::GetGame();
    return bound;
}

// Looks only at the sets the game supplies and calls no Bind. The null checks matter to the next
// test, whose comparisons would also pass if a handler were null on both sides.
TEST(GameUpCalls, TheGameAnswersEveryUpCallItBinds)
{
    const NetworkUpCalls network = GameUpCalls::NetworkCalls();
    EXPECT_NE(network.mpProfileSyncSource, nullptr);
    EXPECT_NE(network.mpReportUploaded, nullptr);
    EXPECT_NE(network.mpViewModelProfile, nullptr);
    EXPECT_NE(network.mpChallengeLevels, nullptr);
    EXPECT_NE(network.mpSignInGame, nullptr);

    const AudioUpCalls audio = GameUpCalls::Audio();
    EXPECT_NE(audio.mpSubtitles, nullptr);
    EXPECT_NE(audio.mpListener, nullptr);
    EXPECT_NE(audio.mpLocation, nullptr);

    const RenderingUpCalls rendering = GameUpCalls::Rendering();
    EXPECT_TRUE(AllGiven(rendering.mSceneryStages));
    EXPECT_TRUE(AllGiven(rendering.mRenderedWorld));
    EXPECT_NE(rendering.mpSkidRemoved, nullptr);

    const WorldUpCalls world = GameUpCalls::World();
    EXPECT_NE(world.mpPlayEvents, nullptr);
    EXPECT_NE(world.mpHUDRequests, nullptr);
    EXPECT_TRUE(AllGiven(world.mPlayedStages));
    EXPECT_NE(world.mpPauseButtonQuery, nullptr);
    EXPECT_NE(world.mpPlayerColourQuery, nullptr);
    EXPECT_NE(world.mpPlayerSession, nullptr);
    EXPECT_NE(world.mpStarAwardEvents, nullptr);

    const HUDUpCalls hud = GameUpCalls::HUD();
    EXPECT_NE(hud.mpPlayerProgress, nullptr);
    EXPECT_NE(hud.mpMainScreenFlow, nullptr);
    EXPECT_NE(hud.mPopUps.mGetPopUpActive, nullptr);
    EXPECT_NE(hud.mPopUps.mSpawnPopUp, nullptr);

    const FlowUpCalls flow = GameUpCalls::Flow();
    EXPECT_NE(flow.mpViewFlow, nullptr);
    EXPECT_NE(flow.mpPlayScreen, nullptr);
    EXPECT_NE(flow.mpTipsProfile, nullptr);
    EXPECT_NE(flow.mpStagePreparation, nullptr);
    EXPECT_NE(flow.mpWorldScreenRequests, nullptr);
    EXPECT_NE(flow.mpVehicleSelectionReset, nullptr);
}

// The order is fixed: take the game's sets, bind empty ones, ask each up-call unbound, bind the
// game's again, then ask once more. The up-calls are shared by the whole process, so the test has
// to end with the game's own handlers bound.
TEST(GameUpCalls, BoundFromTheStartAndRebindingHandsBackWhatItReplaces)
{
    const NetworkUpCalls network = GameUpCalls::NetworkCalls();
    const AudioUpCalls audio = GameUpCalls::Audio();
    const RenderingUpCalls rendering = GameUpCalls::Rendering();
    const WorldUpCalls world = GameUpCalls::World();
    const HUDUpCalls hud = GameUpCalls::HUD();
    const FlowUpCalls flow = GameUpCalls::Flow();
    // What was bound before this test is the game's own: nothing else binds them.
    ExpectSame(NetworkBound(), network);
    // One call does two things: it binds an empty set, and the set it returns is checked against
    // the game's. From here until GameUpCalls::Bind below, the handlers are unbound. An ASSERT
    // failing in between would leave the test early and keep them unbound for later tests, so the
    // checks use EXPECT.
    ExpectSame(NetworkUpCalls::Bind(NetworkUpCalls{}), network);
    ExpectSame(AudioUpCalls::Bind(AudioUpCalls{}), audio);
    ExpectSame(RenderingUpCalls::Bind(RenderingUpCalls{}), rendering);
    ExpectSame(WorldUpCalls::Bind(WorldUpCalls{}), world);
    ExpectSame(HUDUpCalls::Bind(HUDUpCalls{}), hud);
    ExpectSame(FlowUpCalls::Bind(FlowUpCalls{}), flow);

    // With none bound, each up-call answers as without a handler.
    ExpectSame(NetworkBound(), NetworkUpCalls{});
    // The getter returns a reference even with nothing bound, so there is no null to test for. The
    // check is that the object it refers to is no longer the game's.
    EXPECT_NE(&ZarvoLib::VoiceOverQueue::GetSubtitles(), audio.mpSubtitles);
    ZarvoLib::SoundPositions::Vector3 listener;
    EXPECT_FALSE(ZarvoLib::SoundPositions::FindListener(listener));
    SceneryStages::Scenery scenery;
    EXPECT_FALSE(SceneryStages::getCurrentStage(scenery));
    // Without a source, the current index is -1, which cannot be mistaken for the first stage at
    // 0, and the stage count is 0.
    EXPECT_EQ(SceneryStages::getCurrentStageIndex(), -1);
    EXPECT_EQ(SceneryStages::getLevelStageCount(), 0);
    RenderedWorld::Vector3 position, velocity;
    EXPECT_FALSE(RenderedWorld::getPlayerVehicle(position, velocity));
    EXPECT_EQ(RenderedWorld::getPlayerLandingSmoke(), nullptr);
    // Setting a handler returns the one before it, which is how it is read here. Passing null
    // leaves the unbound state as it was.
    EXPECT_EQ(ZarvoLib::SetSkidRemovedHandler(nullptr), nullptr);
    EXPECT_NE(&ZarvoLib::PlayEvents::Get(), world.mpPlayEvents);
    EXPECT_NE(&ZarvoLib::HUDRequests::Get(), world.mpHUDRequests);
    // PlayedStages has a source of its own, bound with the world's set, so its unbound answers are
    // checked apart from those of SceneryStages.
    EXPECT_EQ(PlayedStages::getCurrentStageIndex(), -1);
    EXPECT_FALSE(PlayedStages::HasLevel());
    EXPECT_EQ(ZarvoLib::VehicleTypes::mpPlayerColourQuery, nullptr);
    EXPECT_NE(&ZarvoLib::PlayerSession::Get(), world.mpPlayerSession);
    EXPECT_NE(&ZarvoLib::StarAwardEvents::Get(), world.mpStarAwardEvents);
    EXPECT_NE(&ZarvoLib::PlayerProgressQuery::Get(), hud.mpPlayerProgress);
    // Asks IsGiven rather than comparing the address from Get, which is done only once a flow is
    // bound again.
    EXPECT_FALSE(ZarvoLib::MainScreenFlow::IsGiven());
    EXPECT_NE(&ZarvoLib::View::getFlow(), flow.mpViewFlow);
    EXPECT_NE(&ZarvoLib::WorldScreenRequests::Get(), flow.mpWorldScreenRequests);

    // Has to come before the address checks below, which expect the same objects that the unbound
    // checks above ruled out.
    GameUpCalls::Bind();
    ExpectSame(NetworkBound(), network);
    EXPECT_EQ(&ZarvoLib::VoiceOverQueue::GetSubtitles(), audio.mpSubtitles);
    EXPECT_EQ(&ZarvoLib::PlayEvents::Get(), world.mpPlayEvents);
    EXPECT_EQ(&ZarvoLib::HUDRequests::Get(), world.mpHUDRequests);
    EXPECT_EQ(&ZarvoLib::PlayerSession::Get(), world.mpPlayerSession);
    EXPECT_EQ(&ZarvoLib::StarAwardEvents::Get(), world.mpStarAwardEvents);
    EXPECT_EQ(&ZarvoLib::PlayerProgressQuery::Get(), hud.mpPlayerProgress);
    EXPECT_EQ(&ZarvoLib::MainScreenFlow::Get(), hud.mpMainScreenFlow);
    EXPECT_EQ(&ZarvoLib::View::getFlow(), flow.mpViewFlow);
    EXPECT_EQ(&ZarvoLib::WorldScreenRequests::Get(), flow.mpWorldScreenRequests);
    // Binding a set over itself changes nothing, yet returns the whole set that was bound. This
    // also covers handlers not asked for one by one above, such as the audio listener and
    // location, and leaves the game's handlers in place.
    ExpectSame(NetworkUpCalls::Bind(network), network);
    ExpectSame(AudioUpCalls::Bind(audio), audio);
    ExpectSame(RenderingUpCalls::Bind(rendering), rendering);
    ExpectSame(WorldUpCalls::Bind(world), world);
    ExpectSame(HUDUpCalls::Bind(hud), hud);
    ExpectSame(FlowUpCalls::Bind(flow), flow);
}

} // namespace
