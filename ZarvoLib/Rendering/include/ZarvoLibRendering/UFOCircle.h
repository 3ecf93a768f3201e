#pragma once
// The scorched ring the UFO finale burns into the junction as its ray circles: an ellipse of
// half-axes 70 m (x) and 55 m (y) around (80, 80), drawn as 25 segments of 15 degrees from angle
// 0 up to the current angle, which makes one full turn in 4 s of game time once played. The
// ring's point at the current angle (its far vertex) is where the ray touches the ground.
// Owned by value by the UFO; main thread only.

#include "XnaFramework/Vector3.h"
#include "Z4Animator/Animator.h"
#include "ZarvoLibRendering/LayerDepths.h"

namespace ZarvoLib {

class UFOCircle {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr float KF_Z_SCORCH_MARKS = LayerDepths::KF_Z_UFO_SCORCH_MARKS;
    static constexpr float KF_RADIUS_X = 70.0f;
    static constexpr float KF_RADIUS_Y = 55.0f;
    static constexpr float KF_TURN_TIME = 4.0f;
    static constexpr int KI_NUM_SEGMENTS = 25;
    // The inner edge lies this share of the way from the centre to the outer edge.
    static constexpr float KF_INNER_SHARE = 0.4f;

    UFOCircle();

    // From angle 0, playing.
    void Play();
    // Rewound, not playing.
    void Reset();
    // Advances the turn by the game step and, with draw, adds the ring's quads to the 3D sprite
    // batch of the UFO scorch. Nothing while not playing.
    void Update(bool draw);
    // The ring's point at the current angle.
    Vector3 getCurrentFarVertex();
    // The ring's point at an angle (radians; 0 is straight up the screen, -y).
    Vector3 GetRingPoint(double angle) const;
    bool getIsPlaying() const { return mbIsPlaying; }

    Vector3 mCentre;
    float mfSegmentAngle;
    bool mbIsPlaying = false;
    Animator mAnimator;
    int miTimeline = -1;
};

} // namespace ZarvoLib
