#pragma once
// The vocabulary of record descriptions: tag words, member kinds, the value types collections
// report and the wire writes, enumeration name maps, and one entry of a record's member table.
//
// A tag is up to four characters of 0x20..0x5F, each stored as its code minus 0x20 in six bits,
// the first in bits 31..26; a shorter tag is padded with blanks (0), so ascending tag words are
// the alphabetical order of the tag texts with a shorter tag before every longer one it begins.
// Bit 0 of a tag word marks a member held by pointer.

#include <cstddef>
#include <cstdint>

namespace Corva {

enum TdfBaseType : uint8_t {
    BASE_INTEGER = 0,
    BASE_STRING = 1,
    BASE_BLOB = 2,
    BASE_RECORD = 3,
    BASE_LIST = 4,
    BASE_MAP = 5,
    BASE_UNION = 6,
    BASE_VARIABLE = 7,
    BASE_OBJECT_TYPE = 8,
    BASE_OBJECT_ID = 9,
    BASE_FLOAT = 10,
    BASE_RESERVED = 11,
};

enum TdfMemberKind : uint8_t {
    MK_MAP = 0,
    MK_LIST = 1,
    MK_FLOAT = 2,
    MK_ENUM = 3,
    MK_STRING = 4,
    MK_RECORD = 5,
    MK_VARIABLE = 6,
    MK_BITFIELD = 7,
    MK_BLOB = 8,
    MK_UNION = 9,
    MK_RECORD_AT = 10,
    MK_OBJECT_TYPE = 11,
    MK_OBJECT_ID = 12,
    MK_TIME_VALUE = 13,
    MK_BOOL = 14,
    MK_CHAR = 15,
    MK_INT8 = 16,
    MK_UINT8 = 17,
    MK_INT16 = 18,
    MK_UINT16 = 19,
    MK_INT32 = 20,
    MK_UINT32 = 21,
    MK_INT64 = 22,
    MK_UINT64 = 23,
    MK_ID64 = 24,
    MK_UINT16_B = 25,
    MK_UINT16_C = 26,
    MK_INT64_SHORT_DEFAULT = 27,
    MK_LAST = MK_INT64_SHORT_DEFAULT,
};

// Tag word bit 0: the member at the entry's position is a pointer to the member object.
inline constexpr uint32_t TAG_HELD_BY_POINTER = 1;

// The tag word of a text of one to four characters of 0x20..0x5F; anything else gives 0.
constexpr uint32_t makeTag(const char* text)
{
    uint32_t word = 0;
    int count = 0;
    for (; text[count] != '\0'; ++count) {
        const unsigned char c = static_cast<unsigned char>(text[count]);
        if (count == 4 || c < 0x20 || c > 0x5F)
            return 0;
        word |= static_cast<uint32_t>(c - 0x20) << (26 - 6 * count);
    }
    return count == 0 ? 0 : word;
}

// The tag's text (up to four characters, trailing blanks dropped) into a 5-byte buffer.
void tagToText(uint32_t tagWord, char (&text)[5]);

// Entry sizes by kind, in the packed table form the walk steps by: 8, 12 or 16 bytes.
constexpr uint8_t memberEntrySize(TdfMemberKind kind)
{
    switch (kind) {
    case MK_FLOAT:
    case MK_RECORD_AT:
    case MK_BOOL:
    case MK_CHAR:
    case MK_INT8:
    case MK_UINT8:
    case MK_INT16:
    case MK_UINT16:
    case MK_INT32:
    case MK_UINT32:
    case MK_UINT16_B:
    case MK_UINT16_C:
    case MK_INT64_SHORT_DEFAULT:
        return 12;
    case MK_ENUM:
    case MK_STRING:
    case MK_TIME_VALUE:
    case MK_INT64:
    case MK_UINT64:
    case MK_ID64:
        return 16;
    default:
        return 8;
    }
}

struct TdfEnumInfo {
    const char* mpName;
    int32_t miValue;
};

class TdfEnumMap {
public:
    constexpr TdfEnumMap(const TdfEnumInfo* entries, uint32_t count) : mpEntries(entries), miCount(count) { }

    // The name of the value, or null when the map lacks it.
    const char* findName(int32_t value) const;
    // The name of the value as printouts show it: "UNKNOWN" when the map lacks it.
    const char* nameOrUnknown(int32_t value) const;
    // The value of the name (exact match), false when the map lacks it.
    bool findValue(const char* name, int32_t& value) const;

    const TdfEnumInfo* getEntries() const { return mpEntries; }
    uint32_t getCount() const { return miCount; }

private:
    const TdfEnumInfo* mpEntries;
    uint32_t miCount;
};

// One entry of a member table. Tables are arrays of these in ascending tag order; the entry whose
// size is 0 is the last one visited. The packed form of the tables had 32-bit words for the
// default text and the enumeration map; with 64-bit addresses they sit in mpData instead, and
// mSize keeps the packed size only as the end marker and for what a kind carries.
struct TdfMemberInfo {
    uint32_t mTag; // tag word, bit 0 = held by pointer
    uint8_t mKind; // TdfMemberKind; above MK_LAST the walk skips the entry
    uint8_t mSize; // 8, 12 or 16; 0 in the last entry
    uint16_t mOffset; // byte position of the member (or its pointer) in the record
    uint32_t mFirst; // default (low word), sub-offset of MK_RECORD_AT, float bit pattern
    uint32_t mSecond; // default high word, string maximum length (0: none)
    const void* mpData; // string default text, enumeration name map
};

} // namespace Corva
