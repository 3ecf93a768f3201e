#pragma once
// The frost shock wave an ice-cream van fires instead of a blast: a ring that grows to twice its
// image and fades out within 0.5 s, and 25 frost clouds thrown outwards from its centre that fly
// 18 m in 0.3 s and 22 m by 1 s, growing and turning as they fade. Owned by value by the van,
// which updates it with itself and draws it after its own model once triggered. Simulation time;
// main thread only.

#include <memory>

#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaSystem/Random.h"
#include "Z4Animator/Animator.h"

namespace ZarvoLib {

class CGtTexture;

class IceRing {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr int KI_NUM_CLOUDS = 25;
    static constexpr float KF_CLOUD_DURATION = 1.0f;
    // The clouds lie just in front of the ring.
    static constexpr float KF_ICE_CLOUD_DEPTH_OFFSET = -0.001f;

    // One frost cloud: its distance from the centre, alpha, scale and turn over its duration.
    class IceCloud {
    public:
        IceCloud(float depth, Vector3 position, Vector2 direction, float duration, float endSize,
                 float endRotationDegrees);
        void Update(float dt) { mAnimator.Update(dt); }
        void Draw();
        // The cloud's centre now.
        Vector3 getCentre();
        float getAlpha() { return mAnimator.GetFloat(miAlphaTimeline); }

        CGtTexture* mpTexture = nullptr;
        float mfDepth;
        Animator mAnimator;
        Vector3 mPosition;
        Vector2 mDirection;
        int miDistanceTimeline = -1;
        int miAlphaTimeline = -1;
        int miScaleTimeline = -1;
        int miRotationTimeline = -1;
    };

    IceRing() = default;

    // Starts the ring at the position with the layer depth: the timelines from the start, the
    // clouds made anew.
    void Trigger(Vector3 position, float depth);
    // Advances the ring and its clouds by the simulation step; the clouds stay until the next
    // trigger.
    void Update();
    // The ring, then the clouds, into the open sprite batch.
    void Draw();

    bool getIsTriggered() const { return miAlphaTimeline >= 0; }
    float getAlpha() { return mAnimator.GetFloat(miAlphaTimeline); }
    float getScale() { return mAnimator.GetFloat(miScaleTimeline); }
    // Seconds since the last trigger (held at the ring's end, 0.5 s).
    float getTime() const { return mAnimator.GetTime(miScaleTimeline); }
    Vector3 getPosition() const { return mPosition; }
    float getDepth() const { return mfDepth; }
    const vystl::vector<std::unique_ptr<IceCloud>>& getClouds() const { return maClouds; }

private:
    void DrawRing();

    CGtTexture* mpTexture = nullptr;
    Vector3 mPosition;
    float mfDepth = 0.0f;
    vystl::vector<std::unique_ptr<IceCloud>> maClouds;
    System::Random mRandom;
    Animator mAnimator;
    int miAlphaTimeline = -1;
    int miScaleTimeline = -1;
};

} // namespace ZarvoLib
