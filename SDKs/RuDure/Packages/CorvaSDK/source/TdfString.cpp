/*
 * Implements a string whose text is the shared empty text, a block it owns, or text borrowed from
 * a buffer table or other storage. FLAG_OWNED alone decides whether the text may be written or
 * freed, and a block goes back to the group in mGroup. There is no stored capacity, so miLength is
 * the only known lower bound of an owned block's size.
 */
#include "CorvaSDK/TdfString.h"

#include <cstring>

#include "CorvaStrings.h"

namespace Corva {

namespace {
const char kEmpty[1] = {'\0'};
} // namespace

const char* TdfString::emptyText()
{
    return kEmpty;
}

TdfString::TdfString(MemoryGroupId group)
    : mpText(kEmpty), miLength(0), mGroup(group), mFlags(FLAG_COPY_ON_CONSTRUCT)
{
}

// The delegated constructor first makes a valid empty string, which set() needs to work on.
TdfString::TdfString(const char* text, MemoryGroupId group) : TdfString(group)
{
    set(text, 0);
}

TdfString::TdfString(const TdfString& other, MemoryGroupId group) : TdfString(group)
{
    if (other.miLength == 0)
        return;
    char* copy = static_cast<char*>(Allocator::alloc(mGroup, other.miLength + 1));
    if (copy == nullptr)
        return; // no memory: the copy stays empty
    std::memcpy(copy, other.mpText, other.miLength);
    copy[other.miLength] = '\0';
    mpText = copy;
    miLength = other.miLength;
    mFlags |= FLAG_OWNED;
}

TdfString::TdfString(TdfString&& other) noexcept
    : mpText(other.mpText), miLength(other.miLength), mGroup(other.mGroup), mFlags(other.mFlags)
{
    // The source gives up the block and the flag together, so only one string frees it.
    other.mpText = kEmpty;
    other.miLength = 0;
    other.mFlags &= static_cast<uint8_t>(~FLAG_OWNED);
}

TdfString& TdfString::operator=(TdfString&& other) noexcept
{
    if (this != &other) {
        release();
        mpText = other.mpText;
        miLength = other.miLength;
        // The group moves with the block, because the block must be freed to the group it came
        // from.
        mGroup = other.mGroup;
        mFlags = other.mFlags;
        other.mpText = kEmpty;
        other.miLength = 0;
        other.mFlags &= static_cast<uint8_t>(~FLAG_OWNED);
    }
    return *this;
}

// Copies the text into owned storage. A length of 0 means the text is measured up to its
// terminator, and null or empty text clears the string.
void TdfString::set(const char* text, uint32_t length)
{
    if (text == mpText)
        return;
    if (text == nullptr || text[0] == '\0') {
        // An owned block is kept and cleared in place; the shared empty text is never written to.
        if (isOwned())
            const_cast<char*>(mpText)[0] = '\0';
        else
            mpText = kEmpty;
        miLength = 0;
        return;
    }
    if (length == 0)
        length = static_cast<uint32_t>(std::strlen(text));
    char* storage = nullptr;
    if (!isOwned()) {
        storage = static_cast<char*>(Allocator::alloc(mGroup, length + 1));
        if (storage == nullptr) {
            // No memory: the string is left empty rather than pointing nowhere.
            mpText = kEmpty;
            miLength = 0;
            return;
        }
        mFlags |= FLAG_OWNED;
    } else if (miLength < length) {
        // The owned block is at least miLength + 1 bytes: a longer text needs a new one. The old
        // one goes after the copy, since the text may lie inside it.
        storage = static_cast<char*>(Allocator::alloc(mGroup, length + 1));
        if (storage == nullptr) {
            const_cast<char*>(mpText)[0] = '\0';
            miLength = 0;
            return;
        }
        std::memcpy(storage, text, length);
        Allocator::free(mGroup, const_cast<char*>(mpText));
        storage[length] = '\0';
        mpText = storage;
        miLength = length;
        return;
    } else {
        // The block is reused for a text no longer than the current one. After "hello" and then
        // "hi", miLength is 2, so setting "hello" again allocates even though the old block would
        // hold it.
        storage = const_cast<char*>(mpText);
    }
    // memmove, because the text may be a part of this same block.
    std::memmove(storage, text, length);
    storage[length] = '\0';
    mpText = storage;
    miLength = length;
}

void TdfString::release()
{
    if (isOwned())
        Allocator::free(mGroup, const_cast<char*>(mpText));
    mFlags &= static_cast<uint8_t>(~FLAG_OWNED);
    mpText = kEmpty;
    miLength = 0;
}

void TdfString::wipe()
{
    if (isOwned()) {
        // Volatile keeps the compiler from dropping writes to memory that is freed right
        // afterwards.
        volatile char* bytes = const_cast<char*>(mpText);
        for (uint32_t i = 0; i < miLength; ++i)
            bytes[i] = '\0';
    }
    release();
}

// Stores the text with its terminator at the destination, points the string there and returns the
// next free position: "abc" advances by 4. The caller must have checked the room.
char* TdfString::copyToBuffer(const char* text, char* destination)
{
    if (destination == nullptr)
        return nullptr;
    const size_t length = std::strlen(text);
    // Before the free, since the text may be the string's own.
    std::memmove(destination, text, length + 1);
    if (isOwned())
        Allocator::free(mGroup, const_cast<char*>(mpText));
    mFlags &= static_cast<uint8_t>(~FLAG_OWNED);
    mpText = destination;
    miLength = static_cast<uint32_t>(length);
    return destination + length + 1;
}

// Only the pointer is kept, so the text must outlive its use here.
void TdfString::setExternal(const char* text, uint32_t length)
{
    if (isOwned())
        Allocator::free(mGroup, const_cast<char*>(mpText));
    mFlags &= static_cast<uint8_t>(~FLAG_OWNED);
    mpText = text;
    miLength = length;
}

bool TdfStringCompareIgnoreCase(const TdfString& a, const TdfString& b)
{
    // A strict less-than: strings that compare equal give false in both orders.
    return corva_stricmp(a.c_str(), b.c_str()) < 0;
}

} // namespace Corva
