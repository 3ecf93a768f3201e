/*
 * Builds kerning classes and answers pair lookups on them. A class comes either from a table in a
 * stream, with a short or a long header form, or from a pair list made by the caller. Both hold
 * pairs keyed by the left glyph in the high 16 bits and the right glyph in the low 16. Lookup is a
 * binary search and so needs increasing keys: stream pairs keep their stored order, while a caller
 * with its own list can run the shell sort first. The class owns its subtables and pairs and frees
 * them through its handler.
 */
#include "Fontara/KernClass.h"

#include <cstring>
#include <new>

namespace Fontara {

namespace {

// The short subtable header is three 16-bit fields, the long one a 32-bit length and two 16-bit
// fields.
constexpr uint32_t kShortHeaderBytes = 6;
constexpr uint32_t kLongHeaderBytes = 8;
constexpr uint32_t kPairBytes = 6;

kernSubTable0Data* ReadPairs(tsiMemhandler* mem, InputStream* in)
{
    auto* d = static_cast<kernSubTable0Data*>(tsi_AllocMem(mem, sizeof(kernSubTable0Data)));
    std::memset(d, 0, sizeof(*d));
    d->nPairs = static_cast<uint16_t>(ReadInt16(in));
    d->searchRange = static_cast<uint16_t>(ReadInt16(in));
    d->entrySelector = static_cast<uint16_t>(ReadInt16(in));
    d->rangeShift = static_cast<uint16_t>(ReadInt16(in));
    // Checked in 64 bits before the pair array is allocated: 100 pairs need 600 bytes after the
    // four header words.
    if (static_cast<uint64_t>(d->nPairs) * kPairBytes > SizeInStream(in) - Tell_InputStream(in)) {
        tsi_DeAllocMem(mem, d);
        tsi_Error(mem, kErrReadPastEnd);
    }
    // The spare entry keeps the request above zero bytes when nPairs is 0.
    d->pairs =
        static_cast<kernPair*>(tsi_AllocMem(mem, static_cast<int32_t>(sizeof(kernPair)) * (d->nPairs + 1)));
    uint8_t* block;
    const uint8_t* b = ReadSegmentInPlace(in, d->nPairs * kPairBytes, &block);
    for (int i = 0; i < d->nPairs; ++i, b += kPairBytes) {
        // Bytes 00 03 00 05 FF D8 give key 0x00030005 and value -40.
        d->pairs[i].key = (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
                          (static_cast<uint32_t>(b[2]) << 8) | b[3];
        d->pairs[i].value = static_cast<int16_t>((b[4] << 8) | b[5]);
    }
    tsi_DeAllocMem(in->mem, block);
    return d;
}

} // namespace

kernClass* New_kernClass(tsiMemhandler* mem, InputStream* in)
{
    const uint32_t size = SizeInStream(in);
    if (size < 9)
        return nullptr;
    auto* k = static_cast<kernClass*>(tsi_AllocMem(mem, sizeof(kernClass)));
    std::memset(k, 0, sizeof(*k));
    k->mem = mem;
    const auto first = static_cast<uint16_t>(ReadInt16(in));
    const auto second = static_cast<uint16_t>(ReadInt16(in));
    // The words 1, 0 announce a 32-bit count; otherwise the two words are themselves version and
    // count.
    const bool longForm = first == 0x0001 && second == 0x0000;
    uint32_t count;
    if (longForm) {
        k->version = 0x10000;
        count = static_cast<uint32_t>(ReadInt32(in));
    } else {
        k->version = first;
        count = second;
    }
    const uint32_t headerBytes = longForm ? kLongHeaderBytes : kShortHeaderBytes;
    // No more subtables than their headers could fill the table with.
    const uint32_t room = (size - Tell_InputStream(in)) / headerBytes;
    if (count > room)
        count = room;
    k->tables = static_cast<kernSubTable*>(
        tsi_AllocMem(mem, static_cast<int32_t>(sizeof(kernSubTable) * (count + 1))));
    std::memset(k->tables, 0, sizeof(kernSubTable) * (count + 1));
    uint32_t at = Tell_InputStream(in);
    for (uint32_t i = 0; i < count; ++i) {
        if (static_cast<uint64_t>(at) + headerBytes > size)
            break;
        Seek_InputStream(in, at);
        kernSubTable& t = k->tables[i];
        if (longForm) {
            t.length = static_cast<uint32_t>(ReadInt32(in));
            t.coverage = static_cast<uint16_t>(ReadInt16(in));
            ReadInt16(in); // tupleIndex
            // The long header has no version field, so the low byte of coverage stands in for it.
            t.version = t.coverage & 0xFF;
        } else {
            t.version = static_cast<uint16_t>(ReadInt16(in));
            t.length = static_cast<uint16_t>(ReadInt16(in));
            t.coverage = static_cast<uint16_t>(ReadInt16(in));
        }
        k->nTables = static_cast<int32_t>(i + 1);
        if (t.version == 0 && t.length > 0)
            t.data = ReadPairs(mem, in);
        // A length of 0 would make the next round read this same header again.
        if (t.length < headerBytes)
            break;
        at += t.length;
    }
    return k;
}

// Takes over data and its pairs, which must come from mem because Delete_kernClass frees them
// there.
kernClass* New_kernClassOfPairs(tsiMemhandler* mem, kernSubTable0Data* data)
{
    auto* k = static_cast<kernClass*>(tsi_AllocMem(mem, sizeof(kernClass)));
    std::memset(k, 0, sizeof(*k));
    k->mem = mem;
    k->tables = static_cast<kernSubTable*>(tsi_AllocMem(mem, sizeof(kernSubTable)));
    k->nTables = 1;
    k->tables[0] = {0, 20, 1, data};
    return k;
}

void Delete_kernClass(kernClass* k)
{
    if (!k)
        return;
    for (int32_t i = 0; i < k->nTables; ++i) {
        if (k->tables[i].data) {
            tsi_DeAllocMem(k->mem, k->tables[i].data->pairs);
            tsi_DeAllocMem(k->mem, k->tables[i].data);
        }
    }
    tsi_DeAllocMem(k->mem, k->tables);
    tsi_DeAllocMem(k->mem, k);
}

// Consults the first subtable alone. The result 0 means no usable pairs, no such pair, or a stored
// value of 0.
int16_t kernClass_Lookup(const kernClass* k, uint16_t left, uint16_t right)
{
    if (!k || k->nTables < 1 || k->tables[0].version != 0 || !k->tables[0].data ||
        k->tables[0].data->nPairs < 1)
        return 0;
    const kernSubTable0Data* d = k->tables[0].data;
    const uint32_t key = (static_cast<uint32_t>(left) << 16) | right;
    int32_t lo = 0;
    int32_t hi = d->nPairs - 1;
    while (lo <= hi) {
        const int32_t mid = (lo + hi) / 2;
        if (d->pairs[mid].key < key)
            lo = mid + 1;
        else if (d->pairs[mid].key > key)
            hi = mid - 1;
        else
            return d->pairs[mid].value;
    }
    return 0;
}

// Sorts in place by key, with gaps 5, 2, 1 for n = 10. Equal keys may change their relative order,
// and n below 2 does nothing.
void ff_KernShellSort(kernPair* pairs, int32_t n)
{
    for (int32_t gap = n / 2; gap > 0; gap /= 2) {
        for (int32_t i = gap; i < n; ++i) {
            const kernPair moving = pairs[i];
            int32_t j = i;
            while (j >= gap && pairs[j - gap].key > moving.key) {
                pairs[j] = pairs[j - gap];
                j -= gap;
            }
            pairs[j] = moving;
        }
    }
}

} // namespace Fontara
