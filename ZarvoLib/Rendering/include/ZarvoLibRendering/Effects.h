#pragma once
// The visual effects a world object owns and deletes: explosion, fires, smoke (also the landing
// puff), splash, debris and twinkles. These forms keep their construction values, count their
// updates and draws, and draw nothing; a fire is finished at once.

#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibWorld/ObjectId.h"

namespace ZarvoLib {

class Camera;

class Explosion {
public:
    // The explosion's look; 1 is the gas tanker's. Styles 1 and 2 shake the camera heavily.
    enum EStyle : int { E_STYLE_DEFAULT = 0, E_STYLE_GAS_TANKER = 1 };
    // The size class of the explosion's sound, smallest first; 3 is the gas tanker's.
    enum EAudioSize : int {
        E_AUDIO_SIZE_SMALL = 0,
        E_AUDIO_SIZE_MEDIUM = 1,
        E_AUDIO_SIZE_LARGE = 2,
        E_AUDIO_SIZE_HUGE = 3
    };
    // The explosion's sound request, passed through to the sound: its size, how it follows the
    // position (a mixer proximity type) and the object it belongs to.
    struct AudioParams {
        AudioParams() = default;
        explicit AudioParams(EAudioSize size) : meSize(size) { }
        AudioParams(EAudioSize size, int proximity, const ObjectId* object)
            : meSize(size), miProximity(proximity), mObject(object != nullptr ? *object : ObjectId())
        {
        }
        EAudioSize meSize = E_AUDIO_SIZE_SMALL;
        int miProximity = 0;
        ObjectId mObject;
    };

    // layerDepth: the draw order; position in metres; audio may be null.
    void Construct(float layerDepth, EStyle style, Microsoft::Xna::Framework::Vector3 position,
                   const AudioParams* audio)
    {
        mfLayerDepth = layerDepth;
        meStyle = style;
        mPosition = position;
        if (audio != nullptr)
            mAudio = *audio;
    }
    void Update() { ++miUpdates; }
    void Draw(Camera& /*camera*/, Microsoft::Xna::Framework::Vector3 /*position*/) { ++miDraws; }

    float getLayerDepth() const { return mfLayerDepth; }
    EStyle getStyle() const { return meStyle; }
    Microsoft::Xna::Framework::Vector3 getPosition() const { return mPosition; }
    const AudioParams& getAudio() const { return mAudio; }
    int getUpdates() const { return miUpdates; }
    int getDraws() const { return miDraws; }

private:
    float mfLayerDepth = 0.0f;
    EStyle meStyle = E_STYLE_DEFAULT;
    Microsoft::Xna::Framework::Vector3 mPosition;
    AudioParams mAudio;
    int miUpdates = 0;
    int miDraws = 0;
};

class Fire {
public:
    void Update() { }
    bool getIsFinished() const { return true; }
    void StopAndDestroyAudio() { }
    void Draw(Camera& /*camera*/, Microsoft::Xna::Framework::Vector3 /*position*/, float /*size*/,
              float /*alpha*/)
    {
    }
};

class Smoke {
public:
    // position in metres; landing: a landing puff; layerDepth: the draw order.
    void Construct(Microsoft::Xna::Framework::Vector2 position, bool landing, float layerDepth)
    {
        mPosition = position;
        mbLanding = landing;
        mfLayerDepth = layerDepth;
    }
    void Update(Microsoft::Xna::Framework::Vector2 position, bool /*landing*/)
    {
        mPosition = position;
        ++miUpdates;
    }
    // Into the view's sprite batch, which the caller has begun, seen through the camera.
    void Draw(Camera& /*camera*/) { ++miDraws; }
    Microsoft::Xna::Framework::Vector2 getPosition() const { return mPosition; }
    float getLayerDepth() const { return mfLayerDepth; }
    bool getIsLanding() const { return mbLanding; }
    int getUpdates() const { return miUpdates; }
    int getDraws() const { return miDraws; }

private:
    Microsoft::Xna::Framework::Vector2 mPosition;
    bool mbLanding = false;
    float mfLayerDepth = 0.0f;
    int miUpdates = 0;
    int miDraws = 0;
};

class Splash {
public:
    explicit Splash(float size) : mfSize(size) { }
    void Update() { }
    void Draw(Camera& /*camera*/, float /*x*/, float /*y*/, float /*z*/) { }
    float getSize() const { return mfSize; }

private:
    float mfSize;
};

class Debris {
public:
    Debris() = default;
    // A burst of pieces: the particle system's kind, where (metres), two shape values (spread
    // and count), the draw order, and the pieces' tint and kind (EDebrisColourType, EDebrisType).
    Debris(int particleSystem, Microsoft::Xna::Framework::Vector3 position, float spread, float count,
           float layerDepth, int colourType, int debrisType)
        : miParticleSystem(particleSystem), mPosition(position), mfSpread(spread), mfCount(count),
          mfLayerDepth(layerDepth), miColourType(colourType), miDebrisType(debrisType)
    {
    }
    void Update() { }
    void Draw() { }

    int miParticleSystem = 0;
    Microsoft::Xna::Framework::Vector3 mPosition;
    float mfSpread = 0.0f;
    float mfCount = 0.0f;
    float mfLayerDepth = 0.0f;
    int miColourType = 0;
    int miDebrisType = 0;
};

// The glints on an untouched object (a feature's target): where and how they sparkle follows the
// object's box.
class Twinkles {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    void Update(const Vector3& position, const Vector3& dimensions, const Vector3& forward,
                const Vector3& right, float /*unused*/)
    {
        mPosition = position;
        mDimensions = dimensions;
        mForward = forward;
        mRight = right;
        ++miUpdates;
    }

    Vector3 mPosition;
    Vector3 mDimensions;
    Vector3 mForward;
    Vector3 mRight;
    int miUpdates = 0;
};

} // namespace ZarvoLib
