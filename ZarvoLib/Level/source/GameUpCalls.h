#pragma once
// The game's one binding of the up-calls its layers list (NetworkUpCalls: the base layer's
// network area's; AudioUpCalls: the assets and sound layer's answered by the game;
// RenderingUpCalls: the drawing layer's; WorldUpCalls: the simulation layer's answered from above
// it; HUDUpCalls: the presentation layer's; FlowUpCalls: the flow layer's given at start), made
// when the program starts (GameUpCalls.cpp). Nothing names that binding, so the level's library
// has every program that links it keep it (Level/CMakeLists.txt). The answers the level gives are
// defined beside what they answer from; the other areas' come from their own classes (HUDOverlay,
// Progression, StarAwardManager, Profile, Levels, FlowManager, PopUpManager, GameFlow). Main
// thread only.

#include "ZarvoLibAudio/AudioUpCalls.h"
#include "ZarvoLibHUD/HUDUpCalls.h"
#include "ZarvoLibNetwork/NetworkUpCalls.h"
#include "ZarvoLibRendering/RenderingUpCalls.h"
#include "ZarvoLibScreens/FlowUpCalls.h"
#include "ZarvoLibWorld/WorldUpCalls.h"

namespace ZarvoLib {

class Stage;

class GameUpCalls {
public:
    // Each layer's up-calls as the game answers them, every one given.
    static AudioUpCalls Audio();
    static RenderingUpCalls Rendering();
    static WorldUpCalls World();
    static HUDUpCalls HUD();
    static FlowUpCalls Flow();
    static NetworkUpCalls NetworkCalls();
    // Gives them all, as at the program's start.
    static void Bind();

    // The world screen's answers to what play reports and asks (WorldScreenEvents.cpp).
    static IPlayEvents& WorldScreenPlayEvents();
    // The world screen's HUD overlay's answers to the HUD requests (WorldScreenEvents.cpp).
    static IHUDRequests& WorldScreenHUDRequests();
    // The progression's stage being played and its current level's stages (StagePrepare.cpp).
    static PlayedStages::Source ProgressionPlayedStages();
    // The scenery of those stages, which the backdrop and the ground load (StagePrepare.cpp).
    static SceneryStages::Source StageScenery();
    // The world screen's player, traffic, weather, features and ground bodies, which the camera,
    // the ground and the effects read (WorldScreenEvents.cpp).
    static RenderedWorld::Source WorldScreenRenderedWorld();
    // Where the positioned sounds are heard from: the player's vehicle while it has a body
    // (WorldScreenEvents.cpp).
    static bool FindPlayerVehicleListener(SoundPositions::Vector3& position);
    // The world screen's answers to what the view asks of play (WorldScreenUpdate.cpp).
    static const IPlayScreen& WorldScreenPlayScreen();
    // The world screen's answers to what the screens ask of it (WorldScreenLoading.cpp).
    static IWorldScreenRequests& WorldScreenRequestsAnswers();
    // The catalogue's preparation of a stage: the stage's own Prepare (StagePrepare.cpp).
    static void PrepareStage(Stage& stage);
};

} // namespace ZarvoLib
