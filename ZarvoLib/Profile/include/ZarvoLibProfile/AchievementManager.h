#pragma once
// The game's 20 achievements: progress hooks called by the game's events, and the announcement
// of an achievement won. Static; main thread only. In this form nothing is ever won.

#include "VySTL/string.h"

namespace ZarvoLib {

class AchievementManager {
public:
    // One-time set-up in the deferred load.
    static void Construct();
    // Every step.
    static void Update();
    // True while an achievement is announced and no voice-over subtitle shows.
    static bool getIsShowingAchievement() { return false; }
    // The announced achievement's text.
    static vystl::wstring getCurrentAchievement() { return vystl::wstring(); }
    // Progress: the level's longest chain of destroyed props so far.
    static void OnDemolitionChain(int longest) { miLongestDemolitionChain = longest; }
    // The player's vehicle sank into the named hole or pool ("..._sunk"). No achievement counts
    // holes yet.
    static void OnHoleTriggered(const vystl::wstring& /*name*/) { }
    // A vehicle was hit by the player's smashbreaker blast (counted).
    static void OnPlayerSmashbreakerImpact() { ++mCounters.miPlayerSmashbreakerImpacts; }
    // The player's own blast started: the per-blast counters restart.
    static void OnPlayerSmashbreakerTriggered() { ++mCounters.miPlayerSmashbreakersTriggered; }
    // The stage's count of fired smashbreakers and the level score, as they change.
    static void OnZudavBreakerFired(int count) { mCounters.miZudavBreakersFired = count; }
    static void OnScoreUpdated(int total) { mCounters.miScore = total; }
    // A traffic vehicle left the junction (counted; the escape achievement comes with the
    // achievements' own work).
    static void OnVehicleEscaped(const void* /*vehicle*/) { ++mCounters.miVehiclesEscaped; }

    // The last chain reported (test aid until the achievement itself exists).
    static int miLongestDemolitionChain;

    // Test aids: calls since start (or the last ResetCounters).
    struct Counters {
        int miConstruct = 0;
        int miUpdate = 0;
        int miPlayerSmashbreakerImpacts = 0;
        int miVehiclesEscaped = 0;
        int miPlayerSmashbreakersTriggered = 0;
        int miZudavBreakersFired = 0;
        int miScore = 0;
    };
    static const Counters& GetCounters() { return mCounters; }
    static void ResetCounters()
    {
        mCounters = Counters();
        miLongestDemolitionChain = 0;
    }

private:
    static Counters mCounters;
};

} // namespace ZarvoLib
