#pragma once
// The trails vehicles leave across the ground (the player's car after a manhole's water), in
// creation order, each drawn as one triangle strip. A trail that is stopped and whose vertices
// have all faded for good is erased, so the list does not grow through a level. Main thread
// only.

#include <memory>

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"
#include "ZarvoLibRendering/Trail.h"

namespace Microsoft::Xna::Framework::Graphics {
class GraphicsDevice;
} // namespace Microsoft::Xna::Framework::Graphics

namespace ZarvoLib {

// A trail's handle: ids start at 1 and are never reused; 0 names none.
struct TrailId {
    int miId = 0;
    bool IsValid() const { return miId > 0; }
};

class TrailManager {
public:
    // Ages every trail by the simulation step (s; 0 while the game is paused), then erases the
    // stopped trails with nothing left to show.
    void Update(float step);
    // One triangle strip per trail of at least two cross-sections, with the effect and blend
    // state in force.
    void Draw(Microsoft::Xna::Framework::Graphics::GraphicsDevice& device);
    // Every trail removed.
    void ClearAllTrails() { maTrails.clear(); }
    void Reset() { ClearAllTrails(); }

    // A new trail of that colour, taking points.
    TrailId AddTrail(Microsoft::Xna::Framework::Graphics::Color colour);
    // A cross-section of the width (m) at the centre.
    void AddTrailPoint(TrailId id, Microsoft::Xna::Framework::Vector3 centre, float width);
    void StopTrail(TrailId id);
    // Starts the fade-out unless it runs already.
    void FadeOutTrail(TrailId id);
    // Back to taking points: not faded, the fade-out stopped and rewound.
    void StopFadeOutTrail(TrailId id);
    // Whether the fade-out has run its course; false for an id this manager does not hold.
    bool IsTrailFaded(TrailId id) const;
    int getTrailCount() const { return static_cast<int>(maTrails.size()); }
    // The trail of that id; null for one this manager does not hold.
    Trail* Find(TrailId id);
    const Trail* Find(TrailId id) const;

private:
    vystl::vector<std::unique_ptr<Trail>> maTrails;
    int miNextId = 1;
};

} // namespace ZarvoLib
