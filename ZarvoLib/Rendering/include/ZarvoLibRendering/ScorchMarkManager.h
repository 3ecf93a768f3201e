#pragma once
// The scorch marks explosions leave on the ground, at most 20, oldest first, in the least form
// the ground needs until they are drawn: the list is kept (a new mark beyond the limit pushes
// the oldest out, a quake clears the marks around its hole), and Update draws nothing yet.

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibResources/ImageDictionary.h"

namespace ZarvoLib {

struct ScorchMark {
    // Metres; z is the marks' height above the ground.
    Microsoft::Xna::Framework::Vector3 mPosition;
    // The side of the mark, metres.
    float mfSize = 0.0f;
    ImageDictionary::EImage meImage = ImageDictionary::EImage(0);
};

class ScorchMarkManager {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr int KI_MAX_SCORCH_MARKS = 20;
    static constexpr float KF_Z_SCORCH_MARKS = 0.026f;

    // A new mark at (x, y) of the position, of that size (metres) and image; the oldest go first
    // while 20 are kept.
    void Add(Vector3 position, float size, ImageDictionary::EImage image);
    // Removes every mark whose centre lies nearer the centre than its own size plus the radius.
    void RemoveScorchMarksWithinRadius(Vector3 centre, float radius);
    void Update() { }
    void Clear() { maScorchMarks.clear(); }

    const vystl::vector<ScorchMark>& getScorchMarks() const { return maScorchMarks; }

private:
    vystl::vector<ScorchMark> maScorchMarks;
};

} // namespace ZarvoLib
