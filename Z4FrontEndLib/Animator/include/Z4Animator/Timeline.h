#pragma once
// One keyframe timeline: keys sorted by time, a clock, a playing flag and an interpolation type.
// Sampling at the clock gives four floats (see KeyFrame); the value is cached until the clock, the
// keys or the type change. Named keys are events: HasReachedKey tells whether the clock has passed
// one.
//
// The clock starts stopped at 0 and is never clamped: a playing timeline past its last key keeps
// playing and its clock keeps growing, while its value stays at the last key's.

#include <cstddef>
#include <string_view>

#include "VySTL/small_block.h"
#include "XnaFramework/Vector4.h"
#include "Z4Animator/KeyFrame.h"

namespace ZarvoLib {

class Timeline {
public:
    // How values between two keys k0 and k1 are formed, at the fraction u of the way from k0's
    // time to k1's. The numbers are part of the interface: callers pass them as constants.
    enum EType : int {
        E_STEP = 0, // k0's value, held until k1's time
        E_LINEAR = 1, // straight line; also every type other than 0, 2 and 3
        E_SMOOTH = 2, // sine ease, slow at both ends
        E_SPLINE = 3, // Catmull-Rom curve through k0, k0, k1 and the key after k1, at even speed
    };

    using Vector4 = Microsoft::Xna::Framework::Vector4;

    // Adds a key at time (seconds) after every key at or before that time, so keys of equal time
    // stay in the order they were added. The next read sees the new key; the clock is not moved.
    void AddKey(float time, const Vector4& value, std::string_view name);
    // Deletes every key and rewinds as Reset; the interpolation type stays.
    void ClearKeyframes();
    // As ClearKeyframes, and hands the keys' storage back (ClearKeyframes keeps it for the next
    // keys): for a timeline that may rest unused for long.
    void ReleaseKeyframes();

    // The value at time t (seconds): the first key's value before it, the last key's at or after
    // it, interpolated in between; zero without keys. Moves the search hint, hence not const.
    Vector4 Get(float t);
    // The value at the current time; sampled once and kept until the clock, keys or type change.
    const Vector4& GetValue();

    // Whether a key named name (same bytes) lies at or before time t.
    bool HasReachedKey(std::string_view name, float t) const;
    // Whether some key has exactly this name, whatever its time.
    bool KeyframeExists(std::string_view name) const;

    // Playing on; the clock stays where it is.
    void Play();
    // Playing off; the clock stays where it is.
    void Pause();
    // Playing off, clock and previous time 0.
    void Reset();
    // Moves the clock to t (seconds). The time before the jump becomes the previous time, so the
    // jump counts as one move of the clock for the key events.
    void SetCurrentTime(float t);
    // One update of the clock: the current time becomes the previous time, then a playing timeline
    // advances by dt seconds when dt > 0. The previous time is taken on every update, also when
    // the clock does not move, so a key event is reported on one update only.
    void Update(float dt);

    // Seconds.
    float getCurrentTime() const { return mCurrentTime; }
    // Seconds: the clock before its last move (update or jump).
    float getPreviousTime() const { return mPreviousTime; }
    // The last key's time in seconds; 0 without keys.
    float getDuration() const { return mKeys.empty() ? 0.0f : mKeys.back().mTime; }
    bool getPlaying() const { return mbPlaying; }
    std::size_t getKeyCount() const { return mKeys.size(); }
    EType getType() const { return mType; }
    // Takes effect on the next read.
    void setType(EType type);

private:
    // Index of the first key later than t (the key count when there is none). Starts at the
    // remembered segment when that lies at or before t, so a clock moving forward frame by frame
    // finds its segment in a step or two.
    std::size_t FindFirstKeyAfter(float t);

    // From the small-block pools: pop-ups made during play carry timelines of a few keys.
    vystl::small_block_vector<KeyFrame> mKeys;
    float mCurrentTime = 0.0f;
    float mPreviousTime = 0.0f;
    // Search hint shared by key insertion and sampling: the last segment found.
    std::size_t mCursor = 0;
    bool mbPlaying = false;
    EType mType = E_LINEAR;
    Vector4 mCachedValue;
    bool mbCacheValid = false;
};

} // namespace ZarvoLib
