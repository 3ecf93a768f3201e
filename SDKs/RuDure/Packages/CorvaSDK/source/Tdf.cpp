/*
 * Holds what records share at run time: the walk over their members, their buffer table, and the
 * conversions of tags and enum names. A static member table describes a record's layout, and
 * Tdf::visit turns each entry into one typed call on a TdfVisitor, pairing the member with the
 * same member of a reference record. The word mStorage holds either the memory group or the
 * address of a table block that itself records the group, so the group can be read in both states.
 * Strings may point into that table, so replacing it leaves such pointers stale until they are set
 * again.
 */
#include "CorvaSDK/Tdf.h"

#include <cstring>

#include "CorvaSDK/TdfBlob.h"
#include "CorvaSDK/TdfCollectionBase.h"
#include "CorvaSDK/TdfString.h"
#include "CorvaSDK/TdfValues.h"
#include "CorvaSDK/TdfVisitor.h"
#include "CorvaSDK/VariableTdf.h"

namespace Corva {

namespace {

// The buffer table block: this header, then the data area.
struct BufferTableHeader {
    uint32_t miSize;
    MemoryGroupId mGroup;
};
// The data area starts at header + 1, so this size is also the offset of the first data byte.
static_assert(sizeof(BufferTableHeader) == 8, "the block's header is 8 bytes");

// Valid only while the word holds a block address, that is while its lowest bit is clear.
BufferTableHeader* headerOf(uintptr_t word)
{
    return reinterpret_cast<BufferTableHeader*>(word);
}

// The caller's T must match the entry's kind, since nothing here checks it.
template <class T>
T& memberAt(uint8_t* base, const TdfMemberInfo& entry)
{
    uint8_t* position = base + entry.mOffset;
    // Here the record stores a pointer to the member, so one more load is needed; that pointer
    // must not be null.
    if (entry.mTag & TAG_HELD_BY_POINTER)
        return **reinterpret_cast<T**>(position);
    return *reinterpret_cast<T*>(position);
}

// Joins the two halves of a 64-bit default: mSecond 1 and mFirst 2 give 0x100000002. Kinds that
// use these fields for something else ignore the result.
uint64_t defaultBits(const TdfMemberInfo& entry)
{
    return (static_cast<uint64_t>(entry.mSecond) << 32) | entry.mFirst;
}

} // namespace

// Unpacks four 6-bit codes from the top of the word, at shifts 26, 20, 14 and 8; the low 8 bits
// are not read. A code of 0x21 plus 0x20 is 0x41, 'A', and a code of 0 is a space. Trailing spaces
// are cut while inner ones stay, so 0x84000000 becomes "A".
void tagToText(uint32_t tagWord, char (&text)[5])
{
    int length = 0;
    for (int i = 0; i < 4; ++i) {
        const auto code = static_cast<char>(((tagWord >> (26 - 6 * i)) & 0x3F) + 0x20);
        text[i] = code;
        if (code != ' ')
            length = i + 1;
    }
    text[length] = '\0';
}

// Linear search; if several entries share a value, the first one's name is returned.
const char* TdfEnumMap::findName(int32_t value) const
{
    for (uint32_t i = 0; i < miCount; ++i) {
        if (mpEntries[i].miValue == value)
            return mpEntries[i].mpName;
    }
    return nullptr;
}

const char* TdfEnumMap::nameOrUnknown(int32_t value) const
{
    const char* name = findName(value);
    return name ? name : "UNKNOWN";
}

// The match is exact, including case. On a miss the value is left untouched, so the caller must
// test the result.
bool TdfEnumMap::findValue(const char* name, int32_t& value) const
{
    for (uint32_t i = 0; i < miCount; ++i) {
        if (std::strcmp(mpEntries[i].mpName, name) == 0) {
            value = mpEntries[i].miValue;
            return true;
        }
    }
    return false;
}

// A size of 0 frees the table and allocates nothing.
Tdf::~Tdf()
{
    allocateAndSetBufferTable(0);
}

MemoryGroupId Tdf::getMemoryGroupId() const
{
    // Without a table the word is the group shifted left by 8 with bit 0 set, so group 3 is stored
    // as 0x301. A block address has bit 0 clear because of its alignment.
    if (mStorage & 1u)
        return static_cast<MemoryGroupId>(mStorage >> 8);
    return headerOf(mStorage)->mGroup;
}

const uint8_t* Tdf::getBufferTable() const
{
    return hasBufferTable() ? reinterpret_cast<const uint8_t*>(headerOf(mStorage) + 1) : nullptr;
}

uint32_t Tdf::getBufferTableSize() const
{
    // Counts the data bytes only, without the header.
    return hasBufferTable() ? headerOf(mStorage)->miSize : 0;
}

// Replaces the table with an uninitialized one of the given size and returns its data area, or
// null for size 0 or when memory runs out. The old block is freed first, so nothing the caller
// still has to read may lie in it.
uint8_t* Tdf::allocateAndSetBufferTable(uint32_t size)
{
    // Must come before the free: with a table present, the group is stored in the block itself.
    const MemoryGroupId group = getMemoryGroupId();
    if (hasBufferTable())
        Allocator::free(group, headerOf(mStorage));
    // Back to the state without a table before allocating, so that both early returns below leave
    // a valid record that still knows its group.
    mStorage = (static_cast<uintptr_t>(group) << 8) | 1u;
    if (size == 0)
        return nullptr;
    auto* header = static_cast<BufferTableHeader*>(Allocator::alloc(group, sizeof(BufferTableHeader) + size));
    if (header == nullptr)
        return nullptr;
    header->miSize = size;
    header->mGroup = group;
    mStorage = reinterpret_cast<uintptr_t>(header);
    return reinterpret_cast<uint8_t*>(header + 1);
}

bool Tdf::accept(TdfVisitor& visitor, const Tdf& reference)
{
    return visitor.visit(*this, reference);
}

// Applies this record's member table to both records, so the reference must have the same layout.
// The root is passed on unchanged, while *this is the parent of each member. The visitor's results
// are ignored: a false return does not stop the walk.
void Tdf::visit(TdfVisitor& visitor, Tdf& root, const Tdf& reference)
{
    const TdfMemberInfo* entry = getTdfMemberInfo();
    if (entry == nullptr)
        return;
    auto* self = reinterpret_cast<uint8_t*>(this);
    // The reference is only read; the walk hands out its members as const.
    auto* other = reinterpret_cast<uint8_t*>(const_cast<Tdf*>(&reference));
    for (;; ++entry) {
        const TdfMemberInfo& e = *entry;
        // The pointer flag is only for memberAt; visitors get the bare tag.
        const uint32_t tag = e.mTag & ~TAG_HELD_BY_POINTER;
        const uint64_t bits = defaultBits(e);
        switch (e.mKind) {
        case MK_MAP:
            visitor.visit(root, *this, tag, memberAt<TdfMapBase>(self, e), memberAt<TdfMapBase>(other, e));
            break;
        case MK_LIST:
            visitor.visit(root, *this, tag, memberAt<TdfVectorBase>(self, e),
                          memberAt<TdfVectorBase>(other, e));
            break;
        case MK_FLOAT: {
            float defaultValue;
            // mFirst carries the float's bit pattern, not a number to convert: 0x3F800000 is 1.0f.
            std::memcpy(&defaultValue, &e.mFirst, sizeof(defaultValue));
            visitor.visit(root, *this, tag, memberAt<float>(self, e), memberAt<float>(other, e),
                          defaultValue);
            break;
        }
        case MK_ENUM:
            // Enum members are read and written as 32-bit integers; mpData is the name map here.
            visitor.visit(root, *this, tag, memberAt<int32_t>(self, e), memberAt<int32_t>(other, e),
                          static_cast<const TdfEnumMap*>(e.mpData), static_cast<int32_t>(e.mFirst));
            break;
        case MK_STRING:
            // mpData is the default text, with null standing for empty, and mSecond is the length
            // limit rather than half of a default.
            visitor.visit(root, *this, tag, memberAt<TdfString>(self, e), memberAt<TdfString>(other, e),
                          e.mpData ? static_cast<const char*>(e.mpData) : "", e.mSecond);
            break;
        case MK_RECORD:
            visitor.visit(root, *this, tag, memberAt<Tdf>(self, e), memberAt<Tdf>(other, e));
            break;
        case MK_VARIABLE:
            visitor.visit(root, *this, tag, memberAt<VariableTdfBase>(self, e),
                          memberAt<VariableTdfBase>(other, e));
            break;
        case MK_BITFIELD:
            visitor.visit(root, *this, tag, memberAt<TdfBitfield>(self, e), memberAt<TdfBitfield>(other, e));
            break;
        case MK_BLOB:
            visitor.visit(root, *this, tag, memberAt<TdfBlob>(self, e), memberAt<TdfBlob>(other, e));
            break;
        case MK_UNION:
            visitor.visit(root, *this, tag, memberAt<TdfUnion>(self, e), memberAt<TdfUnion>(other, e));
            break;
        // The record does not begin at the member's own address: the low 16 bits of mFirst are a
        // byte offset to it. With mFirst 0x10 the Tdf lies 16 bytes in. The offset is added after
        // memberAt has followed a held pointer.
        case MK_RECORD_AT: {
            auto& member = *reinterpret_cast<Tdf*>(reinterpret_cast<uint8_t*>(&memberAt<uint8_t>(self, e)) +
                                                   (e.mFirst & 0xFFFF));
            auto& referenceMember = *reinterpret_cast<Tdf*>(
                reinterpret_cast<uint8_t*>(&memberAt<uint8_t>(other, e)) + (e.mFirst & 0xFFFF));
            visitor.visit(root, *this, tag, member, referenceMember);
            break;
        }
        case MK_OBJECT_TYPE:
            visitor.visit(root, *this, tag, memberAt<CorvaObjectType>(self, e),
                          memberAt<CorvaObjectType>(other, e), CORVA_OBJECT_TYPE_INVALID);
            break;
        case MK_OBJECT_ID:
            visitor.visit(root, *this, tag, memberAt<CorvaObjectId>(self, e),
                          memberAt<CorvaObjectId>(other, e), CORVA_OBJECT_ID_INVALID);
            break;
        case MK_TIME_VALUE:
            visitor.visit(root, *this, tag, memberAt<TimeValue>(self, e), memberAt<TimeValue>(other, e),
                          TimeValue(static_cast<int64_t>(bits)));
            break;
        case MK_BOOL:
            visitor.visit(root, *this, tag, memberAt<bool>(self, e), memberAt<bool>(other, e), e.mFirst != 0);
            break;
        case MK_CHAR:
            visitor.visit(root, *this, tag, memberAt<int8_t>(self, e), memberAt<int8_t>(other, e),
                          static_cast<int8_t>(e.mFirst != 0 ? 1 : 0));
            break;
        case MK_INT8:
            // Only the low byte counts, so 0xFF gives a default of -1.
            visitor.visit(root, *this, tag, memberAt<int8_t>(self, e), memberAt<int8_t>(other, e),
                          static_cast<int8_t>(e.mFirst & 0xFF));
            break;
        case MK_UINT8:
            visitor.visit(root, *this, tag, memberAt<uint8_t>(self, e), memberAt<uint8_t>(other, e),
                          static_cast<uint8_t>(e.mFirst & 0xFF));
            break;
        case MK_INT16:
            visitor.visit(root, *this, tag, memberAt<int16_t>(self, e), memberAt<int16_t>(other, e),
                          static_cast<int16_t>(e.mFirst & 0xFFFF));
            break;
        case MK_UINT16:
        case MK_UINT16_B:
        case MK_UINT16_C:
            visitor.visit(root, *this, tag, memberAt<uint16_t>(self, e), memberAt<uint16_t>(other, e),
                          static_cast<uint16_t>(e.mFirst & 0xFFFF));
            break;
        case MK_INT32:
            visitor.visit(root, *this, tag, memberAt<int32_t>(self, e), memberAt<int32_t>(other, e),
                          static_cast<int32_t>(e.mFirst));
            break;
        case MK_UINT32:
            visitor.visit(root, *this, tag, memberAt<uint32_t>(self, e), memberAt<uint32_t>(other, e),
                          e.mFirst);
            break;
        case MK_INT64:
        case MK_ID64:
            visitor.visit(root, *this, tag, memberAt<int64_t>(self, e), memberAt<int64_t>(other, e),
                          static_cast<int64_t>(bits));
            break;
        case MK_UINT64:
            visitor.visit(root, *this, tag, memberAt<uint64_t>(self, e), memberAt<uint64_t>(other, e), bits);
            break;
        // The default is mFirst alone, sign-extended: 0xFFFFFFFF gives -1, whereas MK_INT64 with
        // mSecond 0 would give 4294967295.
        case MK_INT64_SHORT_DEFAULT:
            visitor.visit(root, *this, tag, memberAt<int64_t>(self, e), memberAt<int64_t>(other, e),
                          static_cast<int64_t>(static_cast<int32_t>(e.mFirst)));
            break;
        default:
            // A kind the walk does not know is skipped.
            break;
        }
        // The entry with size 0 is the last one and has already been visited at this point; it is
        // a real member, not an empty terminator.
        if (e.mSize == 0)
            break;
    }
}

// For a record that is an allocation of its own from its memory group. The group is read first
// because it cannot be asked for once the destructor has run.
void destroyTdf(Tdf* record)
{
    if (record == nullptr)
        return;
    const MemoryGroupId group = record->getMemoryGroupId();
    record->~Tdf();
    Allocator::free(group, record);
}

} // namespace Corva
