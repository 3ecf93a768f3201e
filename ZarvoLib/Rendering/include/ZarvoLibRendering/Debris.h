#pragma once
// A burst of 8 to 11 flat pieces (rubble, leaves, bank notes or smoke puffs) thrown out from a
// world point, each spinning, spreading and fading over half a second. Bursts and their pieces
// are made in small-block storage: a vehicle or prop that blows up makes no heap call for them.

#include "VySTL/small_block.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"
#include "XnaSystem/Random.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibRendering/DebrisTypes.h"

namespace ZarvoLib {

// 0: pieces with a slight drift; 1: pieces; 2 and above: smoke puffs.
using ParticleSysType = int;

struct DebrisTypeRow {
    int meType;
    int maImages[3];
    float mfScaleLow;
    float mfScaleHigh;
};

class DebrisTypeList {
public:
    static const DebrisTypeRow maTypes[4];
    // The row of the type, or null for a type outside 0 to 3.
    static const DebrisTypeRow* Find(int type);
};

class DebrisColourList {
public:
    struct Row {
        int meType;
        unsigned char A, R, G, B;
    };
    static const Row maColours[5];
    // The type's colour; white for a type not in the table.
    static Microsoft::Xna::Framework::Graphics::Color GetColour(int type);
};

class Debris : public vystl::small_block_object {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    static constexpr float KF_LIFE = 0.5f;

    class DebrisParticle : public vystl::small_block_object {
    public:
        DebrisParticle(int image, Color colour, float rotationDegrees, Vector3 position, Vector2 offset,
                       Vector2 velocity, float life, float spreadStart, float spreadGrowth, float depth,
                       float scale);
        Vector3 mPosition;
        Vector3 mStartPosition;
        Vector2 mOffset;
        Vector2 mVelocity;
        float mfRotation;
        CGtTexture* mpTexture;
        Color mColour;
        float mfDepth;
        float mfScale;
        Animator mAnimator;
        int miAlphaTimeline = -1;
        int miSpreadTimeline = -1;
        int miSpinTimeline = -1;
    };

    Debris() = default;
    // A burst thrown within 30 degrees either side of direction, or every way for (0, 0). A
    // debris type outside 0 to 3 makes no pieces.
    Debris(ParticleSysType type, Vector3 position, Vector2 direction, float spreadStart, float spreadGrowth,
           float depth, int colour, int debrisType);
    Debris(ParticleSysType type, Vector3 position, float spreadStart, float spreadGrowth, float depth,
           int colour, int debrisType);
    ~Debris();
    Debris(const Debris&) = delete;
    Debris& operator=(const Debris&) = delete;

    void Initialise(ParticleSysType type, Vector3 position, Vector2 direction, float spreadStart,
                    float spreadGrowth, float depth, int colour, int debrisType);
    void Update();
    // Into the caller's open sprite batch.
    void Draw();
    bool IsEmpty() const { return maParticles.empty(); }

    Vector3 mPosition;
    System::Random mRandom;
    vystl::small_block_vector<DebrisParticle*> maParticles;
    const DebrisTypeRow* mpType = nullptr;
    float mfDepth = 0.0f;
};

} // namespace ZarvoLib
