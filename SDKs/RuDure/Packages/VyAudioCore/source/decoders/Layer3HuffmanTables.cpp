// The decoder's Huffman lookups, built at compile time from the standard's code tables.
#include "Layer3HuffmanCodes.h"
#include "MpegLayer3Base.h"

namespace Vy::Audio::Core {
namespace {

using namespace Layer3Huffman;

// Sizes the array from the code table first and then fills it, both as constant expressions, so
// the lookups need no start-up step.
#define VY_LAYER3_LOOKUP(name, table)                                                                        \
    constexpr std::array<int16_t, LookupSize(table)> name = BuildLookup<LookupSize(table)>(table)

VY_LAYER3_LOOKUP(gHuffTable1, kTable1);
VY_LAYER3_LOOKUP(gHuffTable2, kTable2);
VY_LAYER3_LOOKUP(gHuffTable3, kTable3);
VY_LAYER3_LOOKUP(gHuffTable5, kTable5);
VY_LAYER3_LOOKUP(gHuffTable6, kTable6);
VY_LAYER3_LOOKUP(gHuffTable7, kTable7);
VY_LAYER3_LOOKUP(gHuffTable8, kTable8);
VY_LAYER3_LOOKUP(gHuffTable9, kTable9);
VY_LAYER3_LOOKUP(gHuffTable10, kTable10);
VY_LAYER3_LOOKUP(gHuffTable11, kTable11);
VY_LAYER3_LOOKUP(gHuffTable12, kTable12);
VY_LAYER3_LOOKUP(gHuffTable13, kTable13);
VY_LAYER3_LOOKUP(gHuffTable15, kTable15);
VY_LAYER3_LOOKUP(gHuffTable16, kTable16);
VY_LAYER3_LOOKUP(gHuffTable24, kTable24);

#undef VY_LAYER3_LOOKUP

// Every code has 4 bits and is 15 minus its index, so index 0 has code 1111 and the 16 codes fill
// a 4-bit lookup without gaps.
constexpr std::array<uint16_t, 16> K_QUAD_B_CODES = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
constexpr std::array<uint8_t, 16> K_QUAD_B_LENGTHS = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
constexpr std::array<uint16_t, 64> gHuffTableCount0 = BuildQuadLookup<64>(kQuadACodes, kQuadALengths, 6);
constexpr std::array<uint16_t, 16> gHuffTableCount1 =
    BuildQuadLookup<16>(K_QUAD_B_CODES, K_QUAD_B_LENGTHS, 4);

template <size_t Size>
constexpr CMpegLayer3Base::HuffTable Entry(const std::array<int16_t, Size>& lookup)
{
    // The size is in bytes, rounded up to a multiple of 16: 20 entries take 40 bytes and are given
    // as 48.
    return {uint32_t((Size * sizeof(int16_t) + 15) / 16 * 16), lookup.data()};
}

constexpr CMpegLayer3Base::HuffTable K_NONE = {0, nullptr};

} // namespace

// Indexed by the table number. Numbers 0, 4 and 14 have no codes and hold a null lookup, so a
// reader has to treat them apart. Numbers 16 to 23 share one code table and 24 to 31 another, as
// in the standard, where they differ only in their count of extra bits.
const CMpegLayer3Base::HuffTable CMpegLayer3Base::sHuffTables[32] = {
    K_NONE,
    Entry(gHuffTable1),
    Entry(gHuffTable2),
    Entry(gHuffTable3),
    K_NONE,
    Entry(gHuffTable5),
    Entry(gHuffTable6),
    Entry(gHuffTable7),
    Entry(gHuffTable8),
    Entry(gHuffTable9),
    Entry(gHuffTable10),
    Entry(gHuffTable11),
    Entry(gHuffTable12),
    Entry(gHuffTable13),
    K_NONE,
    Entry(gHuffTable15),
    Entry(gHuffTable16),
    Entry(gHuffTable16),
    Entry(gHuffTable16),
    Entry(gHuffTable16),
    Entry(gHuffTable16),
    Entry(gHuffTable16),
    Entry(gHuffTable16),
    Entry(gHuffTable16),
    Entry(gHuffTable24),
    Entry(gHuffTable24),
    Entry(gHuffTable24),
    Entry(gHuffTable24),
    Entry(gHuffTable24),
    Entry(gHuffTable24),
    Entry(gHuffTable24),
    Entry(gHuffTable24),
};

// The two numbers add up to 32: the first is the index width, and shifting a 32-bit word right by
// the second leaves that many top bits, 6 for 64 entries or 4 for 16.
const CMpegLayer3Base::HuffCountTable CMpegLayer3Base::sHuffCountTables[2] = {
    {gHuffTableCount0.data(), 6, 26},
    {gHuffTableCount1.data(), 4, 28},
};

} // namespace Vy::Audio::Core
