#pragma once
// A pulsing glow over a traffic vehicle about to leave the junction: red and turned 45 degrees for
// a vehicle whose escape counts against the player, green and upright for an ambulance. It follows
// the vehicle on the screen while the vehicle is in the traffic, kept inside the screen's edges;
// once the vehicle has left, it swells and fades out over 1 s of simulation time where it was last
// seen. Owned by the escape-glow manager. Main thread only.

#include "VySTL/small_block.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"
#include "Z4Animator/Animator.h"
#include "ZarvoLibPulse/ObjectId.h"

namespace ZarvoLib {

class CGtTexture;
class IEscapeGlowWorld;

class EscapeGlow : public vystl::small_block_object {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    // Pixels across at scale 1.
    static constexpr float KF_DRAWN_SIZE = 114.0f;
    // The share of the texture's size, seen on the ground, kept inside the screen.
    static constexpr float KF_CONFINED_SHARE = 0.7f;

    EscapeGlow(const ObjectId& id, bool green);

    // Advances the finishing timelines by the simulation timestep, else pulses on the game clock.
    void Update();
    // The finishing fade is over, or the vehicle is crashing.
    bool getIsFinished(const IEscapeGlowWorld& world) const;
    // Into the view's open sprite batch; nothing while glows are hidden.
    void Draw(const IEscapeGlowWorld& world);
    // The centre (pixels) that keeps a box of the given size centred there inside the screen; the
    // bottom edge lies bottomOffset pixels below the console's. The top and left win when the box
    // is larger than the space.
    static Vector2 ConfineToScreen(Vector2 centre, Vector2 box, float bottomOffset);

    const ObjectId& getId() const { return mId; }
    Vector2 getScreenPosition() const { return mScreenPosition; }
    float getRotation() const { return mfRotation; }
    Color getColour() const { return mColour; }
    float getAlpha() const { return mfAlpha; }
    float getScale() const { return mfScale; }
    bool getIsFinishing() const { return mAnimator.IsPlaying(miAlphaTimeline); }

private:
    ObjectId mId;
    Vector2 mScreenPosition;
    CGtTexture* mpTexture = nullptr;
    // Degrees.
    float mfRotation = 0.0f;
    Color mColour;
    float mfScale = 1.0f;
    Vector3 mWorldPosition;
    float mfAlpha = 1.0f;
    Animator mAnimator;
    int miAlphaTimeline = 0;
    int miScaleTimeline = 0;
};

} // namespace ZarvoLib
