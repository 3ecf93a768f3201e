#pragma once
// Scripted camera moves. A zoom takes the camera from where it stands to a destination look-at,
// distance and elevation, eased on an animator timeline; a three-phase zoom then holds there and
// returns, and the camera's own following takes over again when it ends. The zoom type is also
// its priority: a zoom starts only over a running type of the same or a higher number, so a
// lower number wins and E_ZOOM_NONE lets any zoom start. Moves run on the game timestep, but
// only while the camera is updated, that is while the simulation runs.
//
// The manager also owns the play-area clamp and its limits, which depend on the screen's shape.
// Distances and world positions in metres, elevations in degrees, times in seconds.

#include "XnaFramework/Vector3.h"
#include "Z4Animator/Animator.h"
#include "ZarvoLibPulse/ObjectId.h"

namespace ZarvoLib {

class CameraInstance;

class ZoomManager {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    enum ZoomType : int {
        E_ZOOM_END_STAGE = 0,
        E_ZOOM_PLAYER_LEAVING = 1,
        // Starts even while the camera is unlocked.
        E_ZOOM_DRIVE_IN_AGAIN = 2,
        E_ZOOM_LAST_VEHICLE = 3,
        E_ZOOM_GOOD_COPS = 4,
        E_ZOOM_FEATURE = 5,
        E_ZOOM_LAST_HURRAH = 6,
        E_ZOOM_SPECIAL_VEHICLE = 7,
        E_ZOOM_LAST_ESCAPE = 8,
        E_ZOOM_UNUSED = 9,
        // Its first move reaches 0.6 of the way at half its time.
        E_ZOOM_SMASHBREAKER = 10,
        E_ZOOM_NONE = 11,
    };

    enum EZoomState : int {
        E_STATE_IDLE = 0,
        E_STATE_SINGLE_MOVE = 1,
        E_STATE_FIRST_MOVE = 2,
        E_STATE_HOLD = 3,
        E_STATE_RETURN_MOVE = 4,
    };

    struct ZoomPosition {
        Vector3 mLookAt;
        float mfDistance = 0.0f;
        float mfElevation = 0.0f;
    };

    static constexpr float KF_ZOOMED_IN_DISTANCE = 70.0f;
    static constexpr float KF_ZOOMED_OUT_DISTANCE = 145.0f;
    static constexpr float KF_ZOOMED_IN_FEATURE_DISTANCE = 125.0f;
    static constexpr float KF_MAX_ZOOMED_OUT_DISTANCE = 220.0f;
    // The super features' distance.
    static constexpr float KF_SUPER_FEATURE_DISTANCE = 185.0f;
    static constexpr float KF_STANDARD_DISTANCE = 125.0f;
    static constexpr float KF_STANDARD_ELEVATION = 63.0f;
    static constexpr float KF_ZOOMED_IN_ELEVATION = 60.0f;
    static constexpr float KF_ZOOMED_OUT_ELEVATION = 70.0f;
    static constexpr float KF_ZOOMED_IN_LEFT_CLAMP = 13.0f;
    static constexpr float KF_ZOOMED_OUT_LEFT_CLAMP = 45.0f;
    // The clamp's top and bottom limits (world y) by screen shape; "unlocked" bottoms apply while
    // the camera is unlocked.
    static constexpr float KF_ZOOMED_IN_TOP_CLAMP_16_9 = 66.0f;
    static constexpr float KF_ZOOMED_IN_BOTTOM_CLAMP_16_9 = 110.0f;
    static constexpr float KF_ZOOMED_IN_UNLOCKED_BOTTOM_CLAMP_16_9 = 210.0f;
    static constexpr float KF_ZOOMED_OUT_TOP_CLAMP_16_9 = 60.0f;
    static constexpr float KF_ZOOMED_OUT_BOTTOM_CLAMP_16_9 = 100.0f;
    static constexpr float KF_ZOOMED_OUT_UNLOCKED_BOTTOM_CLAMP_16_9 = 180.0f;
    static constexpr float KF_ZOOMED_IN_TOP_CLAMP_4_3 = 71.0f;
    static constexpr float KF_ZOOMED_IN_BOTTOM_CLAMP_4_3 = 95.0f;
    static constexpr float KF_ZOOMED_IN_UNLOCKED_BOTTOM_CLAMP_4_3 = 205.0f;
    static constexpr float KF_ZOOMED_OUT_TOP_CLAMP_4_3 = 90.0f;
    static constexpr float KF_ZOOMED_OUT_BOTTOM_CLAMP_4_3 = 80.0f;
    static constexpr float KF_ZOOMED_OUT_UNLOCKED_BOTTOM_CLAMP_4_3 = 170.0f;
    static constexpr float KF_ZOOMED_IN_TOP_CLAMP_3_2 = 64.0f;
    static constexpr float KF_ZOOMED_IN_BOTTOM_CLAMP_3_2 = 102.0f;
    static constexpr float KF_ZOOMED_IN_UNLOCKED_BOTTOM_CLAMP_3_2 = 207.0f;
    static constexpr float KF_ZOOMED_OUT_TOP_CLAMP_3_2 = 73.0f;
    static constexpr float KF_ZOOMED_OUT_BOTTOM_CLAMP_3_2 = 85.0f;
    static constexpr float KF_ZOOMED_OUT_UNLOCKED_BOTTOM_CLAMP_3_2 = 177.0f;

