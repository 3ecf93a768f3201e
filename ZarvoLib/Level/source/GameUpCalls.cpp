#include "GameUpCalls.h"

#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/StarAwardManager.h"

namespace ZarvoLib {

WorldUpCalls GameUpCalls::World()
{
    WorldUpCalls calls;
    calls.mpPlayEvents = &WorldScreenPlayEvents();
    calls.mpHUDRequests = &WorldScreenHUDRequests();
    calls.mPlayedStages = ProgressionPlayedStages();
    calls.mpPauseButtonQuery = &HUDOverlay::PauseButtonQuery();
    calls.mpPlayerColourQuery = &Progression::GetCurrentPlayerColour;
    calls.mpPlayerSession = &Progression::CurrentSessionAnswers();
    calls.mpStarAwardEvents = &StarAwardManager::HUDEvents();
    return calls;
}

WorldUpCalls GameUpCalls::Bind()
{
    return WorldUpCalls::Bind(World());
}

} // namespace ZarvoLib

// Bound when the program starts, before anything asks: every answer lasts the program. The name
// is the one the level's library has the linker keep (Level/CMakeLists.txt), as no code names it.
extern "C" const bool ZarvoGameUpCallsBound = (ZarvoLib::GameUpCalls::Bind(), true);
