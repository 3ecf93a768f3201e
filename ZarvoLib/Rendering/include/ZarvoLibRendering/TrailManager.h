#pragma once
// The tyre trails vehicles leave (on snow, through water), in the least form the ground and the
// player's car need until trails are drawn: each trail keeps whether it is stopped and its fade
// (0.5 s of simulated time from FadeOutTrail until it reports faded), so an owner knows when to
// start a new one. No point is kept and nothing is drawn. Main thread only.

#include "VySTL/vector.h"
#include "XnaGraphics/Color.h"
#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

// A trail's handle; -1 names none.
struct TrailId {
    int miId = -1;
    bool IsValid() const { return miId >= 0; }
};

class TrailManager {
public:
    // A trail fades out over this long once asked to (s of simulated time).
    static constexpr float KF_FADE_TIME = 0.5f;

    // Advances every fade by the simulation step (s; 0 while the game is paused).
    void Update(float step);
    // One triangle strip per trail.
    void Draw() { }
    // Every trail removed.
    void Reset() { maTrails.clear(); }

    // A new trail of that colour, taking points.
    TrailId AddTrail(Microsoft::Xna::Framework::Graphics::Color colour);
    // A cross-section of the width (m) at the centre: not kept in this form.
    void AddTrailPoint(TrailId /*id*/, Microsoft::Xna::Framework::Vector3 /*centre*/, float /*width*/) { }
    void StopTrail(TrailId id);
    // Starts the fade unless it runs already.
    void FadeOutTrail(TrailId id);
    // Back to taking points: not faded, the fade stopped and rewound.
    void StopFadeOutTrail(TrailId id);
    // Whether the fade has run its course; false for an id this manager does not hold.
    bool IsTrailFaded(TrailId id) const;
    int getTrailCount() const { return static_cast<int>(maTrails.size()); }

private:
    struct Trail {
        int miId = -1;
        bool mbStopped = false;
        bool mbFaded = false;
        // Seconds since the fade began; -1 while not fading.
        float mfFadeTime = -1.0f;
    };
    Trail* Find(TrailId id);
    const Trail* Find(TrailId id) const;

    vystl::vector<Trail> maTrails;
    int miNextId = 0;
};

} // namespace ZarvoLib
