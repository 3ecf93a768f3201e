/*
 * Swaps in a whole set of handlers and returns the set it replaced, so passing that result back to
 * Bind restores the earlier state.
 */
#include "ZarvoLibWorld/WorldUpCalls.h"

namespace ZarvoLib {

WorldUpCalls WorldUpCalls::Bind(const WorldUpCalls& calls)
{
    WorldUpCalls replaced;
    replaced.mpPlayEvents = PlayEvents::SetHandler(calls.mpPlayEvents);
    replaced.mpHUDRequests = HUDRequests::SetHandler(calls.mpHUDRequests);
    // The source and the colour query are read before their setters run, or the old values would
    // be lost.
    replaced.mPlayedStages = PlayedStages::getSource();
    PlayedStages::SetSource(calls.mPlayedStages);
    replaced.mpPauseButtonQuery = SetPauseButtonQuery(calls.mpPauseButtonQuery);
    replaced.mpPlayerColourQuery = VehicleTypes::mpPlayerColourQuery;
    VehicleTypes::SetPlayerColourQuery(calls.mpPlayerColourQuery);
    replaced.mpPlayerSession = PlayerSession::SetHandler(calls.mpPlayerSession);
    replaced.mpStarAwardEvents = StarAwardEvents::SetHandler(calls.mpStarAwardEvents);
    return replaced;
}

} // namespace ZarvoLib
