#include "ZarvoLibRendering/SkidManager.h"

#include <algorithm>

#include "ZarvoLibLevel/WorldScreen.h"

namespace ZarvoLib {

void SkidManager::RemoveSkid(Skid* skid)
{
    if (skid == nullptr)
        return;
    const auto at = std::find_if(maSkids.begin(), maSkids.end(),
                                 [skid](const std::unique_ptr<Skid>& held) { return held.get() == skid; });
    if (at == maSkids.end())
        return;
    // No vehicle may keep pointing at a skid that is gone.
    WorldScreen::mTrafficManager.RemoveSkidReference(skid);
    WorldScreen::mParkedVehicleManager.RemoveSkidReference(skid);
    maSkids.erase(at);
}

} // namespace ZarvoLib
