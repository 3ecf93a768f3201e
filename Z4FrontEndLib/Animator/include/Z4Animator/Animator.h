#pragma once
// A set of keyframe timelines addressed by int handles. Handles are indices handed out in order
// 0, 1, 2, ... and stay valid until ClearAllTimelines or destruction; timelines are never removed
// one by one. Objects hold an animator by value and drive their own properties from it: Update once
// per frame with the frame's time step, then read the typed values and the key events.
//
// A handle that names no timeline is answered, never trusted: reads give zero (black for a colour),
// IsPlaying and IsFinished give true, key queries give false, everything else does nothing.
//
// Main thread only; no locking.

#include <string_view>

#include "VySTL/small_block.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"
#include "Z4Animator/Timeline.h"

namespace ZarvoLib {

class Animator {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    // Appends a stopped timeline at time 0 with linear keys and writes its handle.
    void CreateTimeline(int& handle);
    // Clears and rewinds the timeline when the handle names one (keeping the handle); otherwise
    // creates a timeline and writes its handle.
    void CreateOrClearTimeline(int& handle);
    // Deletes the timeline's keys and rewinds it (type kept). Any handle is accepted.
    void ClearKeyframesSafe(int handle);
    // As ClearKeyframesSafe, and hands the keys' storage back. Any handle is accepted.
    void ReleaseKeyframesSafe(int handle);
    // Deletes every timeline; the next one created gets handle 0.
    void ClearAllTimelines();
    bool Exists(int handle) const;

    // Keys at time (seconds) in time order; a key of equal time goes after the earlier ones. A named
    // key is an event for HasReachedKey and HasJustReachedKey.
    void AddKey(int handle, float time, float value);
    void AddKey(int handle, float time, float value, std::string_view name);
    void AddKey(int handle, float time, Vector2 value);
    void AddKey(int handle, float time, Vector2 value, std::string_view name);
    void AddKey(int handle, float time, Vector3 value);
    void AddKey(int handle, float time, Vector3 value, std::string_view name);
    // Copies the pointed-to value now; a null pointer adds nothing.
    void AddKey(int handle, float time, const Vector3* value);
    // Kept as (R, G, B, A), each channel 0..255.
    void AddKey(int handle, float time, Color value);

    // Starts the clock where it stands.
    void Play(int handle);
    // Freezes the clock.
    void Pause(int handle);
    // Stops the timeline and rewinds its clock to 0 (Reset and Stop are the same).
    void Stop(int handle);
    void Reset(int handle);
    void PlayAll();
    void ResetAll();
    // Moves the clock to t seconds without touching the playing flag.
    void SetCurrentTime(int handle, float t);
    void SetCurrentTimeForAll(float t);
    void SetType(int handle, Timeline::EType type);
    // Advances every playing timeline by dt seconds when dt > 0. Every timeline starts a new
    // update, so HasJustReachedKey reports only what this update crossed.
    void Update(float dt);

    // Seconds on the timeline's clock.
    float GetTime(int handle) const;
    // The last key's time in seconds; 0 without keys.
    float GetDuration(int handle) const;
    // Playing and before the last key's time.
    bool IsPlaying(int handle) const;
    // The clock at or past the last key's time (a timeline without keys is finished at once).
    bool IsFinished(int handle) const;
    // Every timeline finished; true without timelines.
    bool AreAllFinished() const;

    // The value at the clock, sampled once per change of the clock, keys or type.
    float GetFloat(int handle);
    Vector2 GetVector2(int handle);
    Vector3 GetVector3(int handle);
    // Each channel clamped to 0..255 and truncated toward zero.
    Color GetColor(int handle);

    // A key of this name lies at or before the clock.
    bool HasReachedKey(int handle, std::string_view name) const;
    // The last update (or clock jump) carried the clock across the key of this name: it is reached
    // now and was not before. A key at time 0 is reached from the start, so it is never reported.
    bool HasJustReachedKey(int handle, std::string_view name) const;
    // Some key of the timeline has this name, whatever its time.
    bool KeyframeExists(int handle, std::string_view name) const;

private:
    Timeline* Find(int handle);
    const Timeline* Find(int handle) const;
    void AddValueKey(int handle, float time, const Timeline::Vector4& value, std::string_view name);

    // From the small-block pools, as the keys are.
    vystl::small_block_vector<Timeline> maTimelines;
};

} // namespace ZarvoLib
