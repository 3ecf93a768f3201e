#pragma once
// The tutorial cards shown during play. Static; main thread only. In this form no card is shown.

namespace ZarvoLib {

class TutorialPopUpManager {
public:
    // One-time set-up when the view initialises.
    static void Construct();
    // Every step once the game is fully loaded.
    static void Update();
    // The world screen's moments that may bring a card: a level starts playing; a traffic vehicle
    // escapes in the classic mode, in the arcade mode. Counted only in this form.
    static void OnDriveIn() { ++mCounters.miDriveIn; }
    static void OnClassicEscape() { ++mCounters.miClassicEscape; }
    static void OnArcadeEscape() { ++mCounters.miArcadeEscape; }

    // Test aids: calls since start (or the last ResetCounters).
    struct Counters {
        int miConstruct = 0;
        int miUpdate = 0;
        int miDriveIn = 0;
        int miClassicEscape = 0;
        int miArcadeEscape = 0;
    };
    static const Counters& GetCounters() { return mCounters; }
    static void ResetCounters() { mCounters = Counters(); }

private:
    static Counters mCounters;
};

} // namespace ZarvoLib
