/*
 * Applies each row of the two shift tables to known bytes and compares the result with directly
 * computed indices, then checks the tables' alignment and a few constants.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "qmmath/Constants.h"
#include "qmmath/ShiftTables.h"

namespace {

using qm::math::vpl::gShiftLeftArray;
using qm::math::vpl::gShiftRightArray;

// Applies a pattern as a byte-table lookup does: an index of 0xFF selects a zero byte.
void Shuffle(const std::uint8_t (&source)[16], const std::uint8_t (&pattern)[16], std::uint8_t (&out)[16])
{
    // The out array must not be source, which is still being read while out is filled.
    for (int i = 0; i < 16; ++i)
        out[i] = pattern[i] < 16 ? source[pattern[i]] : 0;
}

TEST(QmMathTables, ShiftRows)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(gShiftLeftArray[0][i], i);
        EXPECT_EQ(gShiftRightArray[0][i], i);
    }
    EXPECT_EQ(gShiftLeftArray[15][0], 15);
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(gShiftLeftArray[15][i], 0xFF);

    // Bytes 100 to 115 are non-zero, so a shifted-in zero cannot pass for a copied byte. With n =
    // 3, left[0] is 103 and left[13] is 0, while right[3] is 100 and right[2] is 0.
    std::uint8_t source[16];
    for (int i = 0; i < 16; ++i)
        source[i] = static_cast<std::uint8_t>(100 + i);
    for (int n = 0; n < 16; ++n) {
        std::uint8_t left[16];
        std::uint8_t right[16];
        Shuffle(source, gShiftLeftArray[n], left);
        Shuffle(source, gShiftRightArray[n], right);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(left[i], i + n < 16 ? source[i + n] : 0) << n;
            EXPECT_EQ(right[i], i >= n ? source[i - n] : 0) << n;
        }
    }
    // Rows are 16 bytes long, so an aligned start puts each row on a 16-byte boundary.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(gShiftLeftArray) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(gShiftRightArray) % 16, 0u);
}

TEST(QmMathTables, Constants)
{
    // Compared as bits, so even a neighbouring float fails.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(qm::math::vpu::gCosMinSlerpAngle.w), 0x3F7F069Eu);
    EXPECT_EQ(qm::math::vpu::gHalfFloatConstants[1].u[0], 127u - 15u);
    EXPECT_EQ(qm::math::vpu::gHalfFloatConstants[2].u[3], 0u);
}

} // namespace
