/*
 * Installs a new set of sources and skid handler, reading each old one before replacing it, so
 * binding the returned set restores them.
 */
#include "ZarvoLibRendering/RenderingUpCalls.h"

namespace ZarvoLib {

RenderingUpCalls RenderingUpCalls::Bind(const RenderingUpCalls& calls)
{
    RenderingUpCalls replaced;
    replaced.mSceneryStages = SceneryStages::getSource();
    SceneryStages::SetSource(calls.mSceneryStages);
    replaced.mRenderedWorld = RenderedWorld::getSource();
    RenderedWorld::SetSource(calls.mRenderedWorld);
    replaced.mpSkidRemoved = SetSkidRemovedHandler(calls.mpSkidRemoved);
    return replaced;
}

} // namespace ZarvoLib
