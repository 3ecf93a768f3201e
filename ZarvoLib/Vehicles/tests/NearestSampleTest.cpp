// The nearest-sample search finds what a scan that keeps the first strictly nearer sample from
// FLT_MAX on finds, bit for bit the same choice: ties go to the first, a distance that is not a
// number is never nearest, and nothing below FLT_MAX leaves the first sample.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>

#include "NearestSample.h"

namespace ZarvoLib {
namespace {

template <std::size_t N>
std::size_t ScanForNearest(const std::array<float, N>& x, const std::array<float, N>& y, float px, float py)
{
    float best = FLT_MAX;
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const float dx = x[i] - px;
        const float dy = y[i] - py;
        const float d = dx * dx + dy * dy;
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

// 21 samples along a line 10 m apart (the splined traffic's count, not a multiple of four).
struct Line {
    std::array<float, 21> x{};
    std::array<float, 21> y{};
    Line()
    {
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = 10.0f * static_cast<float>(i);
    }
};

TEST(NearestSample, PicksTheFirstOfTheNearestAndSkipsWhatIsNotANumber)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* why;
        float px, py;
        int nanAt; // a sample made not a number, or -1
        int copyOf; // sample 20 moved onto this sample, or -1
        std::size_t expected;
    };
    const Case cases[] = {
        {"on a sample", 70.0f, 0.0f, -1, -1, 7},
        {"nearer the second of two", 76.0f, 3.0f, -1, -1, 8},
        {"halfway: the first of the tie", 75.0f, 0.0f, -1, -1, 7},
        {"past the end: the last", 500.0f, 0.0f, -1, -1, 20},
        {"before the start: the first", -30.0f, 0.0f, -1, -1, 0},
        {"the nearest is not a number: the next nearest", 70.0f, 0.0f, 7, -1, 6},
        {"the last sample on an earlier one: the earlier", 40.0f, 0.0f, -1, 4, 4},
        {"the point is not a number: the first", nan, 0.0f, -1, -1, 0},
        {"the point at infinity: the first", inf, 0.0f, -1, -1, 0},
        {"every distance at or past FLT_MAX: the first", 0.0f, 2e19f, -1, -1, 0},
    };
    for (const Case& c : cases) {
        Line line;
        if (c.nanAt >= 0)
            line.x[static_cast<std::size_t>(c.nanAt)] = nan;
        if (c.copyOf >= 0)
            line.x[20] = line.x[static_cast<std::size_t>(c.copyOf)];
        EXPECT_EQ(FirstNearestSample(line.x, line.y, c.px, c.py), c.expected) << c.why;
        EXPECT_EQ(ScanForNearest(line.x, line.y, c.px, c.py), c.expected) << c.why << " (the scan)";
    }
}

// Samples and a point drawn at random, half of the coordinates on a few whole metres so that ties
// are common, for a list of N samples.
template <std::size_t N>
void ExpectTheScansChoiceForRandomSamples(std::mt19937& random)
{
    std::uniform_int_distribution<int> spot(-3, 3);
    std::uniform_real_distribution<float> anywhere(-50.0f, 50.0f);
    auto coordinate = [&] { return random() % 2 == 0 ? static_cast<float>(spot(random)) : anywhere(random); };
    for (int trial = 0; trial < 300; ++trial) {
        std::array<float, N> x{};
        std::array<float, N> y{};
        for (std::size_t i = 0; i < N; ++i) {
            x[i] = coordinate();
            y[i] = coordinate();
        }
        const float px = coordinate();
        const float py = coordinate();
        ASSERT_EQ(FirstNearestSample(x, y, px, py), ScanForNearest(x, y, px, py))
            << N << " samples, trial " << trial;
    }
}

TEST(NearestSample, AgreesWithTheScanForRandomSamplesOfManyLengths)
{
    std::mt19937 random(20261219);
    ExpectTheScansChoiceForRandomSamples<1>(random);
    ExpectTheScansChoiceForRandomSamples<3>(random);
    ExpectTheScansChoiceForRandomSamples<4>(random);
    ExpectTheScansChoiceForRandomSamples<21>(random);
    ExpectTheScansChoiceForRandomSamples<29>(random);
    ExpectTheScansChoiceForRandomSamples<32>(random);
}

} // namespace
} // namespace ZarvoLib
