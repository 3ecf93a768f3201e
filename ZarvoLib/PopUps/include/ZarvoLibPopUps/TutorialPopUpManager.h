#pragma once
// The tutorial cards shown during play. Static; main thread only. In this form no card is shown.

namespace ZarvoLib {

class TutorialPopUpManager {
public:
    // One-time set-up when the view initialises.
    static void Construct();
    // Every step once the game is fully loaded.
    static void Update();

    // Test aids: calls since start (or the last ResetCounters).
    struct Counters {
        int miConstruct = 0;
        int miUpdate = 0;
    };
    static const Counters& GetCounters() { return mCounters; }
    static void ResetCounters() { mCounters = Counters(); }

private:
    static Counters mCounters;
};

} // namespace ZarvoLib
