#include "ZarvoLibRendering/TrailManager.h"

namespace ZarvoLib {

void TrailManager::Update(float step)
{
    for (Trail& trail : maTrails) {
        if (trail.mfFadeTime < 0.0f)
            continue;
        trail.mfFadeTime += step;
        if (trail.mfFadeTime >= KF_FADE_TIME)
            trail.mbFaded = true;
    }
}

TrailId TrailManager::AddTrail(Microsoft::Xna::Framework::Graphics::Color /*colour*/)
{
    Trail trail;
    trail.miId = miNextId++;
    maTrails.push_back(trail);
    return TrailId{trail.miId};
}

void TrailManager::StopTrail(TrailId id)
{
    if (Trail* trail = Find(id))
        trail->mbStopped = true;
}

void TrailManager::FadeOutTrail(TrailId id)
{
    Trail* trail = Find(id);
    if (trail != nullptr && trail->mfFadeTime < 0.0f && !trail->mbFaded)
        trail->mfFadeTime = 0.0f;
}

void TrailManager::StopFadeOutTrail(TrailId id)
{
    if (Trail* trail = Find(id)) {
        trail->mbFaded = false;
        trail->mfFadeTime = -1.0f;
    }
}

bool TrailManager::IsTrailFaded(TrailId id) const
{
    const Trail* trail = Find(id);
    return trail != nullptr && trail->mbFaded;
}

TrailManager::Trail* TrailManager::Find(TrailId id)
{
    for (Trail& trail : maTrails)
        if (trail.miId == id.miId)
            return &trail;
    return nullptr;
}

const TrailManager::Trail* TrailManager::Find(TrailId id) const
{
    for (const Trail& trail : maTrails)
        if (trail.miId == id.miId)
            return &trail;
    return nullptr;
}

} // namespace ZarvoLib
