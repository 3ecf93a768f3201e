#pragma once
// Small particle kinds other effects own and drive: a textured coloured quad that keeps its own
// vertices; tumbling confetti quads and the screen-filling system that spawns and recycles them;
// impact sparks (sprite group 12); and flat spray sprites on the ground (sprite group 25).

#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaFramework/Vector4.h"
#include "XnaGraphics/Color.h"
#include "XnaGraphics/VertexTypes.h"
#include "XnaSystem/Random.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGtTexture.h"

namespace ZarvoLib {

class Camera;

class ColouredQuad {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using Vertex = Microsoft::Xna::Framework::Graphics::VertexPositionColorTexture;

    ColouredQuad() = default;
    ColouredQuad(Vector3 position, Vector3 normal, Color colour, Vector3 up, float width, float height);
    // Corners and vertices from the position, up, side, width and height.
    void UpdateVerts();
    void FillVertices();

    float mfWidth = 0.0f;
    float mfHeight = 0.0f;
    Vertex maVertices[4] = {};
    uint16_t maIndices[6] = {};
    Vector3 mPosition;
    Vector3 mNormal;
    Vector3 mUp;
    Vector3 mSide;
    Vector3 maCorners[4];
    Vector2 mC0, mC1, mC2, mC3;
    Color mColour;
};

class Particle {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    Particle(float width, float height, float spinMin, float spinMax, bool coloured, CGtTexture* texture);
    virtual ~Particle() = default;
    Particle(const Particle&) = default;
    Particle& operator=(const Particle&) = default;

    // Drifts, tumbles, recolours and turns to face the camera; speed multiplies the drift.
    virtual void Update(float speed, Camera& camera);
    // Moves back along its path by the play area's depth.
    virtual void Reset();
    // Off the screen on the side it drifts to.
    bool IsKillable() const;
    void SetupColours(bool coloured);
    void CheckColours();

    Vector3 mVelocityOffset;
    Vector3 mSpin;
    ColouredQuad mQuad;
    float mfSpare1 = 0.0f;
    float mfSpare2 = 0.0f;
    float mfSpinMin;
    float mfSpinMax;
    int miColourCount = 1;
    Color maColours[5][2];
    Vector3 mReference{1.0f, -1.0f, 1.0f};
    int miChosenPair = 0;

    // One generator and drift for the run's weather particles, kept between plays: they decide
    // only how the weather is drawn.
    static System::Random mRandom;
    static Vector3 mVelocityDirection;
};

class Particles {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    Particles() = default;
    // Adds half the free places (rounded up), at random points across the top of the screen.
    void Spawn(float width, float height);
    // spawning: new particles are added and those leaving the screen are recycled; otherwise
    // those leaving the screen are removed.
    void Update(Camera& camera, bool spawning);

    CGtTexture* mpTexture = nullptr;
    Vector3 mDirection;
    float mfSpeed = 0.0f;
    int miMaxCount = 0;
    vystl::vector<Particle> maParticles;
    System::Random mRandom;
    float mfSizeScale = 0.0f;
    float mfSpinMin = 0.0f;
    float mfSpinMax = 0.0f;
    float mfParticleWidth = 0.0f;
    float mfParticleHeight = 0.0f;
    bool mbColoured = false;
};

namespace Effects {

// A glowing spark: pulled down, bouncing on the ground, white to yellow to orange, fading in its
// last third, drawn stretched by its speed into sprite group 12.
class Spark {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Vector4 = Microsoft::Xna::Framework::Vector4;
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    static const Vector4 gWhiteColor;
    static const Vector4 gYellowColor;
    static const Vector4 gOrangeColor;
    static constexpr float KF_COLOR_PROGRESS_1 = 0.25f;
    static constexpr float KF_COLOR_PROGRESS_2 = 0.6f;
    static constexpr float KF_COLOR_PROGRESS_3 = 1.0f;

    Spark() = default;
    void Update();
    // The colour at progress p (0 at birth, 1 at the end of life).
    static Color ColourAt(float p);

    Vector3 mPosition;
    Vector3 mUnused;
    Vector3 mAcceleration;
    Vector3 mVelocity;
    Vector3 mForce;
    float mfWidth = 0.0f;
    float mfAngle = 0.0f;
    float mfLife = 0.0f;
    float mfRemainingLife = 0.0f;
    float mfMass = 0.1f;
    Color mColour;
};

} // namespace Effects

// A flat sprite on the ground that travels, turns, fades and shrinks on a fixed timeline.
class SprayParticle {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    SprayParticle(float turnDegrees, Vector3 position, Vector2 travel, float life, float travelScale,
                  float height, float delay, float scale, int image);
    void Update();
    bool HasJustFinished() const;
    // Thrown again from the point: its fade, travel, turn and shrink start over (its start delay
    // is not waited for again).
    void Relaunch(Vector3 position);
    // Whether its life (the shrink) has run to its end.
    bool IsFinished() const;
    // A quad into sprite group 25.
    void Draw();
    float GetAlpha();

    Vector3 mPosition;
    Vector3 mStartPosition;
    Vector2 mTravel;
    float mfTurnAngle;
    CGtTexture* mpTexture;
    float mfHeight;
    float mfScale;
    Animator mAnimator;
    int miDelayTimeline = -1;
    int miAlphaTimeline = -1;
    int miTravelTimeline = -1;
    int miTurnTimeline = -1;
    int miShrinkTimeline = -1;
};

} // namespace ZarvoLib
