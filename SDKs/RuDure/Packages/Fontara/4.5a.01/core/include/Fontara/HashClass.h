#pragma once
// A small open-addressing table from 16-bit keys (or strings the caller relates to keys) to
// 16-bit values, sized well above the expected number of entries. Lookups stop after one full
// round of the table, so a table that was filled to the last slot still answers "not found", and
// a put into a full table keeps the table as it was.

#include <cstdint>

#include "Fontara/MemHandler.h"

namespace Fontara {

// Non-zero when string names the entry with this key (the caller's relation between the two).
using HashStringCompare = int (*)(void* data, const char* string, uint16_t key);

struct hashOverflowRecord {
    const char* string;
    int16_t value;
    uint16_t glyphIndex;
};

struct hashTableEntry {
    uint16_t key; // 0xFFFF with value -1: empty
    int16_t value;
};

struct hashClass {
    tsiMemhandler* mem;
    int32_t lastIndex; // slot found by the last lookup, -1 when the round found no empty slot
    int32_t count;
    int32_t expected;
    int32_t size;
    HashStringCompare compare;
    void* compareData;
    hashTableEntry* table;
    hashOverflowRecord* overflow; // filled by its user
    int32_t overflowMax;
    int32_t overflowCount;
};

hashClass* New_hashClass(tsiMemhandler* mem, int32_t expected, HashStringCompare compare, void* compareData);
void put_hashClass(hashClass* t, uint16_t key, int16_t value, const char* string);
// 1 and *value when the key is there, else 0 and *value -1.
int get_using_uint16_hashClass(hashClass* t, uint16_t key, int16_t* value);
int get_using_str_hashClass(hashClass* t, const char* string, int16_t* value);
void Delete_hashClass(hashClass* t);

} // namespace Fontara
