// Converting glyph images into the pixel formats of the cache's textures. Glyph coverage always
// becomes alpha over white; DXT3 blocks take 4-bit alpha and, from 32-bit sources, a colour
// block fitted by libsquish.

#include <squish.h>

#include <algorithm>
#include <cstring>

#include "EngineObjects.h"
#include "VyText/GlyphCache.h"

namespace Vy {
namespace Text {

namespace {

constexpr unsigned K_BLOCK_SIDE = 4;
constexpr unsigned K_BLOCK_BYTES = 16;
constexpr unsigned K_COLOUR_HALF = 8; // offset of the colour block within a DXT3 block

uint32_t LoadWord(const uint8_t* p)
{
    uint32_t word;
    std::memcpy(&word, p, sizeof(word));
    return word;
}

void StoreWord(uint8_t* p, uint32_t word)
{
    std::memcpy(p, &word, sizeof(word));
}

void StoreLittleEndian16(uint8_t* p, uint16_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

bool IsWordFormat(unsigned format)
{
    return format == K_TEXTURE_FORMAT_ARGB || format == K_TEXTURE_FORMAT_RGBA;
}

// A 1-bit or 8-bit source row read pixel by pixel as coverage.
struct CoverageRow {
    const uint8_t* mpRow;
    unsigned mnFormat;

    bool IsSet(unsigned i) const { return (mpRow[i >> 3] >> (7 - (i & 7))) & 1u; }
    uint8_t Value(unsigned i) const
    {
        return mnFormat == K_TEXTURE_FORMAT_1BIT ? (IsSet(i) ? 0xFF : 0x00) : mpRow[i];
    }
    // The 4-bit alpha of a DXT3 block.
    unsigned Nibble(unsigned i) const
    {
        return mnFormat == K_TEXTURE_FORMAT_1BIT ? (IsSet(i) ? 0xFu : 0x0u)
                                                 : static_cast<unsigned>(mpRow[i] >> 4);
    }
};

// Channels of one word pixel.
struct Rgba {
    uint8_t r, g, b, a;
};

Rgba Channels(uint32_t word, unsigned format)
{
    if (format == K_TEXTURE_FORMAT_ARGB) {
        return {static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word),
                static_cast<uint8_t>(word >> 24)};
    }
    return {static_cast<uint8_t>(word >> 24), static_cast<uint8_t>(word >> 16),
            static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)};
}

void WriteCoverageTo8(uint8_t* dst, unsigned dstStride, const uint8_t* src, unsigned srcStride,
                      unsigned width, unsigned height, unsigned srcFormat)
{
    for (unsigned row = 0; row < height; ++row, dst += dstStride, src += srcStride) {
        if (srcFormat == K_TEXTURE_FORMAT_8BIT) {
            std::memcpy(dst, src, width);
            continue;
        }
        const CoverageRow source{src, srcFormat};
        for (unsigned i = 0; i < width; ++i) {
            dst[i] = source.Value(i);
        }
    }
}

// The lanes below are laid out as the words are in memory, low byte first.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "coverage is widened for little-endian words");
using Bytes16 = uint8_t __attribute__((vector_size(16)));

// Byte or 16-bit lanes of the low or high halves of a and b, interleaved, a's first.
Bytes16 InterleaveLow8(Bytes16 a, Bytes16 b)
{
    return __builtin_shufflevector(a, b, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
}
Bytes16 InterleaveHigh8(Bytes16 a, Bytes16 b)
{
    return __builtin_shufflevector(a, b, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
}
Bytes16 InterleaveLow16(Bytes16 a, Bytes16 b)
{
    return __builtin_shufflevector(a, b, 0, 1, 16, 17, 2, 3, 18, 19, 4, 5, 20, 21, 6, 7, 22, 23);
}
Bytes16 InterleaveHigh16(Bytes16 a, Bytes16 b)
{
    return __builtin_shufflevector(a, b, 8, 9, 24, 25, 10, 11, 26, 27, 12, 13, 28, 29, 14, 15, 30, 31);
}

// The low or high halves of coverage lanes (bytes, or 16-bit lanes) interleaved with white ones:
// the coverage second when its byte is to end up high in its word (the alpha of 0xAARRGGBB words),
// first when low (0xRRGGBBAA).
template <bool kAlphaHigh>
Bytes16 Low(Bytes16 coverage, Bytes16 white, bool sixteenBit)
{
    const Bytes16 a = kAlphaHigh ? white : coverage;
    const Bytes16 b = kAlphaHigh ? coverage : white;
    return sixteenBit ? InterleaveLow16(a, b) : InterleaveLow8(a, b);
}
template <bool kAlphaHigh>
Bytes16 High(Bytes16 coverage, Bytes16 white, bool sixteenBit)
{
    const Bytes16 a = kAlphaHigh ? white : coverage;
    const Bytes16 b = kAlphaHigh ? coverage : white;
    return sixteenBit ? InterleaveHigh16(a, b) : InterleaveHigh8(a, b);
}

void StoreVector(uint8_t* p, Bytes16 v)
{
    std::memcpy(p, &v, sizeof(v));
}

using Lanes32 = uint32_t __attribute__((vector_size(16)));
using Lanes64 = uint64_t __attribute__((vector_size(16)));

// The first kCount (4, 8 or 16) bytes of src in the low lanes of a vector, the others 0. The
// narrow loads go through an integer, which the compiler moves into the vector directly.
template <unsigned kCount>
Bytes16 LoadCoverage(const uint8_t* src)
{
    if constexpr (kCount == 4) {
        return reinterpret_cast<Bytes16>(Lanes32{LoadWord(src), 0, 0, 0});
    } else if constexpr (kCount == 8) {
        uint64_t bytes;
        std::memcpy(&bytes, src, sizeof(bytes));
        return reinterpret_cast<Bytes16>(Lanes64{bytes, 0});
    } else {
        Bytes16 bytes;
        std::memcpy(&bytes, src, sizeof(bytes));
        return bytes;
    }
}

// The first kCount (4, 8 or 16) coverage bytes of src as words of alpha over white, written to
// dst: each byte interleaved with a white byte, then each pair with a white pair, puts the byte
// in the alpha byte of its word.
template <bool kAlphaHigh, unsigned kCount>
void WidenCoverage(uint8_t* dst, const uint8_t* src)
{
    const Bytes16 white = ~Bytes16{};
    const Bytes16 coverage = LoadCoverage<kCount>(src);
    const Bytes16 low = Low<kAlphaHigh>(coverage, white, false);
    StoreVector(dst, Low<kAlphaHigh>(low, white, true));
    if constexpr (kCount >= 8) {
        StoreVector(dst + 16, High<kAlphaHigh>(low, white, true));
    }
    if constexpr (kCount == 16) {
        const Bytes16 high = High<kAlphaHigh>(coverage, white, false);
        StoreVector(dst + 32, Low<kAlphaHigh>(high, white, true));
        StoreVector(dst + 48, High<kAlphaHigh>(high, white, true));
    }
}

// 8-bit coverage rows into words, 16, 8 or 4 pixels at a time, the group size settled once for
// the area. A row whose width is not a multiple of the group ends with the group that ends it,
// rewriting some of the pixels before with the same words, so that no pixel beyond the row is
// read or written; rows narrower than 4 go pixel by pixel.
template <bool kAlphaHigh>
void WidenCoverageRows(uint8_t* dst, unsigned dstStride, const uint8_t* src, unsigned srcStride,
                       unsigned width, unsigned height)
{
    const auto eachRow = [&](auto writeRow) {
        for (unsigned row = 0; row < height; ++row, dst += dstStride, src += srcStride) {
            writeRow(dst, src);
        }
    };
    if (width >= 16) {
        eachRow([width](uint8_t* to, const uint8_t* from) {
            unsigned i = 0;
            for (; i + 16 <= width; i += 16) {
                WidenCoverage<kAlphaHigh, 16>(to + i * 4, from + i);
            }
            if (i != width) {
                WidenCoverage<kAlphaHigh, 16>(to + (width - 16) * 4, from + width - 16);
            }
        });
    } else if (width >= 8) {
        const unsigned last = width - 8;
        eachRow([last](uint8_t* to, const uint8_t* from) {
            WidenCoverage<kAlphaHigh, 8>(to, from);
            WidenCoverage<kAlphaHigh, 8>(to + last * 4, from + last);
        });
    } else if (width >= 4) {
        const unsigned last = width - 4;
        eachRow([last](uint8_t* to, const uint8_t* from) {
            WidenCoverage<kAlphaHigh, 4>(to, from);
            WidenCoverage<kAlphaHigh, 4>(to + last * 4, from + last);
        });
    } else {
        eachRow([width](uint8_t* to, const uint8_t* from) {
            for (unsigned i = 0; i < width; ++i) {
                StoreWord(to + i * 4,
                          kAlphaHigh ? uint32_t(from[i]) << 24 | 0x00FFFFFFu : 0xFFFFFF00u | from[i]);
            }
        });
    }
}

// Coverage into 32-bit words: alpha over white in the format's own channel order. The formats are
// settled once for the whole area.
void WriteCoverageToWords(uint8_t* dst, unsigned dstStride, const uint8_t* src, unsigned srcStride,
                          unsigned width, unsigned height, unsigned srcFormat, unsigned dstFormat)
{
    const bool argb = dstFormat == K_TEXTURE_FORMAT_ARGB;
    if (srcFormat == K_TEXTURE_FORMAT_8BIT) {
        if (argb) {
            WidenCoverageRows<true>(dst, dstStride, src, srcStride, width, height);
        } else {
            WidenCoverageRows<false>(dst, dstStride, src, srcStride, width, height);
        }
        return;
    }
    const unsigned alphaShift = argb ? 24 : 0;
    const uint32_t white = argb ? 0x00FFFFFFu : 0xFFFFFF00u;
    for (unsigned row = 0; row < height; ++row, dst += dstStride, src += srcStride) {
        const CoverageRow source{src, srcFormat};
        for (unsigned i = 0; i < width; ++i) {
            StoreWord(dst + i * 4, (uint32_t(source.Value(i)) << alphaShift) | white);
        }
    }
}

// The alpha half of DXT3 blocks from coverage; the colour halves keep the cleared white.
void WriteCoverageToDxt3(uint8_t* dst, unsigned y, unsigned dstStride, const uint8_t* src, unsigned srcStride,
                         unsigned width, unsigned height, unsigned srcFormat)
{
    const unsigned groups = width / K_BLOCK_SIDE;
    const unsigned remainder = width % K_BLOCK_SIDE;
    for (unsigned row = 0; row < height; ++row, src += srcStride) {
        const unsigned rowY = y + row;
        uint8_t* block = dst + (rowY / K_BLOCK_SIDE) * dstStride + (rowY % K_BLOCK_SIDE) * 2;
        const CoverageRow source{src, srcFormat};
        for (unsigned group = 0; group <= groups; ++group, block += K_BLOCK_BYTES) {
            const unsigned pixels = group < groups ? K_BLOCK_SIDE : remainder;
            if (pixels == 0) {
                break;
            }
            unsigned word = 0;
            for (unsigned i = 0; i < pixels; ++i) {
                word |= source.Nibble(group * K_BLOCK_SIDE + i) << (4 * i);
            }
            StoreLittleEndian16(block, static_cast<uint16_t>(word));
        }
    }
}

// DXT3 blocks from 32-bit words: explicit 4-bit alpha, and the colour block fitted by libsquish
// (cluster fit, 4-colour mode, perceptual metric, every pixel weighted alike). Pixels of a block
// that lie beyond the source rectangle are not read: their alpha is 0 and they take no part in
// the colour fit.
void WriteWordsToDxt3(uint8_t* dst, unsigned dstStride, const uint8_t* src, unsigned srcStride,
                      unsigned width, unsigned height, unsigned srcFormat)
{
    float perceptualMetric[3] = {0.2126f, 0.7152f, 0.0722f};
    for (unsigned blockY = 0; blockY < height; blockY += K_BLOCK_SIDE, dst += dstStride) {
        const unsigned rows = std::min(K_BLOCK_SIDE, height - blockY);
        uint8_t* block = dst;
        for (unsigned blockX = 0; blockX < width; blockX += K_BLOCK_SIDE, block += K_BLOCK_BYTES) {
            const unsigned columns = std::min(K_BLOCK_SIDE, width - blockX);
            squish::u8 rgba[K_BLOCK_SIDE * K_BLOCK_SIDE * 4] = {};
            int mask = 0;
            for (unsigned r = 0; r < rows; ++r) {
                const uint8_t* pixels = src + size_t(blockY + r) * srcStride + size_t(blockX) * 4;
                uint8_t alpha[K_BLOCK_SIDE] = {};
                for (unsigned c = 0; c < columns; ++c) {
                    const Rgba pixel = Channels(LoadWord(pixels + c * 4), srcFormat);
                    alpha[c] = pixel.a;
                    const unsigned index = r * K_BLOCK_SIDE + c;
                    rgba[index * 4 + 0] = pixel.r;
                    rgba[index * 4 + 1] = pixel.g;
                    rgba[index * 4 + 2] = pixel.b;
                    rgba[index * 4 + 3] = pixel.a;
                    mask |= 1 << index;
                }
                block[2 * r] = static_cast<uint8_t>((alpha[1] & 0xF0) | (alpha[0] >> 4));
                block[2 * r + 1] = static_cast<uint8_t>((alpha[3] & 0xF0) | (alpha[2] >> 4));
            }
            // Compressed as DXT3, the colour block is always in 4-colour mode; its alpha half is
            // not used.
            squish::u8 compressed[K_BLOCK_BYTES];
            squish::CompressMasked(rgba, mask, compressed, squish::kDxt3 | squish::kColourClusterFit,
                                   perceptualMetric);
            std::memcpy(block + K_COLOUR_HALF, compressed + K_COLOUR_HALF, K_BLOCK_BYTES - K_COLOUR_HALF);
        }
    }
}

} // namespace

bool GlyphCache::ClearTextureImage(void* data, unsigned size, unsigned stride, unsigned format)
{
    NestedFutexLock lock(mFutex);
    uint8_t* row = static_cast<uint8_t*>(data);
    if (format == K_TEXTURE_FORMAT_DXT3) {
        // Transparent white: alpha 0, both colours 0xFFFF, every index 0.
        static const uint8_t sEmptyBlock[K_BLOCK_BYTES] = {0,    0,    0,    0,    0, 0, 0, 0,
                                                           0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
        const unsigned blockRows = (size + 3) / K_BLOCK_SIDE;
        const unsigned blocksPerRow = std::max(1u, blockRows);
        for (unsigned blockRow = 0; blockRow < blockRows; ++blockRow, row += stride) {
            for (unsigned i = 0; i < blocksPerRow; ++i) {
                std::memcpy(row + i * K_BLOCK_BYTES, sEmptyBlock, K_BLOCK_BYTES);
            }
        }
        return true;
    }
    size_t rowBytes = 0;
    if (format == K_TEXTURE_FORMAT_8BIT) {
        rowBytes = size;
    } else if (IsWordFormat(format)) {
        rowBytes = size_t(size) * 4;
    } else {
        return false;
    }
    if (stride == rowBytes) {
        // Rows back to back: the image is one run of bytes.
        std::memset(row, 0, rowBytes * size);
        return true;
    }
    for (unsigned i = 0; i < size; ++i, row += stride) {
        std::memset(row, 0, rowBytes);
    }
    return true;
}

bool GlyphCache::WriteTextureArea(void* dst, unsigned x, unsigned y, unsigned dstStride, unsigned dstFormat,
                                  const void* src, unsigned width, unsigned height, unsigned srcStride,
                                  unsigned srcFormat)
{
    NestedFutexLock lock(mFutex);
    uint8_t* const base = static_cast<uint8_t*>(dst);
    const uint8_t* const source = static_cast<const uint8_t*>(src);
    const bool coverageSource = srcFormat == K_TEXTURE_FORMAT_1BIT || srcFormat == K_TEXTURE_FORMAT_8BIT;
    // 32-bit rows step by whole words.
    const unsigned wordSrcStride = srcStride & ~3u;
    const unsigned wordDstStride = dstStride & ~3u;

    switch (dstFormat) {
    case K_TEXTURE_FORMAT_8BIT:
        if (coverageSource) {
            WriteCoverageTo8(base + x + size_t(y) * dstStride, dstStride, source, srcStride, width, height,
                             srcFormat);
        }
        break;
    case K_TEXTURE_FORMAT_ARGB:
    case K_TEXTURE_FORMAT_RGBA: {
        uint8_t* const area = base + ((size_t(x) * 4 + size_t(y) * dstStride) & ~size_t(3));
        if (coverageSource) {
            WriteCoverageToWords(area, wordDstStride, source, srcStride, width, height, srcFormat, dstFormat);
        } else if (srcFormat == K_TEXTURE_FORMAT_ARGB) {
            for (unsigned row = 0; row < height; ++row) {
                std::memcpy(area + size_t(row) * wordDstStride, source + size_t(row) * wordSrcStride,
                            size_t(width) * 4);
            }
        }
        break;
    }
    case K_TEXTURE_FORMAT_DXT3: {
        uint8_t* const area = base + size_t(x) * 4;
        if (coverageSource) {
            WriteCoverageToDxt3(area, y, dstStride, source, srcStride, width, height, srcFormat);
        } else if (IsWordFormat(srcFormat)) {
            WriteWordsToDxt3(area + size_t(y / K_BLOCK_SIDE) * dstStride, dstStride, source, wordSrcStride,
                             width, height, srcFormat);
        }
        break;
    }
    default:
        break;
    }
    return true;
}

} // namespace Text
} // namespace Vy
