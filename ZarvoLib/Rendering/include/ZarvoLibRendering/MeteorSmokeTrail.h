#pragma once
// A trail of dark smoke puffs behind a moving emitter (meteors, missiles, the player's fire
// trail): a puff every interval while emitting; each drifts, rises, fades in and out, grows and
// turns, and goes after its lifetime. Puffs and their list are in small-block storage: a trail
// that puffs during play makes no heap call.

#include "VySTL/small_block.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaSystem/Random.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGtTexture.h"

namespace ZarvoLib {

class MeteorSmokeTrail {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    class MeteorSmokeItem : public vystl::small_block_object {
    public:
        MeteorSmokeItem(float unused, Vector3 position, Vector2 offset, Vector2 velocity, float lifetime,
                        float depth, float rotation, float spin, float size);
        // Into the caller's open sprite batch.
        void Draw(CGtTexture* texture, float grey);

        float mfUnused;
        Vector3 mPosition;
        Vector2 mOffset;
        Vector2 mVelocity;
        float mfDepth;
        float mfSize;
        Animator mAnimator;
        int miAlphaTimeline = -1;
        int miScaleTimeline = -1;
        int miRotationTimeline = -1;
    };

    MeteorSmokeTrail();
    ~MeteorSmokeTrail();
    MeteorSmokeTrail(const MeteorSmokeTrail&) = delete;
    MeteorSmokeTrail& operator=(const MeteorSmokeTrail&) = delete;

    void Construct(float depth, float timeBetweenParticles, float size);
    void Construct(float depth, float timeBetweenParticles, float size, float grey, float lifetime);
    void setTimeBetweenParticles(float seconds) { mfTimeBetweenParticles = seconds; }
    float getTimeBetweenParticles() const { return mfTimeBetweenParticles; }
    // At most one puff per update, at position, while emitting and the interval has passed.
    void Update(Vector3 position, bool emitting);
    void Draw();
    void Clear();

    Vector2 mDriftVelocity{2.0f, -3.0f};
    CGtTexture* mpTexture = nullptr;
    float mfDepth = 0.0f;
    float mfTimer = 0.0f;
    float mfTimeBetweenParticles = 0.0f;
    float mfSize = 0.0f;
    float mfGrey = 0.2f;
    float mfLifetime = 1.5f;
    vystl::small_block_vector<MeteorSmokeItem*> maItems;
    System::Random mRandom;
};

} // namespace ZarvoLib
