#pragma once
// The afterflick flick: once the player's vehicle has crashed, a drag across the junction is
// turned into a flick, its start and current points on the ground, their offset and the drag
// speed measured over the whole drag. A finger already down during the drive-in never becomes a
// flick; the player must touch again. Main thread only.

#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class AfterflickFlickManager {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    enum EState : int { E_STATE_IDLE = 0, E_STATE_TRACKING = 1 };

    void Update(StepTime step);
    // A screen point (platform pixels) on the ground, negative coordinates clamped to 0.
    static Vector3 GetWorldPoint(Vector2 screenPoint);
    // Idle, no flags, both points (-1, -1, 0), no offset or speed. The waiting flag stays.
    void Reset();

    int miState = E_STATE_IDLE;
    bool mbWasHolding = false;
    bool mbJustReleased = false;
    bool mbWaitingForNewTouch = false;
    bool mbHasStart = false;
    Vector3 mStartPoint{-1.0f, -1.0f, 0.0f};
    Vector3 mCurrentPoint{-1.0f, -1.0f, 0.0f};
    float mfOffsetX = 0.0f;
    float mfOffsetY = 0.0f;
    float mfVelocity = 0.0f;
    float mfDragTime = 0.0f;

private:
    void Measure(Vector2 screenPoint);
};

} // namespace ZarvoLib
