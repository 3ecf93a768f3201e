#pragma once
// An explosion: a flip-book fireball drawn as a 2D sprite at a fixed world point, one random
// explosion sound, and a puff of six smoke sprites that starts a little later and outlives the
// fireball. The frame sets and sound pickers are shared by every explosion and live per level.
// Explosions and their puffs are made in small-block storage: a vehicle or prop that blows up
// during play makes no heap call for them.

#include "VySTL/small_block.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibAudio/RandomAudio.h"
#include "ZarvoLibRendering/TextureSet.h"
#include "ZarvoLibPulse/ObjectId.h"

namespace ZarvoLib {

class Camera;

// The smoke of an explosion: six grey puffs around a point, growing and fading over 1.5 s.
class ExplosionSmoke {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    struct ExplosionSmokeItem : vystl::small_block_object {
        float mfAge = 0.0f;
        float mfLifetime = 0.0f;
        float mfBaseSize = 0.0f; // ground pixels
        Vector2 mOffset; // metres from the smoke's position
        Vector2 mVelocity; // metres per second
        float mfDepth = 0.0f;
        // Nothing without a texture, or outside the item's life.
        void Draw(CGtTexture* texture, Camera& camera, Vector3* centre) const;
    };

    ExplosionSmoke() = default;
    ~ExplosionSmoke();
    ExplosionSmoke(const ExplosionSmoke&) = delete;
    ExplosionSmoke& operator=(const ExplosionSmoke&) = delete;

    // The six puffs at age 0, each drawn at depth.
    void Construct(float depth);
    void Clear();

    Vector2 mDrift;
    CGtTexture* mpTexture = nullptr;
    float mfElapsed = 0.0f;
    vystl::small_block_vector<ExplosionSmokeItem*> maItems;
    float mfLifetime = 0.0f;
    Vector3 mPosition;
};

class Explosion : public vystl::small_block_object {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // The frame set drawn: 0 the plain fireball, 1 the gas tanker's super crash, 2 a building's
    // blast; 3 (a default explosion) draws nothing.
    enum EStyle : int { E_STYLE_DEFAULT = 0, E_STYLE_GAS_TANKER = 1, E_STYLE_BUILDING = 2, E_STYLE_NONE = 3 };
    static constexpr int KI_NUM_STYLES = 3;
    // The size class of the explosion's sound, smallest first; 3 the gas tanker's, 4 the player's.
    enum EAudioSize : int {
        E_AUDIO_SIZE_SMALL = 0,
        E_AUDIO_SIZE_MEDIUM = 1,
        E_AUDIO_SIZE_LARGE = 2,
        E_AUDIO_SIZE_HUGE = 3,
        E_AUDIO_SIZE_PLAYER = 4
    };
    static constexpr int KI_NUM_AUDIO_SIZES = 5;
    // The explosion's sound request: its size, how it follows the position (a mixer proximity
    // type) and the object it belongs to (copied).
    struct AudioParams {
        AudioParams() = default;
        explicit AudioParams(EAudioSize size) : meSize(size) { }
        AudioParams(EAudioSize size, int proximity, const ObjectId* object)
            : meSize(size), miProximity(proximity), mbHasObject(object != nullptr),
              mObject(object != nullptr ? *object : ObjectId())
        {
        }
        EAudioSize meSize = E_AUDIO_SIZE_SMALL;
        int miProximity = 0;
        bool mbHasObject = false;
        ObjectId mObject;
    };

    // The smoke shows once the explosion is older than this, in seconds.
    static constexpr float KF_SMOKE_START = 0.429f;
    // The fireball's frame rate when the game step is 0 at the start.
    static constexpr float KF_FALLBACK_FRAMES_PER_SECOND = 30.0f;

    Explosion() = default;
    ~Explosion();
    Explosion(const Explosion&) = delete;
    Explosion& operator=(const Explosion&) = delete;

    // Starts the explosion at position (metres), its sprites at layerDepth, and plays its sound.
    // Refuses (false, nothing started) without a sound request or for a style outside 0 to 2.
    bool Construct(float layerDepth, EStyle style, Vector3 position, const AudioParams* audio);
    void Update();
    // Inside the caller's open sprite batch; position: the point the smoke follows until 66 % of
    // the fireball has played.
    void Draw(Camera& camera, Vector3 position);
    // Releases the sound.
    void Destruct();

    // The fireball frame shown now, or -1 when none is.
    int GetFrame() const;
    float getLayerDepth() const { return mfDepth; }
    EStyle getStyle() const { return meStyle; }
    Vector3 getPosition() const { return mPosition; }
    float getDuration() const { return mfDuration; }
    float getElapsed() const { return mfElapsed; }
    float getWidth() const { return mfWidth; }
    float getHeight() const { return mfHeight; }
    const ExplosionSmoke& getSmoke() const { return mSmoke; }
    MixerInstance* getAudioInstance() const { return mpAudio; }

    static void LoadLevel();
    static void UnloadLevel();
    static int GetFrameCount(EStyle style);

    static TextureSet maExplosionSets[KI_NUM_STYLES];
    static RandomAudio saRandomAudios[KI_NUM_AUDIO_SIZES];

private:
    float mfDuration = 0.0f;
    float mfElapsed = 0.0f;
    float mfRotation = 0.0f;
    ExplosionSmoke mSmoke;
    float mfDepth = 0.0f;
    Vector3 mPosition;
    EStyle meStyle = E_STYLE_NONE;
    float mfWidth = 0.0f;
    float mfHeight = 0.0f;
    MixerInstance* mpAudio = nullptr;
};

} // namespace ZarvoLib
