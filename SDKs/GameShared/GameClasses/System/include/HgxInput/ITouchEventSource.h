#pragma once
// Where the touch device finds the touch events gathered since its last update: the platform
// game object, which the application shell fills from its touch handlers. Points are screen
// pixels.

#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"

namespace HgxInput {

class ITouchEventSource {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    // The room each list of one update's points takes as it is made (the source's, the touch
    // device's): more touches than a hand has fingers, so that no touch in play grows a list.
    static constexpr int KI_RESERVED_POINTS = 16;

    // Touches that ended as taps, and touches that began, since the lists were last cleared.
    virtual const vystl::vector<Vector2>& GetTapPoints() const = 0;
    virtual const vystl::vector<Vector2>& GetTapDownPoints() const = 0;
    // Where the finger is, (-1, -1) when none is down.
    virtual Vector2 GetHoldPoint() const = 0;
    // Where the last touch ended.
    virtual Vector2 GetTouchesEndedPoint() const = 0;
    virtual float GetRotation() const = 0;
    virtual void ClearTapPoints() = 0;
    virtual void ClearTapDownPoints() = 0;

protected:
    ~ITouchEventSource() = default;
};

} // namespace HgxInput
