#pragma once
// The queue of voice-over lines with their subtitles. Static; main thread only. In this form no
// line is ever queued.

namespace ZarvoLib {

class VoiceOverQueue {
public:
    static void Construct();
    // Once per step when the game is fully loaded.
    static void Update();
    // True while a line's subtitles are on screen (never, in this form; tests set it).
    static bool getShowingSubtitles() { return mbShowingSubtitles; }
    static inline bool mbShowingSubtitles = false;
    // True while lines wait in the queue (never, in this form; tests set it).
    static bool getIsQueuing() { return mbIsQueuing; }
    static inline bool mbIsQueuing = false;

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
