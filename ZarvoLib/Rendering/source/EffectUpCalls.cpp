/*
 * Installs the given ice-cube object query and returns what the setter hands back, ready to be
 * bound again.
 */
#include "ZarvoLibRendering/EffectUpCalls.h"

namespace ZarvoLib {

EffectUpCalls EffectUpCalls::Bind(const EffectUpCalls& calls)
{
    EffectUpCalls replaced;
    replaced.mpIceCubeObjectQuery = IceCubeManager::SetObjectQuery(calls.mpIceCubeObjectQuery);
    return replaced;
}

} // namespace ZarvoLib
