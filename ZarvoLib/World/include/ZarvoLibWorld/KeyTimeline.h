#pragma once
// A timeline of (time, value) keys read with linear interpolation between neighbouring keys:
// before the first key it holds the first value, after the last the last. It plays from 0 on
// Play, advances by the seconds given and tells when it has run past its last key. The keys may
// carry an event name, reported on the advance that reaches the key.

#include <cstddef>

#include "VySTL/vector.h"

namespace ZarvoLib {

class KeyTimeline {
public:
    struct Key {
        float mfTime;
        float mfValue;
        const char* mpEvent;
    };

    KeyTimeline() = default;
    explicit KeyTimeline(vystl::vector<Key> keys) : maKeys(std::move(keys)) { }

    // Back to time 0, stopped.
    void Reset()
    {
        mfTime = 0.0f;
        mfPreviousTime = 0.0f;
        mbPlaying = false;
    }
    void Play() { mbPlaying = true; }
    bool getIsPlaying() const { return mbPlaying; }
    // Moves on while playing; a stopped timeline stays where it is.
    void Advance(float seconds)
    {
        mfPreviousTime = mfTime;
        if (mbPlaying)
            mfTime += seconds;
    }
    bool getIsFinished() const { return maKeys.empty() || mfTime >= maKeys.back().mfTime; }
    float getTime() const { return mfTime; }
    // The value at the current time.
    float GetValue() const
    {
        if (maKeys.empty())
            return 0.0f;
        if (mfTime <= maKeys.front().mfTime)
            return maKeys.front().mfValue;
        for (std::size_t i = 1; i < maKeys.size(); ++i) {
            const Key& a = maKeys[i - 1];
            const Key& b = maKeys[i];
            if (mfTime <= b.mfTime) {
                const float span = b.mfTime - a.mfTime;
                return span > 0.0f ? a.mfValue + (b.mfValue - a.mfValue) * (mfTime - a.mfTime) / span
                                   : b.mfValue;
            }
        }
        return maKeys.back().mfValue;
    }
    // Whether the last advance reached the key with that event (its time passed from before to
    // at or after).
    bool JustReached(const char* event) const
    {
        for (const Key& key : maKeys) {
            if (key.mpEvent != nullptr && SameText(key.mpEvent, event))
                return mfPreviousTime < key.mfTime && mfTime >= key.mfTime;
        }
        return false;
    }

private:
    static bool SameText(const char* a, const char* b)
    {
        while (*a != '\0' && *a == *b) {
            ++a;
            ++b;
        }
        return *a == *b;
    }

    vystl::vector<Key> maKeys;
    float mfTime = 0.0f;
    float mfPreviousTime = 0.0f;
    bool mbPlaying = false;
};

} // namespace ZarvoLib
