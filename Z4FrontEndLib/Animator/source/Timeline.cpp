/*
 * Keeps a timeline's keys sorted by time and turns a clock time into a value. Get asks
 * FindFirstKeyAfter for the segment and blends its two end keys according to the type; GetValue
 * puts a cache in front of Get. Code that moves the clock, changes the type or edits the keys
 * clears mbCacheValid, or the next read would return an old value. SetCurrentTime and Update also
 * save the old clock in mPreviousTime, Update even when it moves nothing.
 */
#include "Z4Animator/Timeline.h"

#include <cmath>

#include "EvenSpeedSpline.h"

namespace ZarvoLib {

namespace {

// The game's tuned single-precision constants for the sine ease.
constexpr float K_PI = 3.14159274f;
constexpr float K_MINUS_HALF_PI = -1.57079637f;

} // namespace

void Timeline::AddKey(float time, const Vector4& value, std::string_view name)
{
    // The search passes over keys of equal time, so a new key lands behind them and ties keep the
    // order in which they were added.
    const std::size_t at = FindFirstKeyAfter(time);
    mKeys.insert(mKeys.begin() + static_cast<std::ptrdiff_t>(at), KeyFrame{vystl::string(name), time, value});
    mbCacheValid = false;
}

void Timeline::ClearKeyframes()
{
    mKeys.clear();
    Reset();
}

void Timeline::ReleaseKeyframes()
{
    decltype(mKeys)().swap(mKeys);
    Reset();
}

std::size_t Timeline::FindFirstKeyAfter(float t)
{
    const std::size_t count = mKeys.size();
    std::size_t i = 0;
    // With keys at 0, 1 and 2 and the cursor at 2, t = 1.5 resumes at index 2, as the key at 1 is
    // not later; t = 0.5 scans from 0 again.
    if (mCursor >= 1 && mCursor < count && mKeys[mCursor - 1].mTime <= t)
        i = mCursor;
    for (; i < count; ++i) {
        if (mKeys[i].mTime > t) {
            mCursor = i;
            return i;
        }
    }
    return count;
}

Timeline::Vector4 Timeline::Get(float t)
{
    if (mKeys.empty())
        return Vector4();
    const std::size_t count = mKeys.size();
    const std::size_t i = FindFirstKeyAfter(t);
    if (i == 0)
        return mKeys.front().mValue;
    if (i == count) {
        mCursor = count - 1;
        return mKeys.back().mValue;
    }

    // k0.mTime <= t < k1.mTime, so the span is positive; the fraction is still clamped, as a
    // span that is tiny or not finite can carry it out of [0, 1] (or to NaN).
    const KeyFrame& k0 = mKeys[i - 1];
    const KeyFrame& k1 = mKeys[i];
    float u = (t - k0.mTime) / (k1.mTime - k0.mTime);
    if (!(u > 0.0f))
        u = 0.0f;
    else if (u > 1.0f)
        u = 1.0f;

    switch (mType) {
    case E_STEP:
        return k0.mValue;
    case E_SMOOTH: {
        // At u = 0.25 the sine is about -0.707 and w about 0.146, so a segment from 10 to 20 gives
        // 11.46.
        const float w = (1.0f + std::sin(K_PI * u + K_MINUS_HALF_PI)) / 2.0f;
        return k0.mValue * (1.0f - w) + k1.mValue * w;
    }
    case E_SPLINE: {
        // The last segment has no key beyond k1, so k1 is passed twice and the curve ends heading
        // nowhere else.
        const KeyFrame& k2 = i + 1 < count ? mKeys[i + 1] : k1;
        return SampleEvenSpeedSpline(k0.mValue, k1.mValue, k2.mValue, u);
    }
    default:
        return k0.mValue * (1.0f - u) + k1.mValue * u;
    }
}

const Timeline::Vector4& Timeline::GetValue()
{
    if (!mbCacheValid) {
        mCachedValue = Get(mCurrentTime);
        mbCacheValid = true;
    }
    return mCachedValue;
}

bool Timeline::HasReachedKey(std::string_view name, float t) const
{
    for (const KeyFrame& key : mKeys) {
        // Keys are in time order, so once one lies past t no later one can have been reached.
        if (key.mTime > t)
            return false;
        if (key.mName == name)
            return true;
    }
    return false;
}

bool Timeline::KeyframeExists(std::string_view name) const
{
    for (const KeyFrame& key : mKeys) {
        if (key.mName == name)
            return true;
    }
    return false;
}

void Timeline::Play()
{
    mbPlaying = true;
    mbCacheValid = false;
}

void Timeline::Pause()
{
    mbPlaying = false;
}

void Timeline::Reset()
{
    mbPlaying = false;
    mCurrentTime = 0.0f;
    mPreviousTime = 0.0f;
    mCursor = 0;
    mbCacheValid = false;
}

void Timeline::SetCurrentTime(float t)
{
    mPreviousTime = mCurrentTime;
    mCurrentTime = t;
    mbCacheValid = false;
}

void Timeline::Update(float dt)
{
    mPreviousTime = mCurrentTime;
    if (mbPlaying && dt > 0.0f) {
        mCurrentTime += dt;
        mbCacheValid = false;
    }
}

void Timeline::setType(EType type)
{
    mType = type;
    mbCacheValid = false;
}

} // namespace ZarvoLib
