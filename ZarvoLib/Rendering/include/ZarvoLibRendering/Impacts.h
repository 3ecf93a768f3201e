#pragma once
// What marks a hit in the junction: bursts of sparks where vehicles and props are hit (at most
// 12 alive), the force-field flash where the player's vehicle hits a barrier, and the water
// splash over an object that sinks.

#include <cstddef>

#include "VySTL/small_block.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibRendering/Particles.h"
#include "ZarvoLibRendering/TextureSet.h"

namespace ZarvoLib {

class Camera;

class Impact3D {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // The most sparks one hit throws.
    static constexpr int KI_MAX_SPARKS = 30;

    // 3 sparks below a hit speed of 10, up to 30 at 30 and above, thrown from position.
    Impact3D(Vector3 position, Vector2 velocity);
    ~Impact3D() = default;
    Impact3D(const Impact3D&) = delete;
    Impact3D& operator=(const Impact3D&) = delete;

    // Impacts come and go with every hit: they live in a fixed pool of as many as can be alive.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

    // The number of sparks a hit of the speed throws.
    static int SparkCount(float speed);
    bool IsAlive() const;

    // The first miCount of the impact's own sparks.
    Effects::Spark* mpSparks;
    Vector3 mPosition;
    int miCount;

private:
    Effects::Spark maSparks[KI_MAX_SPARKS];
};

class ImpactManager3D {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr int KI_MAX_IMPACTS = 12;

    ImpactManager3D() = default;
    ~ImpactManager3D();
    ImpactManager3D(const ImpactManager3D&) = delete;
    ImpactManager3D& operator=(const ImpactManager3D&) = delete;

    // A new impact, last; the oldest go first while 12 are alive.
    void AddNewImpact(Vector3 position, Vector2 velocity);
    // Sparks moved and drawn; impacts whose sparks have all expired go.
    void Update();
    // Every impact goes; the list keeps room for as many as can be alive.
    void Clear();

    vystl::vector<Impact3D*> maImpacts;
};

class BarrierImpact {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    BarrierImpact() = default;
    ~BarrierImpact();
    BarrierImpact(const BarrierImpact&) = delete;
    BarrierImpact& operator=(const BarrierImpact&) = delete;

    void Construct();
    // Gives the impact's sound back to the mixer (the world's end); Construct makes it again.
    void Release();
    void LoadLevel();
    // The flash turned by the force field's direction: 90 degrees for (1, 0), 270 for (-1, 0),
    // 180 for (0, 1), 0 for any other.
    void StartImpact(const Vector3* position, const Vector2* direction);
    void Update();
    // Into the caller's open sprite batch.
    void Draw();
    float GetFlash();

    float mfAngle = 0.0f;
    Vector3 mPosition;
    Animator mAnimator;
    CGtTexture* mpTexture = nullptr;
    MixerInstance* mpSound = nullptr;
    int miFlashTimeline = -1;
};

// Made as an object falls into water, in play: in small-block storage.
class Splash : public vystl::small_block_object {
public:
    static constexpr int KI_NUM_FRAMES = 30;

    explicit Splash(float duration) : mfDuration(duration) { }
    void Update();
    // The current frame at (x, y) into the caller's open sprite batch, while it plays.
    void Draw(Camera& camera, float x, float y, float unused);
    // The frame shown now, or -1 once it has played.
    int GetFrame() const;
    float getDuration() const { return mfDuration; }
    float getTime() const { return mfTime; }

    static void LoadLevel();
    static void UnloadLevel();
    static TextureSet mSplashTextureSet;

private:
    float mfDuration;
    float mfTime = 0.0f;
};

// The world's flat impact list: nothing adds to it, so it stays empty.
class Impact;
class ImpactManager {
public:
    ImpactManager() = default;
    void Clear() { maImpacts.clear(); }
    void Update() { }
    void Draw(Camera& /*camera*/) { }
    vystl::vector<Impact*> maImpacts;
};

} // namespace ZarvoLib
