#pragma once
// The aftermath, the closing phase of a classic level, registered with the overlay as "aftermath".
// Once every vehicle of the level has crashed or escaped (the classic meter's bar is filled and no
// segment but its end one waits for a vehicle) it is
// triggered: the aftermath message, a 3 s simulation pause (reason 0), then 3 s after the trigger
// the aftermath runs and every score is multiplied by its multiplier (5, lowered by escapes). From
// 4.5 s after the trigger a 4 s countdown runs while nothing crashes, falls out or burns; anything
// that does stops it and the clock starts again. When the countdown reaches its end the aftermath
// is over and the world screen ends the level. This form runs that logic; its display (the letters,
// the clock and the fires) comes with the HUD's own work.

#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class Aftermath : public HUDComponent {
public:
    static constexpr float KF_COUNTDOWN_GRACE_PERIOD = 4.5f;
    // Seconds after the trigger until the aftermath runs; the countdown's length.
    static constexpr float KF_TRIGGER_PAUSE = 3.0f;
    static constexpr float KF_COUNTDOWN_LENGTH = 4.0f;
    static constexpr int KI_START_MULTIPLIER = 5;

    int getDepthFromParent() const override { return 1; }
    bool getShowable() const override { return mbInAftermath; }
    float getFadedAlpha() const override { return 0.125f; }
    void Reset() override;
    void Update() override;

    void TriggerAftermath();
    // Whether the countdown may run: past the grace period, the player's vehicle is quiet and
    // nothing burns.
    void UpdateShouldCountdown();
    // One more escape: the multiplier drops to 4 after one, 3 after three, 2 after six.
    void VechicleEscaped();
    int GetMultiplier() const { return miMultiplier; }
    bool IsInAftermath() const { return mbInAftermath || mbInAftermathStandIn; }
    bool IsOver() const { return mbOver; }
    bool getIsTriggered() const { return mbTriggered; }
    bool getIsCountingDown() const { return mbCountingDown; }
    // From the trigger until the countdown is over.
    bool getIsDuckingNeeded() const
    {
        return ((mbInAftermath || mbTriggered) && !mbOver) || mbDuckingNeededStandIn;
    }

    // Test switches: the aftermath counts as running, the mixer as needing to duck.
    bool mbDuckingNeededStandIn = false;
    bool mbInAftermathStandIn = false;

private:
    int miNumEscaped = 0;
    int miMultiplier = KI_START_MULTIPLIER;

public:
    // The multiplier as tests set it directly.
    int& miMultiplierStandIn = miMultiplier;

private:
    float mfAftermathTime = 0.0f;
    float mfCountdownTime = 0.0f;
    bool mbCountingDown = false;
    bool mbInAftermath = false;
    bool mbOver = false;
    bool mbTriggered = false;
};

} // namespace ZarvoLib
