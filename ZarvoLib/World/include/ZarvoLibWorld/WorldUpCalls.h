#pragma once
// Every up-call of the simulation layer (World, Types, Vehicles, Features): what its areas ask of
// the areas that answer above World, each through a handler of its own, all listed here.
//
// Answered from above the simulation layer, given together through WorldUpCalls::Bind by the
// game's binding (GameUpCalls, in Level) when the program starts:
// - IPlayEvents (PlayEvents): the world screen;
// - IHUDRequests (HUDRequests): the world screen's HUD overlay;
// - PlayedStages: the progression's stage being played and its level's stages;
// - IPauseButtonQuery: the HUD's pause button;
// - VehicleTypes::PlayerColourQuery: the colour the progression's player in turn chose;
// - IPlayerSession (PlayerSession): the progression's current session;
// - IStarAwardEvents (StarAwardEvents): the star awards.
// IWorldEventsListener (WorldEvents) has listeners rather than a handler: the HUD, the scoring
// record, the achievements, the star awards, the tutorial pop-ups and the special-vehicle features
// each add their own beside what it tells.
//
// Answered inside the simulation layer, by the class each one stands for (the vehicles, the
// traffic and player vehicles, the props, the feature managers), each given from the file that
// defines that class, so every program that holds the class holds its calls: IVehicleCalls,
// ITrafficVehicles, IPlayerVehicleCalls, IWorldProps and IFeatureQuery.

#include "ZarvoLibWorld/FeatureQuery.h"
#include "ZarvoLibWorld/HUDRequests.h"
#include "ZarvoLibWorld/IPauseButtonQuery.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibWorld/PlayerSession.h"
#include "ZarvoLibWorld/PlayerVehicleCalls.h"
#include "ZarvoLibWorld/StarAwardEvents.h"
#include "ZarvoLibWorld/TrafficVehicles.h"
#include "ZarvoLibWorld/VehicleCalls.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibWorld/WorldEvents.h"
#include "ZarvoLibWorld/WorldProps.h"

namespace ZarvoLib {

// The handlers of the up-calls answered from above the simulation layer; a null one (or, for
// PlayedStages, a null question) gives none, so that up-call answers as its own header says.
struct WorldUpCalls {
    IPlayEvents* mpPlayEvents = nullptr;
    IHUDRequests* mpHUDRequests = nullptr;
    PlayedStages::Source mPlayedStages{};
    const IPauseButtonQuery* mpPauseButtonQuery = nullptr;
    VehicleTypes::PlayerColourQuery mpPlayerColourQuery = nullptr;
    const IPlayerSession* mpPlayerSession = nullptr;
    IStarAwardEvents* mpStarAwardEvents = nullptr;

    // Gives every handler of calls, each answering from now on, and returns the ones they
    // replace. Main thread only.
    static WorldUpCalls Bind(const WorldUpCalls& calls);
};

} // namespace ZarvoLib
