#pragma once
// A lane of the junction where traffic splines start (entry) or end (exit).

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

class Lane {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    enum EType : int { E_START = 0, E_END = 1 };

    // road: index of the stage's road; number: the lane within the road; spline: the first
    // spline index of the lane.
    Lane(EType type, int road, int number, int spline) : meType(type), miRoad(road), miNumber(number)
    {
        maSplines.push_back(spline);
    }

    // Appends the index (duplicates allowed).
    void AddSpline(int spline) { maSplines.push_back(spline); }
    Vector3 getPosition() const { return mPosition; }
    void setPosition(Vector3 position) { mPosition = position; }
    float getRotation() const { return mfRotation; }
    void setRotation(float rotation) { mfRotation = rotation; }

    EType meType;
    int miRoad;
    int miNumber;
    vystl::vector<int> maSplines;
    Vector3 mPosition;
    float mfRotation = 0.0f;
};

} // namespace ZarvoLib
