#pragma once
// The scorch marks explosions leave on the ground, at most 20, oldest first: a new mark beyond
// the limit pushes the oldest out, a quake clears the marks around its hole. Each update lays one
// quad per mark on the sprite manager's scorch-mark group, the newest at alpha 0.5 and each older
// one 0.025 fainter. A mark draws with its own image: the ordinary image on the group's first
// layer, any other (the ice-cream van's white mark) on a layer of its own.

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "XnaSystem/Random.h"
#include "ZarvoLibResources/ImageDictionary.h"

namespace ZarvoLib {

class SpriteManager3d;

struct ScorchMark {
    // Metres; z is the marks' height above the ground.
    Microsoft::Xna::Framework::Vector3 mPosition;
    // The side of the mark, metres.
    float mfSize = 0.0f;
    ImageDictionary::EImage meImage = ImageDictionary::EImage(0);
    // Radians, drawn once; the square's sides along right and down (each size long).
    float mfAngle = 0.0f;
    Microsoft::Xna::Framework::Vector3 mRight;
    Microsoft::Xna::Framework::Vector3 mDown;
};

class ScorchMarkManager {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr int KI_MAX_SCORCH_MARKS = 20;
    static constexpr float KF_Z_SCORCH_MARKS = 0.026f;
    // The newest mark's alpha; each older one is fainter by a twentieth of it.
    static constexpr float KF_NEWEST_ALPHA = 0.5f;

    // Room for the 20 marks is taken here, with the ground at level load: a mark laid during play
    // makes no heap call.
    ScorchMarkManager() { maScorchMarks.reserve(KI_MAX_SCORCH_MARKS); }

    // A new mark at (x, y) of the position, of that size (metres) and image, turned at random;
    // the oldest go first while 20 are kept.
    void Add(Vector3 position, float size, ImageDictionary::EImage image);
    // Removes every mark whose centre lies nearer the centre than its own size plus the radius.
    void RemoveScorchMarksWithinRadius(Vector3 centre, float radius);
    // One quad per mark, oldest first, on the scorch-mark group of the sprites.
    void Update(SpriteManager3d& sprites);
    void Clear() { maScorchMarks.clear(); }
    // The alpha of mark index (0 = oldest) among count marks.
    static float GetAlpha(int index, int count)
    {
        return KF_NEWEST_ALPHA * static_cast<float>(KI_MAX_SCORCH_MARKS + 1 - count + index) /
               static_cast<float>(KI_MAX_SCORCH_MARKS);
    }

    const vystl::vector<ScorchMark>& getScorchMarks() const { return maScorchMarks; }

private:
    vystl::vector<ScorchMark> maScorchMarks;
    // The marks' turns; its own generator, so marks never change the game's draws.
    System::Random mRandom;
};

} // namespace ZarvoLib
