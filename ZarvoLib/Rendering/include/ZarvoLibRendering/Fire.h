#pragma once
// Looping effects world objects carry: a 3-second flip-book fire (a 2D sprite, or camera-facing
// quads in 3D sprite group 17) with its burning sound, and a small emitter of looping smoke
// puffs (or one wheel-spin dust puff) that follows its owner. The smoke's puffs and their list
// are in small-block storage: smoke started during play makes no heap call.

#include "VySTL/small_block.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibRendering/TextureSet.h"
#include "ZarvoLibPulse/ObjectId.h"

namespace ZarvoLib {

class Camera;

// Made in small-block storage: a vehicle or prop that catches fire during play makes no heap call.
class Fire : public vystl::small_block_object {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr float KF_DURATION = 3.0f;
    static constexpr int KI_NUM_FRAMES = 91;

    Fire() = default;
    ~Fire();
    Fire(const Fire&) = delete;
    Fire& operator=(const Fire&) = delete;

    // Starts the flame (any earlier sound released): frameOffset shifts the frames so neighbouring
    // flames differ; rotation in degrees; the sound follows object with the proximity type.
    void Construct(Vector2 position, int frameOffset, float scale, float depth, float rotationDegrees,
                   AudioDictionary::EMixerType mixerType, const ObjectId* object,
                   MixerInstance::EProximityType proximity, bool in3D);
    void setRotation(float radians) { mfRotation = radians; }
    bool getIsFinished() const { return mfDuration <= mfElapsed; }
    void Update();
    // 2D: into the caller's open sprite batch; 3D: quads into sprite group 17. A frame that would
    // need a sixth layer of the group in one pass is dropped.
    void Draw(Camera& camera, Vector3 position, float size, float alpha);
    // Releases the sound; the flame starts over.
    void StopAndDestroyAudio();

    // The frame shown now, or -1 once the fire is finished.
    int GetFrame() const;
    float getElapsed() const { return mfElapsed; }
    // As constructed: the offset from the owner, the scale, the layer depth and the frame offset.
    Vector2 getPosition() const { return mPosition; }
    float getScale() const { return mfScale; }
    float getDepth() const { return mfDepth; }
    int getFrameOffset() const { return miFrameOffset; }
    MixerInstance* getAudioInstance() const { return mpAudio; }

    static void LoadLevel();
    static void UnloadLevel();
    static TextureSet maFireSets;

private:
    float mfDuration = 0.0f;
    float mfScale = 0.0f;
    float mfElapsed = 0.0f;
    float mfDepth = 0.0f;
    float mfRotation = 0.0f;
    Vector2 mPosition;
    int miFrameOffset = 0;
    bool mbIn3D = true;
    MixerInstance* mpAudio = nullptr;
};

class Smoke : public vystl::small_block_object {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    struct SmokeItem : vystl::small_block_object {
        SmokeItem(float delay, Vector2 position, Vector2 offset, Vector2 velocity, float lifetime, float size,
                  bool wheelSpin, float depth);
        float mfAge;
        float mfRestartAge;
        float mfLifetime;
        float mfSize; // ground pixels
        Vector2 mPosition;
        Vector2 mOffset;
        Vector2 mVelocity;
        bool mbWheelSpin;
        float mfDepth;
        Animator mAnimator;
        int miAlphaTimeline = -1;
        int miScaleTimeline = -1;
    };

    Smoke() = default;
    ~Smoke();
    Smoke(const Smoke&) = delete;
    Smoke& operator=(const Smoke&) = delete;

    // wheelSpin: one dust puff thrown along the player's vehicle's motion; otherwise two or three
    // looping grey puffs (two on low-performance hardware).
    void Construct(Vector2 position, bool wheelSpin, float depth);
    // stopping: the puffs fade out and do not start again.
    void Update(Vector2 position, bool stopping);
    // Into the caller's open sprite batch.
    void Draw(Camera& camera);

    Vector2 mDrift;
    CGtTexture* mpTexture = nullptr;
    float mfElapsed = 0.0f;
    vystl::small_block_vector<SmokeItem*> maItems;

private:
    void Clear();
};

} // namespace ZarvoLib
