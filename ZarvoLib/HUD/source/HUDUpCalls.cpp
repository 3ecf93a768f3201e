/*
 * Installs the given handlers through their owners' setters and returns whatever those setters
 * hand back, gathered in one HUDUpCalls.
 */
#include "ZarvoLibHUD/HUDUpCalls.h"

namespace ZarvoLib {

HUDUpCalls HUDUpCalls::Bind(const HUDUpCalls& calls)
{
    HUDUpCalls replaced;
    replaced.mpPlayerProgress = PlayerProgressQuery::SetHandler(calls.mpPlayerProgress);
    replaced.mpMainScreenFlow = MainScreenFlow::SetHandler(calls.mpMainScreenFlow);
    replaced.mPopUps = HUDPopUps::SetPopUps(calls.mPopUps);
    return replaced;
}

} // namespace ZarvoLib
