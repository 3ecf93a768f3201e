#pragma once
// The world screen's player, traffic, parked vehicles and physics world, for the process, with
// the play area's tests, the escapes allowed, the time played, the traffic ambience, the ticker
// tape and the flags the HUD reads. The world screen takes them as its own (WorldScreen::mPlayer,
// WorldScreen::mTrafficManager, ...); the world objects, the vehicles, the features, the HUD and
// the front end's screens, which sit below it, reach them here. Static; main thread only.

#include "XnaFramework/Vector3.h"
#include "XnaFramework/Vector4.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/ArrowId.h"
#include "ZarvoLibWorld/ParkedVehicleManager.h"
#include "ZarvoLibWorld/Player.h"
#include "ZarvoLibWorld/TrafficManager.h"

class b2World;

namespace ZarvoLib {

class MixerInstance;

class WorldScreenObjects {
public:
    // Strictly inside the play area less the margins (metres).
    static bool IsPointInPlayArea(Microsoft::Xna::Framework::Vector3 point, float marginX, float marginY)
    {
        const Microsoft::Xna::Framework::Vector4 r = WorldScreenCamera::K_PLAY_RECTANGLE;
        return r.X + marginX < point.X && point.X < r.Z - marginX && r.Y + marginY < point.Y &&
               point.Y < r.W - marginY;
    }

    // The play area as the traffic sees it: WorldScreenCamera::K_PLAY_RECTANGLE, its far edge 50 m ahead of the
    // player's vehicle unless fixed, the camera locked or no vehicle driven.
    static Microsoft::Xna::Framework::Vector4 GetPlayAreaRectangle(bool fixed);

    // The escapes a level of the arcade mode allows.
    static constexpr int KI_MAX_ESCAPED_VEHICLES = 5;
    static int getMaxEscapingVehicles() { return miMaxNumOfEscapingVehicles; }

    static void setShowingTryAgainMessage(bool showing) { mbShowingTryAgainMessage = showing; }

    // The wave's traffic vehicle behind the arrow: seconds until it comes on screen at its speed
    // (FLT_MAX when not on the road or standing), whether it is on screen, whether it crashed or
    // escaped.
    static float TimeToWaveTrafficVehicleOnScreen(int wave, ArrowId arrow);
    static bool IsWaveTrafficVehicleOnScreen(int wave, ArrowId arrow);
    static bool IsTrafficVehicleCrashedOrEscaped(int wave, ArrowId arrow);

    // A special vehicle was called onto the lane, due in delay seconds: kept for the HUD's
    // announcement (the last call).
    struct SpecialVehicleCall {
        ArrowId mArrow;
        float mfDelay;
        int miLane;
        bool mbReverse;
    };
    static void OnCallSpecialVehicle(ArrowId arrow, float delay, int lane, bool reverse)
    {
        mLastSpecialVehicleCall = SpecialVehicleCall{arrow, delay, lane, reverse};
        ++miSpecialVehicleCalls;
    }
    static inline SpecialVehicleCall mLastSpecialVehicleCall{ArrowId(), 0.0f, -1, false};
    static inline int miSpecialVehicleCalls = 0;

    // Whether the car select's sound needs the others ducked (never).
    static bool getIsCarSelectDuckingNeeded() { return false; }

    // The focal area of the stage being played (left, top, right, bottom; metres); zero without a
    // stage.
    static Microsoft::Xna::Framework::Vector4 getFocalArea();

    // The ticker tape a finale's end showers over the junction.
    static void setIsShoweringTickerTape(bool showing) { mbTickerTape = showing; }
    static bool getIsShoweringTickerTape() { return mbTickerTape; }

    static int getNumEscaped() { return mTrafficManager.getNumEscaped(); }
    static int getNumTotalTraffic() { return mTrafficManager.getNumTotal(); }

    static inline Player mPlayer;
    static inline TrafficManager mTrafficManager;
    static inline ParkedVehicleManager mParkedVehicleManager;
    // The physics world; owned by the world screen, replaced at every stage load, restart and
    // try-again.
    static inline b2World* mPhysicsWorld = nullptr;
    static inline int miMaxNumOfEscapingVehicles = KI_MAX_ESCAPED_VEHICLES;
    // Seconds since the level's play started (-1 before).
    static inline float mfTimeSinceStartedPlaying = -1.0f;
    // The traffic ambience loop the world and the front end's screens play.
    static inline MixerInstance* mAmbienceAudioInstance = nullptr;
    static inline bool mbShowingTryAgainMessage = false;
    static inline bool mbTickerTape = false;
    // Whether the start countdown speaks its numbers.
    static inline bool mbPlayCountdownAudio = true;
    // Test switch: the zudav-over counts as detected (the HUD's tests).
    static inline bool mbZudavOverDetected = false;
};

} // namespace ZarvoLib
