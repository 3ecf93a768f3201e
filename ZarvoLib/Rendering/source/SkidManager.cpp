/*
 * Keeps a fixed pool of skids and draws the live ones as triangle strips. A slot moves from the
 * free list to the live list in AddSkid and comes back through RemoveSkid, which first tells the
 * registered handler so that outside pointers can be dropped. Update advances the live skids,
 * removes those that have finished fading, and starts a slow fade when the total length passes its
 * limit. Draw then sends either one joined strip or one strip per skid, depending on meDrawForm.
 */
#include "ZarvoLibRendering/SkidManager.h"

#include <algorithm>
#include <cfloat>

#include "XnaDevice/GraphicsDevice.h"
#include "ZarvoLibRendering/SkidRemoved.h"
#include "ZarvoLibPulse/HostScreen.h"

namespace ZarvoLib {

namespace {

SkidRemovedHandler gpSkidRemoved = nullptr;

} // namespace

// Returns the handler it replaces, so a caller can put that one back later. A null handler turns
// the notice off.
SkidRemovedHandler SetSkidRemovedHandler(SkidRemovedHandler handler)
{
    const SkidRemovedHandler replaced = gpSkidRemoved;
    gpSkidRemoved = handler;
    return replaced;
}

void TellSkidRemoved(Skid* skid)
{
    if (gpSkidRemoved != nullptr)
        gpSkidRemoved(skid);
}

SkidManager::SkidManager()
    : mpPool(std::make_unique<Skid[]>(KI_MAX_SKIDS)),
      maJoined(std::make_unique<Skid::Vertex[]>(KI_MAX_JOINED_VERTICES))
{
    // Neither list can hold more than the whole pool, so later push_backs do not reallocate.
    maSkids.reserve(KI_MAX_SKIDS);
    maFreeSkids.reserve(KI_MAX_SKIDS);
    // Handed out from the front of the pool first.
    for (int i = KI_MAX_SKIDS - 1; i >= 0; --i)
        maFreeSkids.push_back(&mpPool[static_cast<size_t>(i)]);
}

// Returns null when every slot is in use; no live skid is evicted to make room.
Skid* SkidManager::AddSkid(Color colour, bool fades, float alpha)
{
    if (maFreeSkids.empty())
        return nullptr;
    Skid* skid = maFreeSkids.back();
    maFreeSkids.pop_back();
    skid->Start(miNextId++, colour, fades, alpha);
    maSkids.push_back(skid);
    return skid;
}

void SkidManager::RemoveSkid(Skid* skid)
{
    if (skid == nullptr)
        return;
    // Looking the skid up first makes a second removal do nothing, so a slot cannot enter the free
    // list twice.
    const auto at = std::find(maSkids.begin(), maSkids.end(), skid);
    if (at == maSkids.end())
        return;
    // No vehicle may keep pointing at a skid that is gone: its slot is handed out again.
    TellSkidRemoved(skid);
    maSkids.erase(at);
    skid->Release();
    maFreeSkids.push_back(skid);
}

void SkidManager::Update()
{
    mfTotalLength = 0.0f;
    Skid* oldest = nullptr;
    float oldestStart = FLT_MAX;
    // The index advances only past a skid that stays. RemoveSkid erases entry i and the next skid
    // slides into its place.
    for (size_t i = 0; i < maSkids.size();) {
        Skid* skid = maSkids[i];
        skid->Update();
        if (skid->getSlowFadeTime() < 0.0f) {
            mfTotalLength += skid->getLength();
            // Ties go to the later skid.
            if (skid->getStartTime() <= oldestStart) {
                oldest = skid;
                oldestStart = skid->getStartTime();
            }
        }
        const bool faded = skid->GetVisibleAlpha() == 0.0f;
        const bool quickFadeOver = skid->getIsQuickFading() && skid->getQuickFadeTime() < 0.0f;
        if (faded || quickFadeOver) {
            // A removed skid's slot is already back in the free list, so it must not be the one
            // told to fade below.
            if (oldest == skid)
                oldest = nullptr;
            RemoveSkid(skid);
            continue;
        }
        ++i;
    }
    // One skid at a time starts to fade; the next on a later update if still too long.
    if (mfTotalLength > KF_MAX_TOTAL_LENGTH && oldest != nullptr)
        oldest->StartSlowFade();
}

bool SkidManager::IsDrawn(const Skid& skid, bool lowPerformance)
{
    return skid.getVertexCount() >= 4 && (!lowPerformance || skid.getIsAnyHighlight());
}

// Returns the number of vertices written. Strips of 4 and 6 vertices give 4 + 2 + 6 = 12, drawn as
// 10 triangles: 2 and 4 real ones and 4 without area.
int SkidManager::Join(bool lowPerformance)
{
    Skid::Vertex* out = maJoined.get();
    int count = 0;
    for (const Skid* skid : maSkids) {
        if (!IsDrawn(*skid, lowPerformance))
            continue;
        const Skid::Vertex* vertices = skid->getVertices();
        const int n = skid->getVertexCount();
        if (count > 0) {
            // The last vertex again and this strip's first: the four triangles round the join
            // have no area.
            out[count] = out[count - 1];
            out[count + 1] = vertices[0];
            count += 2;
        }
        std::copy(vertices, vertices + n, out + count);
        count += n;
    }
    return count;
}

void SkidManager::Draw(Microsoft::Xna::Framework::Graphics::GraphicsDevice& device)
{
    namespace Gfx = Microsoft::Xna::Framework::Graphics;
    const bool lowPerformance = HostScreen::IsLowPerformanceHardware();
    if (meDrawForm == E_DRAW_AS_ONE) {
        const int count = Join(lowPerformance);
        if (count >= 4)
            device.DrawUserPrimitives(Gfx::PrimitiveType::TriangleStrip, maJoined.get(), 0, count - 2);
        return;
    }
    for (const Skid* skid : maSkids) {
        if (IsDrawn(*skid, lowPerformance))
            device.DrawUserPrimitives(Gfx::PrimitiveType::TriangleStrip, skid->getVertices(), 0,
                                      skid->getVertexCount() - 2);
    }
}

void SkidManager::ClearAllSkids()
{
    // All skids are marked stopped before the first removal, so the handler never runs while a
    // later one is still unmarked.
    for (Skid* skid : maSkids)
        skid->mbStopped = true;
    // RemoveSkid erases from maSkids, which would invalidate a range loop, so the front is taken
    // until none is left.
    while (!maSkids.empty())
        RemoveSkid(maSkids.front());
}

} // namespace ZarvoLib
