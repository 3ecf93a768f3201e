#pragma once
// The dust a spinning wheel throws up: a new puff at the wheel every interval while it spins;
// each grows, turns and fades over 2 s and is then let go. Puffs and their list are in small-block
// storage: a wheel that spins during play makes no heap call.

#include "VySTL/small_block.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaSystem/Random.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGtTexture.h"

namespace ZarvoLib {

class Camera;

class WheelSpinSmoke {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr float KF_LIFETIME = 2.0f;

    class WheelSpinSmokeItem : public vystl::small_block_object {
    public:
        WheelSpinSmokeItem(float delay, Vector3 position, Vector2 offset, Vector2 velocity, float lifetime,
                           float depth, float startAngle, float turn);
        Vector3 mPosition;
        Vector2 mOffset;
        Vector2 mVelocity;
        float mfDepth;
        Animator mAnimator;
        int miAlphaTimeline = -1;
        int miScaleTimeline = -1;
        int miRotationTimeline = -1;
    };

    WheelSpinSmoke();
    // The position is not kept; layerDepth: the draw order; interval: seconds between puffs.
    WheelSpinSmoke(Vector3 position, float layerDepth, float interval);
    ~WheelSpinSmoke();
    WheelSpinSmoke(WheelSpinSmoke&& other) noexcept;
    WheelSpinSmoke& operator=(WheelSpinSmoke&& other) noexcept;
    WheelSpinSmoke(const WheelSpinSmoke&) = delete;
    WheelSpinSmoke& operator=(const WheelSpinSmoke&) = delete;

    // spinning: a puff starts at wheelPosition once the interval has passed. Puffs that have
    // faded out are let go.
    void Update(Vector3 wheelPosition, bool spinning);
    // Into the caller's open sprite batch.
    void Draw(Camera& camera);

    Vector2 mDrift{2.0f, -3.0f};
    CGtTexture* mpTexture = nullptr;
    float mfDepth = 0.0f;
    float mfTimer = 0.0f;
    float mfInterval = 0.0f;
    vystl::small_block_vector<WheelSpinSmokeItem*> maItems;
    System::Random mRandom;
    // Where the last update was asked to emit, and whether it spun.
    Vector3 mPosition;
    bool mbEmitting = false;

private:
    void Clear();
};

} // namespace ZarvoLib
