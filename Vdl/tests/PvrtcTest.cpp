/*
 * Checks the 4 bits per pixel texture codec from both ends. Images made here go through the
 * encoder and back through the decoder, and the loss is measured in decibels. The decoder's parts
 * (data size, block order, colour unpacking, modulation) are also pinned to exact values. The last
 * test rebuilds each decoded pixel from those same parts, so it shows that the decoder agrees with
 * them, while the pinned values anchor the parts themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "DataBuilder/PvrtcEncoder.h"
#include "Vdl/PvrtcDecoder.h"

namespace Pvrtc = Quenlaris::Vdl::Pvrtc;

namespace {

// Dividing by size - 1 makes the last column and row reach exactly 255, so size must be at least
// 2. At size 64, x = 1 gives 255 / 63 = 4 and x = 63 gives 255.
std::vector<uint8_t> Gradient(int size)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / (size - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (size - 1));
            p[2] = static_cast<uint8_t>((x + y) * 255 / (2 * size - 2));
            p[3] = 255;
        }
    return rgba;
}

// Averages over all bytes, alpha included, and b must be at least as long as a. A mean square
// error of 65 gives about 30 dB, an error of some 8 levels per byte.
double Psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
    const double mse = sum / a.size();
    // Equal images would divide by zero, so they get a fixed high score instead.
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

TEST(Pvrtc, GradientRoundTripReachesThirtyDecibels)
{
    for (int size : {64, 128, 256}) {
        const std::vector<uint8_t> image = Gradient(size);
        std::vector<uint8_t> data;
        ASSERT_TRUE(DataBuilder::EncodePvrtc4bpp(image.data(), size, size, &data));
        ASSERT_EQ(data.size(), static_cast<size_t>(size) * size / 2);
        std::vector<uint8_t> decoded(image.size());
        ASSERT_TRUE(Pvrtc::Decode4bpp(data.data(), data.size(), size, size, decoded.data()));
        const double psnr = Psnr(image, decoded);
        EXPECT_GE(psnr, 30.0) << "size " << size;
        std::printf("gradient %dx%d: %.1f dB\n", size, size, psnr);
    }
}

TEST(Pvrtc, TranslucentAreasKeepTheirAlpha)
{
    // Alpha falls smoothly from the middle outwards; the outer ring is fully transparent.
    const int size = 64;
    std::vector<uint8_t> image(size * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &image[(y * size + x) * 4];
            // The middle lies between pixels 31 and 32. Alpha reaches 0 at a radius of 25.5, so
            // pixel (2, 2), at about 41.7, is clear, and pixel (32, 32), at about 0.7, has alpha
            // 247.
            const double r = std::hypot(x - 31.5, y - 31.5);
            p[0] = 200, p[1] = static_cast<uint8_t>(x * 4), p[2] = 90;
            p[3] = static_cast<uint8_t>(std::clamp(255.0 - r * 10.0, 0.0, 255.0));
        }
    std::vector<uint8_t> data, decoded(image.size());
    ASSERT_TRUE(DataBuilder::EncodePvrtc4bpp(image.data(), size, size, &data));
    ASSERT_TRUE(Pvrtc::Decode4bpp(data.data(), data.size(), size, size, decoded.data()));
    EXPECT_GE(Psnr(image, decoded), 30.0);
    // The total error could hide a wrong alpha in a few places, so one clear and one nearly opaque
    // pixel are checked on their own, with some room for loss.
    EXPECT_LE(decoded[(2 * size + 2) * 4 + 3], 8);
    EXPECT_GE(decoded[(32 * size + 32) * 4 + 3], 230);
}

TEST(Pvrtc, SizesAndShortDataAreRefused)
{
    std::vector<uint8_t> data(512), out(32 * 32 * 4, 0xAB);
    EXPECT_EQ(Pvrtc::GetDataSize(32, 32), 512u);
    // Oblong sizes are accepted: 16 x 64 / 2 is 512 bytes, as for 32 x 32.
    EXPECT_EQ(Pvrtc::GetDataSize(16, 64), 512u);
    for (auto [w, h] : {std::pair{4, 4}, {24, 32}, {0, 32}, {-32, 32}, {32, 7}})
        EXPECT_EQ(Pvrtc::GetDataSize(w, h), 0u) << w << "x" << h;
    // One byte short of the 512 needed; the next call has enough bytes but a width that is no
    // power of two.
    EXPECT_FALSE(Pvrtc::Decode4bpp(data.data(), 511, 32, 32, out.data()));
    EXPECT_FALSE(Pvrtc::Decode4bpp(data.data(), 512, 24, 32, out.data()));
    EXPECT_EQ(out[0], 0xAB);
    EXPECT_TRUE(Pvrtc::Decode4bpp(data.data(), 512, 32, 32, out.data()));
    std::vector<uint8_t> small;
    // 12 is a multiple of the block size but no power of two; the buffer is large enough, so only
    // the size can be the cause.
    EXPECT_FALSE(DataBuilder::EncodePvrtc4bpp(out.data(), 12, 12, &small));
}

TEST(Pvrtc, BlocksLieInMortonOrderWithYInTheLowBit)
{
    EXPECT_EQ(Pvrtc::GetBlockIndex(0, 1, 4, 4), 1u);
    EXPECT_EQ(Pvrtc::GetBlockIndex(1, 0, 4, 4), 2u);
    EXPECT_EQ(Pvrtc::GetBlockIndex(3, 3, 4, 4), 15u);
    // x 2 = 10b and y 1 = 01b interleave to 1001b, which is 9.
    EXPECT_EQ(Pvrtc::GetBlockIndex(2, 1, 4, 4), 9u);
    // A wide image: the extra x bits follow the interleaved ones.
    // x 5 = 101b, y 1: bit 0 from y, bit 1 from x bit 0, then x bits 1 and 2 at bits 2 and 3.
    EXPECT_EQ(Pvrtc::GetBlockIndex(5, 1, 8, 2), 1u | 2u | 8u);
}

TEST(Pvrtc, ColourWordsExpandToFullRange)
{
    Pvrtc::Colour a, b;
    Pvrtc::UnpackColours(0xFFFFFFFFu, &a, &b);
    EXPECT_EQ(a.r, 255);
    EXPECT_EQ(a.b, 255);
    EXPECT_EQ(b.g, 255);
    EXPECT_EQ(b.a, 255);
    Pvrtc::UnpackColours(0x70007000u, &a, &b); // translucent, alpha all ones, colours zero
    EXPECT_EQ(a.a, 255);
    EXPECT_EQ(a.r, 0);
    EXPECT_EQ(b.a, 255);
    // In the mode chosen by true, value 2 means the halfway colour with alpha forced to 0, though
    // both endpoints are opaque.
    const Pvrtc::Colour mid = Pvrtc::Modulate({0, 0, 0, 255}, {255, 255, 255, 255}, 2, true);
    EXPECT_EQ(mid.a, 0);
    EXPECT_EQ(mid.r, 128);
    // Without that mode, value 1 is three eighths of the way: 255 x 3 / 8 = 95.6, rounded to 96.
    EXPECT_EQ(Pvrtc::Modulate({0, 0, 0, 255}, {255, 255, 255, 255}, 1, false).r, 96);
}

} // namespace

// Every decoded pixel is its block's modulation of the endpoints interpolated at it, over data of
// every kind of block (opaque and translucent colours, both modes), on square and oblong images
// whose edges wrap.
TEST(Pvrtc, DecodedPixelsAreTheirEndpointsModulated)
{
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{8, 8}, Size{16, 8}, Size{8, 32}, Size{64, 16}}) {
        std::vector<uint8_t> data(Pvrtc::GetDataSize(size.width, size.height));
        uint32_t seed = 12345u + static_cast<uint32_t>(size.width * 131 + size.height);
        for (uint8_t& byte : data) {
            // Unsigned arithmetic wraps, so the sequence is the same on every run. The top byte is
            // taken because the low bits of such a generator repeat quickly.
            seed = seed * 1664525u + 1013904223u;
            byte = static_cast<uint8_t>(seed >> 24);
        }
        std::vector<uint8_t> rgba(static_cast<size_t>(size.width) * size.height * 4);
        ASSERT_TRUE(Pvrtc::Decode4bpp(data.data(), data.size(), size.width, size.height, rgba.data()));
        const int blocksWide = size.width / 4, blocksHigh = size.height / 4;
        int mismatches = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                const uint8_t* block =
                    data.data() +
                    8 * static_cast<size_t>(Pvrtc::GetBlockIndex(x / 4, y / 4, blocksWide, blocksHigh));
                // The first four bytes of a block are its modulation word, lowest byte first. The
                // last byte is widened before the shift, which would otherwise reach the sign bit
                // of an int.
                const uint32_t modulation =
                    block[0] | block[1] << 8 | block[2] << 16 | uint32_t(block[3]) << 24;
                Pvrtc::Colour a, b;
                Pvrtc::GetEndpoints(data.data(), size.width, size.height, x, y, &a, &b);
                // Two bits per pixel, row by row within the block: pixel (6, 5) is column 2 of row
                // 1, so the shift is 2 x (2 + 4) = 12. Bit 0 of byte 4 picks the block's mode.
                const Pvrtc::Colour c = Pvrtc::Modulate(a, b, modulation >> (2 * ((x & 3) + 4 * (y & 3))) & 3,
                                                        (block[4] & 1) != 0);
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * size.width + x) * 4];
                // Counts a pixel once however many channels differ, so a broken decoder gives one
                // failure per size, not thousands.
                mismatches += p[0] != c.r || p[1] != c.g || p[2] != c.b || p[3] != c.a;
            }
        EXPECT_EQ(mismatches, 0) << size.width << "x" << size.height;
    }
}
