#include "ZarvoLibRendering/SkidManager.h"

#include <algorithm>

#include "ZarvoLibLevel/WorldScreen.h"

namespace ZarvoLib {

SkidManager::SkidManager() : mpPool(std::make_unique<std::array<Skid, KI_MAX_SKIDS>>())
{
    maSkids.reserve(KI_MAX_SKIDS);
    maFreeSkids.reserve(KI_MAX_SKIDS);
    // Handed out from the front of the pool first.
    for (int i = KI_MAX_SKIDS - 1; i >= 0; --i)
        maFreeSkids.push_back(&(*mpPool)[static_cast<size_t>(i)]);
}

Skid* SkidManager::AddSkid(Color colour, bool fades, float alpha)
{
    if (maFreeSkids.empty())
        return nullptr;
    Skid* skid = maFreeSkids.back();
    maFreeSkids.pop_back();
    *skid = Skid();
    skid->mColour = colour;
    skid->mbFades = fades;
    skid->mfAlpha = alpha;
    maSkids.push_back(skid);
    return skid;
}

void SkidManager::RemoveSkid(Skid* skid)
{
    if (skid == nullptr)
        return;
    const auto at = std::find(maSkids.begin(), maSkids.end(), skid);
    if (at == maSkids.end())
        return;
    // No vehicle may keep pointing at a skid that is gone.
    WorldScreen::mTrafficManager.RemoveSkidReference(skid);
    WorldScreen::mParkedVehicleManager.RemoveSkidReference(skid);
    maSkids.erase(at);
    maFreeSkids.push_back(skid);
}

} // namespace ZarvoLib
