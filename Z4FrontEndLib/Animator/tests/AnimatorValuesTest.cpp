/*
 * Checks the values Animator reads back: each interpolation type, typed keys and reads, colour
 * conversion, and awkward keys such as equal times or huge numbers. Most tests build a timeline,
 * set its clock and read it through a typed getter, with SampleAt doing the last two steps for
 * floats. One test compares long random runs with a separate linear interpolation, so that the
 * segment remembered between reads cannot alter a result. Others read between edits to show that
 * no earlier value is served after a change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "XnaFramework/MathHelper.h"
#include "Z4Animator/Animator.h"

using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;
using ZarvoLib::Animator;
using ZarvoLib::Timeline;

namespace {

// Leaves the clock at t, so calls on one timeline follow each other like a playback, and their
// order decides which segment the search starts from.
float SampleAt(Animator& animator, int handle, float t)
{
    animator.SetCurrentTime(handle, t);
    return animator.GetFloat(handle);
}

} // namespace

TEST(AnimatorValues, EachTypeBetweenTwoKeys)
{
    // The step rows allow no tolerance because a key's value is returned as stored; blended rows
    // allow for rounding. Linear at 0.25 is 10 * 0.75 + 20 * 0.25 = 12.5.
    const struct {
        Timeline::EType type;
        float time;
        float value;
        float tolerance;
    } cases[] = {
        {Timeline::E_STEP, 0.0f, 10.0f, 0.0f},
        {Timeline::E_STEP, 0.5f, 10.0f, 0.0f},
        {Timeline::E_STEP, 0.999f, 10.0f, 0.0f},
        {Timeline::E_STEP, 1.0f, 20.0f, 0.0f},
        {Timeline::E_LINEAR, 0.25f, 12.5f, 1e-5f},
        {Timeline::E_LINEAR, 0.5f, 15.0f, 1e-5f},
        {Timeline::EType(7), 0.25f, 12.5f, 1e-5f}, // an unknown type is linear
        {Timeline::E_SMOOTH, 0.25f, 11.464466f, 1e-4f},
        {Timeline::E_SMOOTH, 0.5f, 15.0f, 1e-5f},
        {Timeline::E_SMOOTH, 0.75f, 18.535534f, 1e-4f},
        // On a curve that only climbs, even speed along it is even speed in value.
        {Timeline::E_SPLINE, 0.25f, 12.5f, 1e-4f},
        {Timeline::E_SPLINE, 0.5f, 15.0f, 1e-4f},
        {Timeline::E_SPLINE, 0.9f, 19.0f, 1e-4f},
    };
    for (const auto& c : cases) {
        Animator animator;
        int h = -1;
        animator.CreateTimeline(h);
        animator.SetType(h, c.type);
        animator.AddKey(h, 0.0f, 10.0f);
        animator.AddKey(h, 1.0f, 20.0f);
        EXPECT_NEAR(SampleAt(animator, h, c.time), c.value, c.tolerance) << int(c.type) << " at " << c.time;
        // Outside the keys every type holds the nearest one: 10 before the first, 20 from the last
        // onward.
        EXPECT_EQ(SampleAt(animator, h, -3.0f), 10.0f) << int(c.type);
        EXPECT_EQ(SampleAt(animator, h, 1.0f), 20.0f) << int(c.type);
        EXPECT_EQ(SampleAt(animator, h, 50.0f), 20.0f) << int(c.type);
    }
}

TEST(AnimatorValues, SplineWalksTheCurveAtEvenSpeed)
{
    // A corner: the curve leaves (0, 0), dips below the x axis and arrives at (10, 0) heading up
    // toward the key after it. At even parameter steps the curve is much faster in the middle.
    Animator animator;
    int h = -1;
    animator.CreateTimeline(h);
    animator.SetType(h, Timeline::E_SPLINE);
    animator.AddKey(h, 0.0f, Vector2(0.0f, 0.0f));
    animator.AddKey(h, 1.0f, Vector2(10.0f, 0.0f));
    animator.AddKey(h, 2.0f, Vector2(10.0f, 10.0f));

    std::vector<Vector2> even, byParameter;
    for (int j = 0; j <= 20; ++j) {
        const float u = float(j) / 20.0f;
        animator.SetCurrentTime(h, u);
        even.push_back(animator.GetVector2(h));
        // The reference curve uses the same four points, k0, k0, k1 and k2, per axis: 0, 0, 10, 10
        // for X and 0, 0, 0, 10 for Y, but takes u directly as the curve parameter.
        byParameter.push_back(
            Vector2(MathHelper::CatmullRom(0, 0, 10, 10, u), MathHelper::CatmullRom(0, 0, 0, 10, u)));
    }
    // Ratio of the longest to the shortest gap between neighbouring samples; 1 would be perfectly
    // even speed.
    auto spread = [](const std::vector<Vector2>& points) {
        float lo = 1e9f, hi = 0.0f;
        for (std::size_t j = 1; j < points.size(); ++j) {
            const float d = std::hypot(points[j].X - points[j - 1].X, points[j].Y - points[j - 1].Y);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        return hi / lo;
    };
    // A little slack remains because the walk follows a polyline and a gap that spans one of its
    // corners is slightly shorter in a straight line.
    EXPECT_LT(spread(even), 1.02f);
    EXPECT_GT(spread(byParameter), 2.0f);

    EXPECT_NEAR(even.front().X, 0.0f, 1e-6f);
    // At clock 1.0 the second key is no longer later than the clock, so this sample is already the
    // start of the next segment, which must join at (10, 0).
    EXPECT_NEAR(even.back().X, 10.0f, 1e-5f);
    EXPECT_NEAR(even.back().Y, 0.0f, 1e-5f);
    // At parameter 0.5 the Y of the curve is -10/16, or -0.625, so the middle sits clearly below
    // the axis.
    EXPECT_LT(even[10].Y, -0.1f) << "the middle lies on the curve, not on the chord";
    // The second segment is the last: its curve runs toward the last key itself.
    animator.SetCurrentTime(h, 2.0f);
    // With no key after 2.0 the last value is returned unblended, hence the exact comparison.
    EXPECT_EQ(animator.GetVector2(h).Y, 10.0f);
}

TEST(AnimatorValues, DegenerateKeysGiveFiniteValues)
{
    struct Key {
        float time, value;
    };
    // Each set strains one division or product: spans or lengths of zero or nearly zero, and
    // numbers whose squares exceed the float range of about 3.4e38.
    const std::vector<std::vector<Key>> keySets = {
        {{0, 1}, {0, 2}, {0, 3}, {1, 4}}, // equal times
        {{0, 5}, {1, 5}, {2, 5}}, // a curve of zero length
        {{0, 5}, {1, 5}, {2, 9}}, // zero-length chord, curved segment
        {{1, 0}, {1.0000001f, 10}, {5, -3}}, // the shortest possible span
        {{0, 1e30f}, {1, -1e30f}, {2, 1e30f}}, // huge values
        {{-1e30f, 0}, {0, 1}, {1e30f, 2}}, // huge times
    };
    const float times[] = {-1e30f, -1, 0, 1e-7f, 0.5f, 1, 1.00000005f, 1.5f, 2, 3, 1e30f};
    // The cast runs through the type values 0 to 3, so each set is sampled under each of them.
    for (int type = 0; type <= 3; ++type) {
        for (std::size_t s = 0; s < keySets.size(); ++s) {
            Animator animator;
            int h = -1;
            animator.CreateTimeline(h);
            animator.SetType(h, Timeline::EType(type));
            // Starts beyond every key value in the sets, so the first key replaces both bounds.
            float lo = 1e38f, hi = -1e38f;
            for (const Key& key : keySets[s]) {
                animator.AddKey(h, key.time, key.value);
                lo = std::min(lo, key.value);
                hi = std::max(hi, key.value);
            }
            for (float t : times) {
                const float v = SampleAt(animator, h, t);
                EXPECT_TRUE(std::isfinite(v)) << "type " << type << " set " << s << " at " << t;
                if (type != Timeline::E_SPLINE) { // only the spline may overshoot its keys
                    EXPECT_TRUE(v >= lo && v <= hi) << "type " << type << " set " << s << " at " << t;
                }
            }
        }
    }
}

TEST(AnimatorValues, KeysOfEqualTimeKeepTheirOrder)
{
    Animator animator;
    int h = -1;
    animator.CreateTimeline(h);
    animator.AddKey(h, 1.0f, 10.0f);
    animator.AddKey(h, 1.0f, 20.0f); // later-added: holds from 1.0 on
    animator.AddKey(h, 2.0f, 30.0f);
    // Added last but earliest in time, so it must be sorted to the front for the sample at 0.5 to
    // read 5.
    animator.AddKey(h, 0.0f, 0.0f);
    EXPECT_NEAR(SampleAt(animator, h, 0.5f), 5.0f, 1e-5f); // toward the first key of time 1
    // At the shared time the search passes both keys, so the segment starts at the later-added
    // one.
    EXPECT_EQ(SampleAt(animator, h, 1.0f), 20.0f);
    // Blends from 20, not from 10, toward 30: the middle is 25.
    EXPECT_NEAR(SampleAt(animator, h, 1.5f), 25.0f, 1e-5f);

    int last = -1;
    animator.CreateTimeline(last);
    animator.AddKey(last, 0.0f, 0.0f);
    animator.AddKey(last, 1.0f, 10.0f);
    animator.AddKey(last, 1.0f, 20.0f);
    // The tie now sits at the end of the timeline, where no segment follows; the later-added key
    // must still win.
    EXPECT_EQ(SampleAt(animator, last, 1.0f), 20.0f);
    EXPECT_EQ(SampleAt(animator, last, 3.0f), 20.0f);
    EXPECT_EQ(animator.GetDuration(last), 1.0f);
}

TEST(AnimatorValues, RememberedSegmentNeverChangesTheValue)
{
    // Keys added in random order between samples at random times (forward runs and jumps back):
    // every sample equals plain linear interpolation over the keys sorted by time.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> keyTime(0.0f, 10.0f), sampleTime(-1.0f, 11.0f);
    for (int round = 0; round < 50; ++round) {
        Animator animator;
        int h = -1;
        animator.CreateTimeline(h);
        std::vector<std::pair<float, float>> keys; // sorted by time, equal times in added order
        float clock = 0.0f;
        for (int step = 0; step < 200; ++step) {
            // About a quarter of the steps add a key and a quarter jump the clock; the others, and
            // the steps that add a key, creep forward by 0.05 as a playback does.
            const unsigned action = rng() % 4;
            // The first step of a round always adds a key, so the front and back reads below have
            // something to read.
            if (action == 0 || keys.empty()) {
                // About one added key in three copies the time of an existing one to create ties;
                // the empty check comes first to avoid a remainder by zero.
                const float t =
                    (rng() % 3 == 0 && !keys.empty()) ? keys[rng() % keys.size()].first : keyTime(rng);
                const float v = float(rng() % 1000);
                animator.AddKey(h, t, v);
                // upper_bound finds the first entry later than t, so a tie goes behind its equals,
                // matching the order the timeline keeps.
                const auto at =
                    std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float a, const std::pair<float, float>& k) { return a < k.first; });
                keys.insert(at, {t, v});
            }
            clock = action == 1 ? sampleTime(rng) : clock + 0.05f;
            const auto after =
                std::upper_bound(keys.begin(), keys.end(), clock,
                                 [](float a, const std::pair<float, float>& k) { return a < k.first; });
            float expected;
            if (after == keys.begin())
                expected = keys.front().second;
            else if (after == keys.end())
                expected = keys.back().second;
            else {
                // Neither end of the list applies here, so k0 is at or before the clock and the
                // next key is strictly later, which keeps the divisor positive.
                const auto& k0 = *(after - 1);
                const float u = (clock - k0.first) / (after->first - k0.first);
                expected = k0.second * (1.0f - u) + after->second * u;
            }
            // Values go up to 999, which is why the tolerance is wider than elsewhere. The
            // assertion ends the test at the first mismatch instead of reporting every later step.
            ASSERT_NEAR(SampleAt(animator, h, clock), expected, 1e-2f)
                << "round " << round << " step " << step;
        }
    }
}

TEST(AnimatorValues, OneKeyHoldsAtEveryTime)
{
    // A single key never forms a segment: earlier times give the first key and later ones the
    // last, which are the same, so the type must not matter.
    for (int type = 0; type <= 3; ++type) {
        Animator animator;
        int h = -1;
        animator.CreateTimeline(h);
        animator.SetType(h, Timeline::EType(type));
        animator.AddKey(h, 2.0f, Vector3(1.0f, 2.0f, 3.0f));
        for (float t : {-5.0f, 0.0f, 2.0f, 2.5f, 100.0f}) {
            animator.SetCurrentTime(h, t);
            const Vector3 v = animator.GetVector3(h);
            EXPECT_EQ(v.X, 1.0f);
            EXPECT_EQ(v.Y, 2.0f);
            EXPECT_EQ(v.Z, 3.0f);
        }
    }
}

TEST(AnimatorValues, TypedKeysAndReads)
{
    Animator animator;
    int f = -1, v2 = -1, v3 = -1;
    animator.CreateTimeline(f);
    animator.CreateTimeline(v2);
    animator.CreateTimeline(v3);
    animator.AddKey(f, 0.0f, 4.0f, "named");
    animator.AddKey(v2, 0.0f, Vector2(1.0f, 2.0f), "named");
    Vector3 source(7.0f, 8.0f, 9.0f);
    animator.AddKey(v3, 0.0f, &source);
    source = Vector3(); // the key holds its own copy
    // The cast gives the null its pointer type, so the pointer overload is chosen. The key would
    // have ended the timeline at 1.0, so a duration of 0 shows it was not added.
    animator.AddKey(v3, 1.0f, static_cast<const Vector3*>(nullptr));

    // Keys and reads may differ in width: a float key fills X alone and leaves the rest 0, and a
    // float read of a vector key returns its X.
    EXPECT_EQ(animator.GetVector2(f).X, 4.0f);
    EXPECT_EQ(animator.GetVector2(f).Y, 0.0f);
    EXPECT_EQ(animator.GetFloat(v2), 1.0f);
    EXPECT_EQ(animator.GetVector3(v2).Y, 2.0f);
    EXPECT_EQ(animator.GetVector3(v2).Z, 0.0f);
    EXPECT_EQ(animator.GetVector3(v3).X, 7.0f);
    EXPECT_EQ(animator.GetVector3(v3).Z, 9.0f);
    EXPECT_EQ(animator.GetDuration(v3), 0.0f) << "a null value adds no key";
    EXPECT_TRUE(animator.KeyframeExists(f, "named"));
    EXPECT_FALSE(animator.KeyframeExists(f, "name"));
}

TEST(AnimatorValues, ColourChannels)
{
    Animator animator;
    int h = -1;
    animator.CreateTimeline(h);
    animator.AddKey(h, 0.0f, Color(255, 128, 0, 255));
    // Bytes must survive the trip through the stored float channels unchanged, alpha included.
    EXPECT_EQ(animator.GetColor(h), Color(255, 128, 0, 255));

    // Red from 100 to 200: at 0.279 of the way it is 127.9, which truncates to 127.
    int mix = -1;
    animator.CreateTimeline(mix);
    animator.AddKey(mix, 0.0f, Color(100, 0, 0, 0));
    animator.AddKey(mix, 1.0f, Color(200, 0, 0, 255));
    animator.SetCurrentTime(mix, 0.279f);
    // The float read gives the red channel on the 0 to 255 scale: 100 * 0.721 + 200 * 0.279 =
    // 127.9.
    EXPECT_NEAR(animator.GetFloat(mix), 127.9f, 1e-3f);
    EXPECT_EQ(animator.GetColor(mix).R, 127);
    EXPECT_EQ(animator.GetColor(mix).A, 71); // 71.145

    // A spline overshooting its keys is clamped to a byte on both sides.
    int over = -1;
    animator.CreateTimeline(over);
    animator.SetType(over, Timeline::E_SPLINE);
    animator.AddKey(over, 0.0f, Color(200, 55, 0, 0));
    animator.AddKey(over, 1.0f, Color(255, 0, 0, 0));
    // Red must arrive at 255 already falling toward this key's 0, so it climbs past 255 first;
    // green mirrors it and dips below 0 before rising.
    animator.AddKey(over, 2.0f, Color(0, 255, 0, 0));
    animator.SetCurrentTime(over, 0.9f);
    // First proves that the raw values really leave the byte range, as otherwise the two colour
    // checks below would pass without any clamping.
    EXPECT_GT(animator.GetFloat(over), 256.0f);
    EXPECT_LT(animator.GetVector2(over).Y, -1.0f);
    EXPECT_EQ(animator.GetColor(over).R, 255);
    EXPECT_EQ(animator.GetColor(over).G, 0);
}

TEST(AnimatorValues, EveryReadSeesTheLatestKeysAndType)
{
    Animator animator;
    int h = -1;
    animator.CreateTimeline(h);
    animator.AddKey(h, 0.0f, 10.0f);
    animator.SetCurrentTime(h, 0.25f);
    // This read comes before the edits on purpose: it leaves a computed value behind that each
    // following change must make obsolete.
    EXPECT_EQ(animator.GetFloat(h), 10.0f);

    animator.AddKey(h, 1.0f, 20.0f);
    // The new key turns a held value into a segment: a quarter of the way from 10 to 20 is 12.5,
    // with the clock untouched.
    EXPECT_NEAR(animator.GetFloat(h), 12.5f, 1e-5f) << "a key added after a read";
    animator.SetType(h, Timeline::E_STEP);
    EXPECT_EQ(animator.GetFloat(h), 10.0f) << "a type changed after a read";
    animator.SetType(h, Timeline::E_SMOOTH);
    EXPECT_NEAR(animator.GetFloat(h), 11.4645f, 1e-3f);
    animator.ClearKeyframesSafe(h);
    animator.AddKey(h, 0.0f, 3.0f);
    EXPECT_EQ(animator.GetFloat(h), 3.0f) << "keys replaced after a read";

    animator.AddKey(h, 1.0f, 5.0f);
    animator.SetType(h, Timeline::E_LINEAR);
    animator.Play(h);
    animator.Update(0.5f);
    // Reading 4, halfway from 3 to 5, needs a clock of 0.5, so clearing the keys must have taken
    // the earlier 0.25 back to 0.
    EXPECT_NEAR(animator.GetFloat(h), 4.0f, 1e-5f);
    animator.Update(0.25f);
    EXPECT_NEAR(animator.GetFloat(h), 4.5f, 1e-5f);
    animator.Pause(h);
    animator.Update(0.25f);
    // The paused update leaves the clock at 0.75; had it moved, the last key's 5 would be read.
    EXPECT_NEAR(animator.GetFloat(h), 4.5f, 1e-5f);
    animator.SetCurrentTimeForAll(0.0f);
    EXPECT_EQ(animator.GetFloat(h), 3.0f);
}

TEST(AnimatorValues, KeylessTimelineReadsZero)
{
    Animator animator;
    int h = -1;
    animator.CreateTimeline(h);
    animator.SetCurrentTime(h, 1.0f);
    EXPECT_EQ(animator.GetFloat(h), 0.0f);
    EXPECT_EQ(animator.GetVector3(h).Y, 0.0f);
    // A timeline without keys gives Color(), whereas a handle that names no timeline is expected
    // to give Color::getBlack().
    EXPECT_EQ(animator.GetColor(h), Color());
}