    // The clamp limits in force, chosen by the screen's shape at each reset (16:9 at start-up).
    static inline float mfZoomedInTopClamp = KF_ZOOMED_IN_TOP_CLAMP_16_9;
    static inline float mfZoomedOutTopClamp = KF_ZOOMED_OUT_TOP_CLAMP_16_9;
    static inline float mfZoomedInBottomClamp = KF_ZOOMED_IN_BOTTOM_CLAMP_16_9;
    static inline float mfZoomedOutBottomClamp = KF_ZOOMED_OUT_BOTTOM_CLAMP_16_9;
    static inline float mfZoomedInUnlockedBottomClamp = KF_ZOOMED_IN_UNLOCKED_BOTTOM_CLAMP_16_9;
    static inline float mfZoomedOutUnlockedBottomClamp = KF_ZOOMED_OUT_UNLOCKED_BOTTOM_CLAMP_16_9;
    // The traffic vehicle a special-vehicle zoom frames together with the player's vehicle; an
    // invalid id for none. Held by value: the feature that starts the zoom may remake its own
    // record while the zoom runs.
    static inline ObjectId mZoomTrafficId;

    // Zeroed positions, one timeline, then Reset.
    ZoomManager();

    // The look-at p held inside the play area for a camera at the given distance: x within
    // [13 + 32 u, 160 - 40 u] and y within [top, bottom], u = 1 - (145 - distance) / 75 (0 zoomed
    // in, 1 zoomed out, not limited), the limits blended by u from the zoomed-in to the
    // zoomed-out ones; the bottom from the locked or the unlocked pair. The low limits are tested
    // first, so where top exceeds bottom a y below top takes top and any other y takes bottom.
    // z is unchanged.
    static Vector3 ClampToPlayArea(Vector3 p, float distance, bool locked);

    // No zoom (type and previous type E_ZOOM_NONE, state idle, durations -1, positions but the
    // return destination zero) and the clamp limits of the screen's shape, chosen by exact
    // integer tests of View::miScreenWidth and miScreenHeight (16:9, else 4:3, else 3:2; another
    // shape keeps the limits in force).
    void Reset();
    // One camera step: advances the timeline by the game timestep; while a zoom runs, moves to
    // the next phase when the timeline has finished, tracks the destination, and sets mCurrent
    // to the blend of mStart and mDestination at the timeline's value.
    void Update(const CameraInstance& camera);
    // Restarts the timeline for one move of the given seconds: keys 0 at 0 and 1 at the end
    // (and 0.6 at half way for a smashbreaker zoom's first move), eased.
    void SetAndPlayAnimation(float duration);
    void UpdateState();
    void UpdateDestinationPosition(const CameraInstance& camera);

    bool getIsZooming() const { return meZoomType != E_ZOOM_NONE; }

    ZoomType meZoomType = E_ZOOM_NONE;
    ZoomType mePreviousZoomType = E_ZOOM_NONE;
    ZoomPosition mCurrent;
    ZoomPosition mDestination;
    ZoomPosition mReturnDestination;
    ZoomPosition mStart;
    int miZoomState = E_STATE_IDLE;
    float mfFirstDuration = -1.0f;
    float mfHoldDuration = -1.0f;
    float mfReturnDuration = -1.0f;
    Animator mAnimator;
    int miZoomTimeline = -1;
};

} // namespace ZarvoLib
