/*
 * Owns the trails and hands out ids in place of pointers. Callers create a trail with AddTrail,
 * feed it points by id and end it with StopTrail; Update then erases it once its points have run
 * out. Calls with the id of an erased trail find nothing and do nothing.
 */
#include "ZarvoLibRendering/TrailManager.h"

#include <algorithm>

#include "XnaDevice/GraphicsDevice.h"

namespace ZarvoLib {

void TrailManager::Update(float step)
{
    for (const std::unique_ptr<Trail>& trail : maTrails)
        trail->Update(step);
    // Both conditions are needed: a live trail may have no visible points for a while, and a
    // stopped one still has its tail to fade. Fading out alone does not remove a trail.
    maTrails.erase(std::remove_if(maTrails.begin(), maTrails.end(),
                                  [](const std::unique_ptr<Trail>& trail) {
                                      return trail->mbStopped && trail->AreAllPointsFinished();
                                  }),
                   maTrails.end());
}

void TrailManager::Draw(Microsoft::Xna::Framework::Graphics::GraphicsDevice& device)
{
    // A strip of n vertices holds n - 2 triangles, so the smallest ribbon, two pairs, draws 2.
    for (const std::unique_ptr<Trail>& trail : maTrails)
        if (trail->getVertexCount() >= 4)
            device.DrawUserPrimitives(Microsoft::Xna::Framework::Graphics::PrimitiveType::TriangleStrip,
                                      trail->getVertices(), 0, trail->getVertexCount() - 2);
}

TrailId TrailManager::AddTrail(Microsoft::Xna::Framework::Graphics::Color colour)
{
    const int id = miNextId++;
    maTrails.push_back(std::make_unique<Trail>(id, colour));
    return TrailId{id};
}

void TrailManager::AddTrailPoint(TrailId id, Microsoft::Xna::Framework::Vector3 centre, float width)
{
    if (Trail* trail = Find(id))
        trail->AddPoint(centre, width);
}

void TrailManager::StopTrail(TrailId id)
{
    if (Trail* trail = Find(id))
        trail->mbStopped = true;
}

void TrailManager::FadeOutTrail(TrailId id)
{
    if (Trail* trail = Find(id))
        trail->FadeOut();
}

void TrailManager::StopFadeOutTrail(TrailId id)
{
    if (Trail* trail = Find(id))
        trail->StopFadeOut();
}

// False for an unknown id, so a trail already erased does not read as faded.
bool TrailManager::IsTrailFaded(TrailId id) const
{
    const Trail* trail = Find(id);
    return trail != nullptr && trail->getIsFaded();
}

// The pointer stays valid while other trails are added, but not past the Update that erases its
// trail.
Trail* TrailManager::Find(TrailId id)
{
    for (const std::unique_ptr<Trail>& trail : maTrails)
        if (trail->getId() == id.miId)
            return trail.get();
    return nullptr;
}

const Trail* TrailManager::Find(TrailId id) const
{
    for (const std::unique_ptr<Trail>& trail : maTrails)
        if (trail->getId() == id.miId)
            return trail.get();
    return nullptr;
}

} // namespace ZarvoLib
