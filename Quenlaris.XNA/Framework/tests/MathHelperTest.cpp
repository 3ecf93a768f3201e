/*
 * Pins down the scalar helpers and vector operators at the points where a tidier implementation
 * would give other results: inexact constants, signed zeros, NaN and unclamped interpolation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "XnaFramework/MathHelper.h"
#include "XnaFramework/Vector4.h"

using namespace Microsoft::Xna::Framework;

TEST(MathHelper, ConstantsAreTheTunedFloatsNotTheExactValues)
{
    EXPECT_EQ(MathHelper::Pi, 3.14159f);
    // The degree factor is inexact too: an exact one would give about 179.99985 for this Pi.
    EXPECT_FLOAT_EQ(MathHelper::ToDegrees(MathHelper::Pi), 179.99973f);
    EXPECT_NE(MathHelper::ToDegrees(MathHelper::Pi), 180.0f);
    EXPECT_EQ(MathHelper::ToRadians(180.0f), 180.0f * 0.017453305f);
}

TEST(MathHelper, MaxAndMinReturnTheSecondWhenEqualOrNaN)
{
    const float nan = std::nanf("");
    const float negativeZero = -0.0f;
    // The two zeros compare equal, so only the sign bit shows which argument was returned.
    EXPECT_TRUE(std::signbit(MathHelper::Max(0.0f, negativeZero)));
    EXPECT_FALSE(std::signbit(MathHelper::Min(negativeZero, 0.0f)));
    // Comparisons with NaN are false, so the second argument wins: 2 here, but NaN when the order
    // is swapped.
    EXPECT_EQ(MathHelper::Max(nan, 2.0f), 2.0f);
    EXPECT_TRUE(std::isnan(MathHelper::Max(2.0f, nan)));
    EXPECT_EQ(MathHelper::Min(nan, 2.0f), 2.0f);
    EXPECT_EQ(MathHelper::Max(1.0f, 3.0f), 3.0f);
    EXPECT_EQ(MathHelper::Min(1.0f, 3.0f), 1.0f);
}

TEST(MathHelper, CatmullRomPassesThroughTheInnerPoints)
{
    EXPECT_FLOAT_EQ(MathHelper::CatmullRom(0, 1, 2, 3, 0), 1.0f);
    EXPECT_FLOAT_EQ(MathHelper::CatmullRom(0, 1, 2, 3, 1), 2.0f);
    EXPECT_FLOAT_EQ(MathHelper::CatmullRom(0, 1, 2, 3, 0.5f), 1.5f);
    // Halfway, the weights are -1/16, 9/16, 9/16 and -1/16, so a lone 1 in third place gives
    // 0.5625.
    EXPECT_FLOAT_EQ(MathHelper::CatmullRom(0, 0, 1, 0, 0.5f), 0.5625f);
    // The amount is not clamped: 2 + (4 - 2) * 1.5 = 5.
    EXPECT_EQ(MathHelper::Lerp(2, 4, 1.5f), 5.0f);
}

TEST(Vector, OperationsAndConstants)
{
    EXPECT_EQ(Vector3::mForward.Z, -1.0f);
    EXPECT_EQ(Vector3::getUp().Y, 1.0f);
    const Vector3 c = Vector3::Cross(Vector3::mUnitX, Vector3::mUnitY);
    EXPECT_FALSE(c != Vector3::mUnitZ);
    EXPECT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, 5, 6)), 32.0f);
    EXPECT_EQ(Vector3(3, 4, 0).Length(), 5.0f);
    EXPECT_EQ(Vector3::DistanceSquared(Vector3(1, 1, 1), Vector3(2, 3, 4)), 14.0f);
    Vector3 v(2, 3, 4);
    EXPECT_FALSE((v += Vector3(1)) != Vector3(3, 4, 5));
    EXPECT_FALSE((v /= 2.0f) != Vector3(1.5f, 2, 2.5f));
    EXPECT_FALSE(Vector3(1, 2, 3) * Vector3(2, 2, 2) != Vector3(2, 4, 6));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 4));
    Vector3 zero;
    // A zero vector has no length to divide by, so callers get non-finite components, not zeros.
    zero.Normalize();
    EXPECT_FALSE(std::isfinite(zero.X));
    // Equal tangents cancel at the midpoint, their weights being 0.125 and -0.125.
    const Vector3 h = Vector3::Hermite(Vector3(0), Vector3(1), Vector3(1), Vector3(1), 0.5f);
    EXPECT_FLOAT_EQ(h.X, 0.5f);
    EXPECT_FALSE(Vector3::Lerp(Vector3(0), Vector3(2), 0.25f) != Vector3(0.5f));
    // W counts towards the length: 1 + 4 + 4 + 16 = 25.
    EXPECT_EQ(Vector4(1, 2, 2, 4).Length(), 5.0f);
}
