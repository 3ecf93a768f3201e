#pragma once
// The visual effects a world object owns and deletes: explosion, fires, smoke (also the landing
// puff), splash, debris and twinkles. These forms keep their construction values and draw
// nothing; a fire is finished at once.

#include "XnaFramework/Vector2.h"

namespace ZarvoLib {

class Explosion {
public:
    // The explosion's look; 1 is the gas tanker's.
    enum EStyle : int { E_STYLE_DEFAULT = 0 };
    // The size class of the explosion's sound, smallest first; 3 is the gas tanker's.
    enum EAudioSize : int {
        E_AUDIO_SIZE_SMALL = 0,
        E_AUDIO_SIZE_MEDIUM = 1,
        E_AUDIO_SIZE_LARGE = 2,
        E_AUDIO_SIZE_HUGE = 3
    };
    // The explosion's sound request, passed through to the sound.
    struct AudioParams { };
    void Update() { }
};

class Fire {
public:
    void Update() { }
    bool getIsFinished() const { return true; }
    void StopAndDestroyAudio() { }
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
    void Update(Microsoft::Xna::Framework::Vector2 position, bool /*landing*/) { mPosition = position; }
    Microsoft::Xna::Framework::Vector2 getPosition() const { return mPosition; }
    float getLayerDepth() const { return mfLayerDepth; }
    bool getIsLanding() const { return mbLanding; }

private:
    Microsoft::Xna::Framework::Vector2 mPosition;
    bool mbLanding = false;
    float mfLayerDepth = 0.0f;
};

class Splash {
public:
    explicit Splash(float size) : mfSize(size) { }
    void Update() { }
    float getSize() const { return mfSize; }

private:
    float mfSize;
};

class Debris {
public:
    void Update() { }
};

class Twinkles { };

} // namespace ZarvoLib
