#pragma once
// The in-game HUD as the world reports to it and the audio mixer reads it: the smashbreaker bar and
// bubble, texts over the junction, the aftermath, whether a HUD message or the wheel of fortune
// plays. The HUD comes with its own work; this form counts what it is told (and the bar keeps the
// highlights asked for) so that the world's reports can be followed, and answers the mixer from
// stand-in state. The parts the mixer reads are static: one of each for the process.

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibHUD/Aftermath.h"

namespace ZarvoLib {

class SmashbreakerBar {
public:
    struct Highlight {
        float mfFrom = 0.0f;
        float mfTo = 0.0f;
    };
    // Highlights the bar between the two charges (percent).
    void AddHighlight(float from, float to) { maHighlights.push_back({from, to}); }

    vystl::vector<Highlight> maHighlights;
};

// The pause button; held while the finger rests on it (stand-in state).
class HUDPause {
public:
    bool IsHolding() const { return mbHolding; }
    bool mbHolding = false;
};

// The prompt that tells a tap's outcome.
class IOSDirectionalPrompt {
public:
    void OnSmashbreaker() { ++miSmashbreakers; }
    void OnNudge() { ++miNudges; }
    int miSmashbreakers = 0;
    int miNudges = 0;
};

// The score counter; it keeps the total it was given.
class HUDScore {
public:
    void AddScore(int points) { miScore += points; }
    int miScore = 0;
};

class HUDOverlay {
public:
    // The player's busted period ended.
    void OnPlayerReleased() { ++miPlayerReleased; }
    // The player's smashbreaker was spent.
    void OnSmashbreakerUnavailable() { ++miSmashbreakerUnavailable; }
    // The player's vehicle hit a force field.
    void OnPlayerBarrierImpact() { ++miPlayerBarrierImpacts; }
    HUDPause mPauseButton;
    IOSDirectionalPrompt mIOSDirectionalPrompt;
    HUDScore mHUDScore;
    int miPlayerReleased = 0;
    int miSmashbreakerUnavailable = 0;
    int miPlayerBarrierImpacts = 0;

    // The player's smashbreaker has become usable: the bubble lights up.
    void OnSmashbreakerAvailable() { ++miSmashbreakerAvailable; }
    // A vehicle drops into a hole.
    void OnVehicleFallingDownHole() { ++miFallingDownHole; }
    // A zero score shown at the world position (metres).
    void AddZeroScoreHUDText(Microsoft::Xna::Framework::Vector3 /*position*/, bool /*traffic*/)
    {
        ++miZeroScoreTexts;
    }
    // The aftermath (the slow end phase after the last zudav) runs.
    bool getIsInAftermath() const { return mbInAftermath; }
    // Whether the level timer has more than the seconds given left (stand-in: the time set
    // below; untimed levels have all the time there is).
    bool IsTimeRemaining(float seconds) const { return mfTimeRemaining > seconds; }
    // A crashed vehicle was pushed out of the junction.
    void OnVehiclePushedOffScreen() { ++miPushedOffScreen; }

    // The HUD message manager shows a message that has not finished. No message shows yet: the
    // stand-in below.
    static bool IsHudMessagePlaying() { return mbHudMessagePlayingStandIn; }
    // The wheel of fortune is in play. Not built yet: the stand-in below.
    static bool IsWheelOfFortunePlaying() { return mbWheelOfFortunePlayingStandIn; }

    SmashbreakerBar mSmashbreakerBar;
    static inline Aftermath mAftermath;

    // Stand-in state and counts.
    bool mbInAftermath = false;
    int miSmashbreakerAvailable = 0;
    int miFallingDownHole = 0;
    int miZeroScoreTexts = 0;
    float mfTimeRemaining = 3.402823466e38f;
    int miPushedOffScreen = 0;
    static inline bool mbHudMessagePlayingStandIn = false;
    static inline bool mbWheelOfFortunePlayingStandIn = false;
};

} // namespace ZarvoLib
