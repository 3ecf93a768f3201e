#pragma once
// The queue of spoken lines. Game code never plays a line itself: it hands the queue a request for
// a range of sound ids (the variants of one line) with a priority, and the queue plays one line at
// a time, lets a more important line wait for (or cut short) the one that plays, remembers per
// range when a line last started and which variant comes next, and shows the line's subtitle
// through the subtitles the flow gives (SetSubtitles) when the player has subtitles on. Static;
// main thread only.

#include <cfloat>
#include <cstdint>
#include <memory>

#include "VySTL/small_block.h"
#include "VySTL/vector.h"
#include "VySTL/vector_map.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibAudio/IVoiceOverSubtitles.h"

namespace ZarvoLib {

class MixerInstance;

namespace VoiceOver {

// A line's priority: the lower the value, the more important the line (0 to 8).
enum EPriority : int32_t {
    E_PRIORITY_LEVEL_COMPLETE = 0,
    E_PRIORITY_FRONT_END = 1,
    E_PRIORITY_FEATURE_SECOND = 2,
    E_PRIORITY_FEATURE_TITLE = 3,
    E_PRIORITY_GOOD_COP = 4,
    E_PRIORITY_PROMPT = 5,
    E_PRIORITY_ESCAPE = 6,
    E_PRIORITY_DEMOLITION = 7,
    E_PRIORITY_DEFAULT = 8,
};

// Whether a line of the priority is cut short by a more important request (1, 4 and 6); lines
// of every other priority play to their end.
inline bool IsInterruptible(int priority)
{
    return priority == E_PRIORITY_FRONT_END || priority == E_PRIORITY_GOOD_COP ||
           priority == E_PRIORITY_ESCAPE;
}

// Kept per range that has started a line.
struct CacheRecord {
    // Lines of the range started (counted for ranges of more than one sound); picks the variant.
    int miPlayCount = 0;
    // Seconds since a line of the range last started; the largest float at first, so the first
    // request of a range always passes its separation.
    float mfTimeSinceTrigger = FLT_MAX;
};

} // namespace VoiceOver

// A request for one line of a range of alternative lines, with its priority and the least time
// (s) since a line of the same range last started for this one to play (0: no such limit). Made in
// small-block storage: play asks for lines all the time.
class VoiceOverRequest : public vystl::small_block_object {
public:
    static constexpr int KI_DEFAULT_PRIORITY = VoiceOver::E_PRIORITY_DEFAULT;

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
    // The separation of the props' demolition speech, seconds.
    static constexpr float KF_TRIGGER_SEPARATION_DEMOLITION = 10.0f;
    // The subtitle's text height and its box for the front-end and in-game lines.
    static constexpr float KF_SUBTITLE_TEXT_HEIGHT = 24.0f;
    static constexpr float KF_SUBTITLE_BOX_WIDTH = 600.0f;
    static constexpr float KF_SUBTITLE_BOX_HEIGHT = 500.0f;
    static constexpr float KF_SUBTITLE_BACKGROUND_ALPHA = 0.6f;
    static constexpr float KF_SUBTITLE_MARGIN = 15.0f;

    // The subtitles that show the lines from now on (null: none); returns the ones they replace.
    static IVoiceOverSubtitles* SetSubtitles(IVoiceOverSubtitles* subtitles);
    // The subtitles given, or, without any, subtitles that are off and show nothing.
    static IVoiceOverSubtitles& GetSubtitles();

    // No line plays, the cache is emptied and the subtitles are built; waiting requests
    // stay. The cache, the waiting list and the logs take their full size here, so play adds to
    // them without a heap call.
    static void Construct();
    // Offers a request; the queue owns it from now on (it is deleted when dropped, discarded or
    // done). Null is ignored.
    static void AddToQueue(VoiceOverRequest* request);
    // Once a frame: the separation clocks advance, a line that stopped (or is to be cut short)
    // ends, or else the waiting request starts; then the subtitles advance.
    static void Update();
    // Drops the waiting request and stops the line that plays with its subtitle; the cache stays.
    static void Release();
    // The level's end began: a line of priority 4 stops (with what waits); others play on.
    static void OnZudavOverStart();
    // The level is unloaded: as Release.
    static void UnloadLevel();
    // A request waits (or a test forces the answer).
    static bool getIsQueuing() { return !maRequestQueue.empty() || mbIsQueuing; }
    // A request waits or a line plays.
    static bool getIsPlaying() { return !maRequestQueue.empty() || mVoiceOver != nullptr; }
    // The subtitles play (or a test forces the answer).
    static bool getShowingSubtitles() { return GetSubtitles().getIsPlaying() || mbShowingSubtitles; }
    // Builds and starts the subtitle of the line with this sound id (Update calls it).
    static void SetupSubtitles(int soundId);

    static const VoiceOverRequest* getPlayingRequest() { return mPlayingRequest.get(); }
    static const MixerInstance* getVoiceOver() { return mVoiceOver; }
    static int getVoiceOverGroup() { return privateVoiceOverGroup; }
    static bool getInterrupt() { return mbInterrupt; }
    // The record of the range's first id; null when none of its lines has started.
    static const VoiceOver::CacheRecord* FindCacheRecord(AudioDictionary::EAudio first);

    // Test aids: answers forced true, and a log of the latest requests offered (copies, oldest
    // first, at most KI_MAX_KEPT), whatever the queue then did with them.
    static inline bool mbShowingSubtitles = false;
    static inline bool mbIsQueuing = false;
    static constexpr int KI_MAX_KEPT = 16;
    static const vystl::vector<VoiceOverRequest>& getRequested() { return maRequested; }
    static void ClearRequested() { maRequested.clear(); }
    // The latest lines started (at most KI_MAX_KEPT) since start or the last ResetCounters, by
    // sound id, oldest first.
    struct Counters {
        int miConstruct = 0;
        int miZudavOverStart = 0;
        int miUnloadLevel = 0;
        int miUpdate = 0;
        vystl::vector<int> maStarted;
    };
    static const Counters& GetCounters() { return mCounters; }
    // Zeroes the counts and empties the log, keeping its storage.
    static void ResetCounters();
    // Back to the start values (tests): as Release, and the cache, the voice-over group, the forced
    // answers, the log of requests and the counters emptied. The subtitles the flow gives stay.
    static void Reset();

private:
    // Ends the line that plays (sound, request, interruption and subtitle); nothing when none.
    static void EndLine();
    static void StartRequest(std::unique_ptr<VoiceOverRequest> request);

    // Owned here, so that what is still queued at the process's exit is freed with it.
    static inline vystl::vector<std::unique_ptr<VoiceOverRequest>> maRequestQueue;
    static inline MixerInstance* mVoiceOver = nullptr;
    static inline std::unique_ptr<VoiceOverRequest> mPlayingRequest;
    static inline bool mbInterrupt = false;
    // Keyed by the range's first sound id alone; ordered by it.
    static inline vystl::vector_map<int, VoiceOver::CacheRecord> mCachedVoiceOver;
    static inline int privateVoiceOverGroup = -1;
    static inline IVoiceOverSubtitles* mpSubtitles = nullptr;

    static Counters mCounters;
    static inline vystl::vector<VoiceOverRequest> maRequested;
};

} // namespace ZarvoLib
