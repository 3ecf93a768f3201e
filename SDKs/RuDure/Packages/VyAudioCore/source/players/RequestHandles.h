#pragma once
// Request handles of the players: floats counting 1.0, 2.0, ... 4194304.0 (every value exact in a
// float, and each one plus 0.5 as well), then 1.0 again. A handle alone cannot tell whether it
// came before another one once the count has wrapped, so the counter also keeps how many handles
// it issued: that places the latest issue of every handle on one line, and "was this request made
// before that one" is answered on that line instead of by comparing the floats.

#include <cmath>
#include <cstdint>

namespace Vy::Audio::Core {

class RequestHandleCounter {
public:
    static constexpr float K_MAX_HANDLE = 4194304.0f;

    // The next handle: the last one plus 1.0, or 1.0 after K_MAX_HANDLE.
    float Issue()
    {
        mLast = mLast + 1.0f > K_MAX_HANDLE ? 1.0f : mLast + 1.0f;
        ++mIssued;
        return mLast;
    }
    float Last() const { return mLast; }

    // The issue number of the latest issue of `handle` (1 for the first handle ever issued); 0 for
    // the handle 0.0, which comes before every request; -1 for a value this counter never issued
    // (not a whole number from 1 to K_MAX_HANDLE, or not reached yet).
    int64_t Sequence(float handle) const
    {
        if (handle == 0.0f)
            return 0;
        if (!(handle >= 1.0f && handle <= K_MAX_HANDLE) || std::floor(handle) != handle)
            return -1;
        constexpr int64_t K_RANGE = int64_t(K_MAX_HANDLE);
        const int64_t age = ((int64_t(mLast) - int64_t(handle)) % K_RANGE + K_RANGE) % K_RANGE;
        return uint64_t(age) < mIssued ? int64_t(mIssued) - age : -1;
    }

private:
    float mLast = 0.0f;
    uint64_t mIssued = 0;
};

// Whether the request `handle` of a stream-style player is done: one before the current request
// is; the current one is once nothing plays; a later one is not while its play command waits to
// be handled (above the last handled handle) or was accepted but not yet started (at or below
// the last accepted one), and otherwise is once nothing plays.
inline bool IsStreamRequestDone(float handle, float current, bool nothingPlays, float lastHandled,
                                float lastAccepted)
{
    if (handle < current)
        return true;
    if (handle == current)
        return nothingPlays;
    if (handle > lastHandled || handle <= lastAccepted)
        return false;
    return nothingPlays;
}

} // namespace Vy::Audio::Core
