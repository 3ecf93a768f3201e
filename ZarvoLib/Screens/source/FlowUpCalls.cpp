/*
 * Installs one set of flow callbacks into the view, tips, levels, world-screen and profile code.
 * What each setter hands back is gathered field by field into a second set, which the caller
 * receives.
 */
#include "ZarvoLibScreens/FlowUpCalls.h"

namespace ZarvoLib {

FlowUpCalls FlowUpCalls::Bind(const FlowUpCalls& calls)
{
    FlowUpCalls replaced;
    replaced.mpViewFlow = View::SetFlow(calls.mpViewFlow);
    replaced.mpPlayScreen = View::SetPlayScreen(calls.mpPlayScreen);
    replaced.mpTipsProfile = Tips::SetProfile(calls.mpTipsProfile);
    replaced.mpStagePreparation = Levels::SetStagePreparation(calls.mpStagePreparation);
    replaced.mpWorldScreenRequests = WorldScreenRequests::SetHandler(calls.mpWorldScreenRequests);
    replaced.mpVehicleSelectionReset = Profile::SetVehicleSelectionReset(calls.mpVehicleSelectionReset);
    return replaced;
}

} // namespace ZarvoLib
