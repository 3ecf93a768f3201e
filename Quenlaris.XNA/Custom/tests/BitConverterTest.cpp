/*
 * Checks the byte conversions against hand-written byte arrays and by round trips, and the
 * camera's denoise setting through a substituted hook. Arrays from GetBytes go straight into a
 * unique_ptr of array type, which releases them with delete[].
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "XnaCustom/BitConverter.h"
#include "XnaCustom/WebCam.h"
#include "XnaHardware/HardwareInterface.h"

namespace {

using Microsoft::Xna::Custom::BitConverter;

TEST(BitConverter, ReadsNumbersAtAnyOffsetInMemoryOrder)
{
    // Little-endian reads: from offset 1, 01 00 00 80 gives 0x80000001; from offset 5, 00 00 80 3F
    // gives 0x3F800000, which is 1.0f. The eight bytes from offset 1 join both, the later four as
    // the high half.
    const uint8_t bytes[] = {0xAA, 0x01, 0x00, 0x00, 0x80, 0x00, 0x00, 0x80, 0x3F, 0xFF};
    EXPECT_EQ(BitConverter::ToInt32(bytes, 1), static_cast<int32_t>(0x80000001));
    EXPECT_EQ(BitConverter::ToUInt32(bytes, 1), 0x80000001u);
    EXPECT_EQ(BitConverter::ToSingle(bytes, 5), 1.0f);
    EXPECT_EQ(BitConverter::ToInt64(bytes, 1), 0x3F80000080000001LL);
    EXPECT_TRUE(BitConverter::ToBoolean(bytes, 99, 0));
    EXPECT_FALSE(BitConverter::ToBoolean(bytes, 99, 2));
}

TEST(BitConverter, GetBytesGivesNewArraysInMemoryOrder)
{
    std::unique_ptr<uint8_t[]> one(BitConverter::GetBytes(int32_t(1)));
    EXPECT_EQ(std::vector<uint8_t>(one.get(), one.get() + 4), (std::vector<uint8_t>{1, 0, 0, 0}));
    std::unique_ptr<uint8_t[]> wide(BitConverter::GetBytes(int64_t(0x0102030405060708LL)));
    EXPECT_EQ(BitConverter::ToInt64(wide.get(), 0), 0x0102030405060708LL);
    // The lowest byte, 0x08, comes first; the round trip alone would not show the order.
    EXPECT_EQ(wide[0], 8);
    std::unique_ptr<uint8_t[]> real(BitConverter::GetBytes(-2.5f));
    EXPECT_EQ(BitConverter::ToSingle(real.get(), 0), -2.5f);
    std::unique_ptr<uint8_t[]> flag(BitConverter::GetBytes(true));
    EXPECT_EQ(flag[0], 1);
}

TEST(BitConverter, FloatsKeepTheirBitsAndBoolsAreOneOrZero)
{
    // Negative zero, two NaNs with payload bits and the smallest subnormal. The bits are compared,
    // since a NaN never equals itself and -0.0f equals 0.0f.
    for (const uint32_t bits : {0x80000000u, 0x7FC01234u, 0xFF800001u, 0x00000001u}) {
        float value;
        std::memcpy(&value, &bits, 4);
        std::unique_ptr<uint8_t[]> bytes(BitConverter::GetBytes(value));
        EXPECT_EQ(std::vector<uint8_t>(bytes.get(), bytes.get() + 4),
                  (std::vector<uint8_t>{uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16),
                                        uint8_t(bits >> 24)}));
        const float back = BitConverter::ToSingle(bytes.get(), 0);
        uint32_t backBits;
        std::memcpy(&backBits, &back, 4);
        EXPECT_EQ(backBits, bits);
    }
    std::unique_ptr<uint8_t[]> no(BitConverter::GetBytes(false));
    EXPECT_EQ(no[0], 0);
}

TEST(BitConverter, ToStringWidensBytesUpToTheFirstZero)
{
    // 0xE9 must widen to U+00E9 without sign extension; the zero at index 3 ends the first text
    // and makes a read from there empty.
    const uint8_t bytes[] = {'A', 'b', 0xE9, 0, 'x', 0};
    EXPECT_EQ(BitConverter::ToString(bytes, 0), u"Ab\u00E9");
    EXPECT_EQ(BitConverter::ToString(bytes, 3), u"");
    EXPECT_EQ(BitConverter::ToString(bytes, 4), u"x");
}

TEST(WebCam, DenoiseIsSentOnlyWhenItChanges)
{
    using Microsoft::Xna::Framework::HardwareInterface;
    // Static, so the lambda can use them without a capture.
    static int sCalls;
    static bool sDenoise;
    sCalls = 0;
    HardwareInterface::SetWebCamProperties = [](float brightness, float saturation, bool denoise) {
        EXPECT_EQ(brightness, 0.5f);
        EXPECT_EQ(saturation, 0.5f);
        sDenoise = denoise;
        ++sCalls;
    };
    Microsoft::Xna::Custom::WebCam::setDenoise(false);
    EXPECT_EQ(sCalls, 0);
    Microsoft::Xna::Custom::WebCam::setDenoise(true);
    EXPECT_EQ(sCalls, 1);
    EXPECT_TRUE(sDenoise);
    // Puts the shared flag back to false while the hook is still set, since this change calls it
    // too.
    Microsoft::Xna::Custom::WebCam::setDenoise(false);
    HardwareInterface::SetWebCamProperties = nullptr;
}

} // namespace
