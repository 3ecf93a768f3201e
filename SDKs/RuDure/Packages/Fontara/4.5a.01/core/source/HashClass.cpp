#include "Fontara/HashClass.h"

#include <cstring>

namespace Fontara {

namespace {

constexpr uint16_t kEmptyKey = 0xFFFF;

bool IsEmpty(const hashTableEntry& e)
{
    return e.key == kEmptyKey && e.value == -1;
}

int32_t TableSize(int32_t expected)
{
    int32_t m = (expected + (2 * expected + 3) / 3 + 2) & ~1;
    int32_t n = m + 3;
    while (n % 3 == 0 || n % 5 == 0 || n % 7 == 0 || (n >= 12 && n % 11 == 0) || (n >= 14 && n % 13 == 0))
        n += 2;
    return n;
}

// Walks at most one round from start; returns true at a match (slot in *found), false at the
// first empty slot (its index in *found, or -1 when the round met none).
template <class Matches>
bool Probe(const hashClass* t, int32_t start, Matches matches, int32_t* found)
{
    int32_t slot = start;
    for (int32_t step = 0; step < t->size; ++step) {
        if (IsEmpty(t->table[slot])) {
            *found = slot;
            return false;
        }
        if (matches(t->table[slot])) {
            *found = slot;
            return true;
        }
        slot = (slot + 1) % t->size;
    }
    *found = -1;
    return false;
}

hashOverflowRecord* FindOverflow(hashClass* t, const char* string)
{
    for (int32_t i = 0; t->overflow && i < t->overflowCount; ++i) {
        if (t->overflow[i].string && std::strcmp(t->overflow[i].string, string) == 0)
            return &t->overflow[i];
    }
    return nullptr;
}

} // namespace

hashClass* New_hashClass(tsiMemhandler* mem, int32_t expected, HashStringCompare compare, void* compareData)
{
    if (expected < 0)
        expected = 0;
    auto* t = static_cast<hashClass*>(tsi_AllocMem(mem, sizeof(hashClass)));
    std::memset(t, 0, sizeof(*t));
    t->mem = mem;
    t->lastIndex = -1;
    t->expected = expected;
    t->size = TableSize(expected);
    t->compare = compare;
    t->compareData = compareData;
    t->overflowMax = 256;
    t->table = static_cast<hashTableEntry*>(
        tsi_AllocMem(mem, static_cast<int32_t>(sizeof(hashTableEntry)) * t->size));
    for (int32_t i = 0; i < t->size; ++i)
        t->table[i] = {kEmptyKey, -1};
    return t;
}

int get_using_uint16_hashClass(hashClass* t, uint16_t key, int16_t* value)
{
    int32_t slot;
    const bool found = Probe(
        t, key % t->size, [key](const hashTableEntry& e) { return e.key == key; }, &slot);
    t->lastIndex = slot;
    *value = found ? t->table[slot].value : -1;
    return found ? 1 : 0;
}

int get_using_str_hashClass(hashClass* t, const char* string, int16_t* value)
{
    uint32_t h = 0;
    for (const char* c = string; *c; ++c)
        h = (h * 256 + static_cast<uint8_t>(*c)) % static_cast<uint32_t>(t->size);
    int32_t slot;
    const bool found = Probe(
        t, static_cast<int32_t>(h),
        [t, string](const hashTableEntry& e) { return t->compare(t->compareData, string, e.key) != 0; },
        &slot);
    t->lastIndex = slot;
    if (found) {
        *value = t->table[slot].value;
        return 1;
    }
    if (hashOverflowRecord* record = FindOverflow(t, string)) {
        *value = record->value;
        return 1;
    }
    *value = -1;
    return 0;
}

void put_hashClass(hashClass* t, uint16_t key, int16_t value, const char* string)
{
    int16_t old;
    const int found =
        string ? get_using_str_hashClass(t, string, &old) : get_using_uint16_hashClass(t, key, &old);
    // A string found only in the overflow list changes that record, not the empty slot the
    // table walk stopped at.
    const bool inTable = found && t->lastIndex >= 0 && !IsEmpty(t->table[t->lastIndex]);
    if (found && !inTable) {
        if (hashOverflowRecord* record = FindOverflow(t, string))
            record->value = value;
        return;
    }
    if (t->lastIndex < 0)
        return;
    if (found) {
        t->table[t->lastIndex].value = value;
        return;
    }
    t->table[t->lastIndex] = {key, value};
    ++t->count;
}

void Delete_hashClass(hashClass* t)
{
    if (!t)
        return;
    tsi_DeAllocMem(t->mem, t->overflow);
    tsi_DeAllocMem(t->mem, t->table);
    tsi_DeAllocMem(t->mem, t);
}

} // namespace Fontara
