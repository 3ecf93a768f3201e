// Moving vertices into the world: every component is the column sum taken in its fixed order,
// each product rounded on its own, bit for bit; the texture coordinate is kept; nothing is written
// outside the vertices asked for.

#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "MovedVertices.h"

namespace Vdl = Quenlaris::Vdl;

namespace {

constexpr size_t K_FLOATS = 8;

uint32_t Bits(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// One component the slow way: volatile keeps each product and sum rounded on its own.
float Sum(const float* m, int row, float x, float y, float z, float w)
{
    volatile float s = m[row] * x;
    volatile float t = m[4 + row] * y;
    s = s + t;
    t = m[8 + row] * z;
    s = s + t;
    t = m[12 + row] * w;
    return s + t;
}

TEST(MovedVertices, EachComponentIsTheColumnSumInItsOrderBitForBit)
{
    std::mt19937 random(20261219);
    // Values of mixed magnitudes, so that a sum taken in another order rounds otherwise.
    std::uniform_real_distribution<float> mantissa(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponent(-12, 12);
    auto value = [&] { return std::ldexp(mantissa(random), exponent(random)); };
    for (int trial = 0; trial < 50; ++trial) {
        float world[16];
        for (float& m : world)
            m = value();
        constexpr size_t K_COUNT = 41;
        std::vector<float> in(K_COUNT * K_FLOATS);
        for (float& f : in)
            f = value();
        // Sentinels a vertex before and after the ones asked for.
        const float K_SENTINEL = 12345.5f;
        std::vector<float> out((K_COUNT + 2) * K_FLOATS, K_SENTINEL);
        Vdl::MoveVertices(world, in.data(), K_COUNT, out.data() + K_FLOATS);
        for (size_t v = 0; v < K_COUNT; ++v) {
            const float* p = &in[v * K_FLOATS];
            const float* o = &out[(v + 1) * K_FLOATS];
            for (int r = 0; r < 3; ++r) {
                ASSERT_EQ(Bits(o[r]), Bits(Sum(world, r, p[0], p[1], p[2], 1.0f)))
                    << "trial " << trial << ", vertex " << v << ", position " << r;
                // The normal's sum has no fourth term: adding m12 x 0 would turn -0 into 0.
                volatile float s = world[r] * p[3];
                volatile float t = world[4 + r] * p[4];
                s = s + t;
                t = world[8 + r] * p[5];
                ASSERT_EQ(Bits(o[3 + r]), Bits(s + t))
                    << "trial " << trial << ", vertex " << v << ", normal " << r;
            }
            EXPECT_EQ(Bits(o[6]), Bits(p[6]));
            EXPECT_EQ(Bits(o[7]), Bits(p[7]));
        }
        for (size_t i = 0; i < K_FLOATS; ++i) {
            EXPECT_EQ(out[i], K_SENTINEL) << "before the first vertex";
            EXPECT_EQ(out[(K_COUNT + 1) * K_FLOATS + i], K_SENTINEL) << "after the last vertex";
        }
    }
}

// The identity moves nothing: positions and normals without a zero of sign minus, and texture
// coordinates whatever they hold (-0 included), come out as they went in.
TEST(MovedVertices, TheIdentityKeepsTheVertices)
{
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float in[2 * K_FLOATS] = {1.5f, -2.25f, 1e-30f, 0,    1,     0, -0.0f, 0.75f,
                                    -7,   3,      1e20f,  0.6f, -0.8f, 0, 0.5f,  -0.0f};
    float out[2 * K_FLOATS];
    Vdl::MoveVertices(identity, in, 2, out);
    for (size_t i = 0; i < 2 * K_FLOATS; ++i)
        EXPECT_EQ(Bits(out[i]), Bits(in[i])) << "float " << i;
}

} // namespace
