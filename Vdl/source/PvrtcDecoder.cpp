/*
 * Decodes PVRTC data of 4 bits per pixel to RGBA bytes. An 8-byte block covers 4 x 4 pixels: first
 * a word of 2-bit modulation values, then a word with two colours, A and B. Decode4bpp unpacks the
 * blocks, blends the A colours and the B colours of the four blocks around a pixel, and mixes the
 * two results by the modulation value from the pixel's own block. GetEndpoints does the same blend
 * for one pixel straight from the data. Blocks are stored with interleaved coordinate bits and
 * neighbours wrap at the edges, hence the power-of-two sides.
 */
#include "Vdl/PvrtcDecoder.h"

#include <vector>

#include "VyStdC/ByteOrder.h"

namespace Quenlaris {
namespace Vdl {
namespace Pvrtc {
namespace {

bool IsPowerOfTwo(int v)
{
    // Clearing the lowest set bit leaves zero only for a power of two; the first test rules out
    // zero and negative sides.
    return v > 0 && (v & (v - 1)) == 0;
}

int Expand(unsigned value, int bits)
{
    // Bit replication: the top bits repeat below, so 0 stays 0 and all ones gives 255.
    int result = 0;
    // For 3 bits and value 5: 5 << 5 is 160, then 5 << 2 adds 20 and 5 >> 1 adds 2, giving 182.
    int shift = 8 - bits;
    result = static_cast<int>(value) << shift;
    while (shift > 0) {
        shift -= bits;
        result |= shift >= 0 ? static_cast<int>(value) << shift : static_cast<int>(value) >> -shift;
    }
    return result & 0xFF;
}

const uint8_t* Block(const uint8_t* data, int blockX, int blockY, int blocksWide, int blocksHigh)
{
    // The remainder of a negative number is negative in C++, so the width is added and the
    // remainder taken again: -1 of 8 blocks becomes 7.
    blockX = (blockX % blocksWide + blocksWide) % blocksWide;
    blockY = (blockY % blocksHigh + blocksHigh) % blocksHigh;
    return data + 8 * static_cast<size_t>(GetBlockIndex(blockX, blockY, blocksWide, blocksHigh));
}

// The colour between four block colours (top left, top right, bottom left, bottom right) at
// weights out of 16, rounded.
Colour Interpolate(const Colour* const corners[4], const int weights[4])
{
    Colour sum;
    for (int i = 0; i < 4; ++i) {
        sum.r += weights[i] * corners[i]->r, sum.g += weights[i] * corners[i]->g;
        sum.b += weights[i] * corners[i]->b, sum.a += weights[i] * corners[i]->a;
    }
    // The weights sum to 16, so four corners of 255 give (4080 + 8) >> 4 = 255 and the result
    // stays in a byte's range.
    return {(sum.r + 8) >> 4, (sum.g + 8) >> 4, (sum.b + 8) >> 4, (sum.a + 8) >> 4};
}

} // namespace

size_t GetDataSize(int width, int height)
{
    // Zero stands for a size that cannot be decoded; Decode4bpp fails on it.
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height) || width < 8 || height < 8)
        return 0;
    // The cast comes first so that the product is formed in size_t: 32 x 32 pixels take 512 bytes.
    return static_cast<size_t>(width) * height / 2;
}

// Interleaves the bits of both coordinates, y in the lower place of each pair, as far as the
// smaller side reaches; the longer side's other bits follow on top. In 8 x 2 blocks, block (5, 1)
// gets 1 and 2 from the shared lowest bits, then 8 from x's bit 4, so index 11. Coordinates must
// already lie inside the grid.
uint32_t GetBlockIndex(int blockX, int blockY, int blocksWide, int blocksHigh)
{
    uint32_t index = 0;
    int shift = 0;
    int bit = 1;
    const int smaller = blocksWide < blocksHigh ? blocksWide : blocksHigh;
    for (; bit < smaller; bit <<= 1) {
        if (blockY & bit)
            index |= 1u << shift;
        if (blockX & bit)
            index |= 1u << (shift + 1);
        shift += 2;
    }
    // The larger side's remaining bits.
    const int rest = blocksWide > blocksHigh ? blockX : blockY;
    for (; bit < (blocksWide > blocksHigh ? blocksWide : blocksHigh); bit <<= 1) {
        if (rest & bit)
            index |= 1u << shift;
        ++shift;
    }
    return index;
}

void UnpackColours(uint32_t word, Colour* a, Colour* b)
{
    const uint32_t low = word & 0xFFFF;
    // The top bit of each half picks the layout: set for an opaque colour, clear for one that
    // gives up colour bits for a 3-bit alpha.
    if (low & 0x8000) {
        a->r = Expand(low >> 10 & 0x1F, 5);
        a->g = Expand(low >> 5 & 0x1F, 5);
        // A's blue is one bit shorter than B's because bit 0 of the word is the punch-through
        // flag, which Decode4bpp reads.
        a->b = Expand(low >> 1 & 0xF, 4);
        a->a = 255;
    } else {
        a->a = Expand(low >> 12 & 0x7, 3);
        a->r = Expand(low >> 8 & 0xF, 4);
        a->g = Expand(low >> 4 & 0xF, 4);
        a->b = Expand(low >> 1 & 0x7, 3);
    }
    const uint32_t high = word >> 16;
    if (high & 0x8000) {
        b->r = Expand(high >> 10 & 0x1F, 5);
        b->g = Expand(high >> 5 & 0x1F, 5);
        b->b = Expand(high & 0x1F, 5);
        b->a = 255;
    } else {
        b->a = Expand(high >> 12 & 0x7, 3);
        b->r = Expand(high >> 8 & 0xF, 4);
        b->g = Expand(high >> 4 & 0xF, 4);
        b->b = Expand(high & 0xF, 4);
    }
}

// The sides must be ones GetDataSize accepts and data must hold that many bytes; neither is
// checked here.
void GetEndpoints(const uint8_t* data, int width, int height, int x, int y, Colour* a, Colour* b)
{
    const int blocksWide = width / 4, blocksHigh = height / 4;
    // Block centres lie at 4k + 2: the pixel sits between blocks x0 and x0 + 1 at weight wx / 4.
    const int bx = (x - 2) >> 2, by = (y - 2) >> 2;
    // For x = 0 the shift gives block -1, which Block wraps to the last column, and wx = 2,
    // halfway between the two centres. For x = 5 it is block 0 with wx = 3.
    const int wx = (x - 2) & 3, wy = (y - 2) & 3;
    const int weights[4] = {(4 - wx) * (4 - wy), wx * (4 - wy), (4 - wx) * wy, wx * wy};
    const uint8_t* blocks[4] = {
        Block(data, bx, by, blocksWide, blocksHigh), Block(data, bx + 1, by, blocksWide, blocksHigh),
        Block(data, bx, by + 1, blocksWide, blocksHigh), Block(data, bx + 1, by + 1, blocksWide, blocksHigh)};
    Colour ca[4], cb[4];
    const Colour* cornersA[4];
    const Colour* cornersB[4];
    for (int i = 0; i < 4; ++i) {
        UnpackColours(Vy::StdC::ReadLittleEndian32(blocks[i] + 4), &ca[i], &cb[i]);
        cornersA[i] = &ca[i];
        cornersB[i] = &cb[i];
    }
    *a = Interpolate(cornersA, weights);
    *b = Interpolate(cornersB, weights);
}

// Mixes in eighths, rounded: with value 1 in the standard table, 0 and 255 give (255 * 3 + 4) >> 3
// = 96.
Colour Modulate(const Colour& a, const Colour& b, unsigned value, bool punchThrough)
{
    static const int kStandard[4] = {0, 3, 5, 8};
    static const int kPunchThrough[4] = {0, 4, 4, 8};
    const int w = (punchThrough ? kPunchThrough : kStandard)[value & 3];
    Colour c{(a.r * (8 - w) + b.r * w + 4) >> 3, (a.g * (8 - w) + b.g * w + 4) >> 3,
             (a.b * (8 - w) + b.b * w + 4) >> 3, (a.a * (8 - w) + b.a * w + 4) >> 3};
    // With punch-through, values 1 and 2 give the same even mix; 2 differs by being fully
    // transparent.
    if (punchThrough && (value & 3) == 2)
        c.a = 0;
    return c;
}

bool Decode4bpp(const uint8_t* data, size_t size, int width, int height, uint8_t* rgba)
{
    const size_t needed = GetDataSize(width, height);
    // Failure comes before any write, so rgba is then untouched. On success it must have room for
    // width * height * 4 bytes.
    if (needed == 0 || !data || size < needed || !rgba)
        return false;
    const int blocksWide = width / 4, blocksHigh = height / 4;
    // Each block's words and colours, unpacked once in rows of blocks: every pixel reads four
    // blocks' colours, and each block's are read by 64 pixels.
    struct Unpacked {
        Colour a, b;
        uint32_t muModulation;
        bool mbPunchThrough;
    };
    std::vector<Unpacked> blocks(static_cast<size_t>(blocksWide) * blocksHigh);
    for (int by = 0; by < blocksHigh; ++by) {
        for (int bx = 0; bx < blocksWide; ++bx) {
            const uint8_t* block =
                data + 8 * static_cast<size_t>(GetBlockIndex(bx, by, blocksWide, blocksHigh));
            // Kept in plain row order, so the interleaved index is worked out once per block and
            // not for each pixel.
            Unpacked& unpacked = blocks[static_cast<size_t>(by) * blocksWide + bx];
            const uint32_t colours = Vy::StdC::ReadLittleEndian32(block + 4);
            UnpackColours(colours, &unpacked.a, &unpacked.b);
            unpacked.muModulation = Vy::StdC::ReadLittleEndian32(block);
            unpacked.mbPunchThrough = (colours & 1) != 0;
        }
    }
    // Sides are powers of two: a block beyond an edge wraps with a mask.
    auto at = [&](int bx, int by) -> const Unpacked& {
        // The mask also serves negative numbers: -1 & 7 is 7, the same block that Block finds by
        // remainders.
        return blocks[static_cast<size_t>(by & (blocksHigh - 1)) * blocksWide + (bx & (blocksWide - 1))];
    };
    for (int y = 0; y < height; ++y) {
        // The four blocks whose centres (at 4k + 2) surround the pixel, and its weights there,
        // as GetEndpoints finds them.
        const int by = (y - 2) >> 2, wy = (y - 2) & 3;
        for (int x = 0; x < width; ++x) {
            const Unpacked& own = at(x >> 2, y >> 2);
            // Two bits per pixel, row by row from the lowest: pixel (6, 5) is column 2, row 1 of
            // its block, so bits 12 and 13.
            const unsigned value = own.muModulation >> (2 * ((x & 3) + 4 * (y & 3))) & 3;
            const int bx = (x - 2) >> 2, wx = (x - 2) & 3;
            const int weights[4] = {(4 - wx) * (4 - wy), wx * (4 - wy), (4 - wx) * wy, wx * wy};
            const Unpacked* around[4] = {&at(bx, by), &at(bx + 1, by), &at(bx, by + 1), &at(bx + 1, by + 1)};
            const Colour* cornersA[4] = {&around[0]->a, &around[1]->a, &around[2]->a, &around[3]->a};
            const Colour* cornersB[4] = {&around[0]->b, &around[1]->b, &around[2]->b, &around[3]->b};
            const Colour a = Interpolate(cornersA, weights);
            const Colour b = Interpolate(cornersB, weights);
            // The punch-through flag, like the modulation value, comes from the pixel's own block;
            // neighbours lend only their colours.
            const Colour c = Modulate(a, b, value, own.mbPunchThrough);
            uint8_t* out = rgba + (static_cast<size_t>(y) * width + x) * 4;
            // The blends are weighted means of values from 0 to 255, so the casts lose nothing.
            out[0] = static_cast<uint8_t>(c.r);
            out[1] = static_cast<uint8_t>(c.g);
            out[2] = static_cast<uint8_t>(c.b);
            out[3] = static_cast<uint8_t>(c.a);
        }
    }
    return true;
}

} // namespace Pvrtc
} // namespace Vdl
} // namespace Quenlaris
