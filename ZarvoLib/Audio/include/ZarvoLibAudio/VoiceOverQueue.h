#pragma once
// The queue of voice-over lines with their subtitles. Static; main thread only. In this form no
// line is ever played: a request is taken and kept among the latest ones asked for (tests read
// them), and nothing else happens.

#include "VySTL/vector.h"
#include "ZarvoLibAudio/AudioDictionary.h"

namespace ZarvoLib {

// A request for one line of a run of alternative voice-over lines, with its priority (a higher
// priority is played first) and the least time (s) since a line of the same run last played for
// this one to play (0: no such limit).
class VoiceOverRequest {
public:
    static constexpr int KI_DEFAULT_PRIORITY = 8;

    explicit VoiceOverRequest(AudioDictionary::Range range) : VoiceOverRequest(range, KI_DEFAULT_PRIORITY) { }
    VoiceOverRequest(AudioDictionary::Range range, int priority) : mRange(range), miPriority(priority) { }
    VoiceOverRequest(AudioDictionary::Range range, float minInterval, int priority)
        : mRange(range), miPriority(priority), mfMinInterval(minInterval)
    {
    }

    AudioDictionary::Range mRange;
    int miPriority;
    float mfMinInterval = 0.0f;
};

class VoiceOverQueue {
public:
    static void Construct();
    // The level's end began; the level is unloaded (counted only in this form).
    static void OnZudavOverStart() { ++mCounters.miZudavOverStart; }
    static void UnloadLevel() { ++mCounters.miUnloadLevel; }
    // Once per step when the game is fully loaded.
    static void Update();
    // True while a line's subtitles are on screen (never, in this form; tests set it).
    static bool getShowingSubtitles() { return mbShowingSubtitles; }
    static inline bool mbShowingSubtitles = false;
    // True while lines wait in the queue (never, in this form; tests set it).
    static bool getIsQueuing() { return mbIsQueuing; }
    static inline bool mbIsQueuing = false;
    // Takes the request (owned from now on).
    static void AddToQueue(VoiceOverRequest* request);
    // The latest requests taken, oldest first (at most KI_MAX_KEPT).
    static constexpr int KI_MAX_KEPT = 16;
    static const vystl::vector<VoiceOverRequest>& getRequested() { return maRequested; }
    static void ClearRequested() { maRequested.clear(); }

    // Test aids: calls since start (or the last ResetCounters).
    struct Counters {
        int miConstruct = 0;
        int miZudavOverStart = 0;
        int miUnloadLevel = 0;
        int miUpdate = 0;
    };
    static const Counters& GetCounters() { return mCounters; }
    static void ResetCounters() { mCounters = Counters(); }

private:
    static Counters mCounters;
    static inline vystl::vector<VoiceOverRequest> maRequested;
};

} // namespace ZarvoLib
