#pragma once
// A record's string. It either owns its text (allocated from its memory group, released by
// release) or points at text someone else owns: a record's buffer table, a receive buffer after
// an in-place decode, or the one shared empty text. The text is never null. A string has no
// destructor of its own: the record that holds it calls release.

#include <cstdint>

#include "CorvaSDK/Allocator.h"

namespace Corva {

class TdfString {
public:
    static constexpr uint8_t FLAG_OWNED = 1;
    static constexpr uint8_t FLAG_COPY_ON_CONSTRUCT = 2;

    explicit TdfString(MemoryGroupId group = MEM_GROUP_DEFAULT);
    TdfString(const char* text, MemoryGroupId group);
    // A copy of other's text owned by this string, in this string's group.
    TdfString(const TdfString& other, MemoryGroupId group);
    TdfString(const TdfString& other) : TdfString(other, other.mGroup) { }
    // Takes other's text and ownership; other is left empty (containers move their elements).
    TdfString(TdfString&& other) noexcept;
    TdfString& operator=(const TdfString&) = delete;
    TdfString& operator=(TdfString&& other) noexcept;

    // Copies the first length bytes of text (0: the whole text) and a terminator. The string's
    // own text changes nothing; null or "" empties it (an owned string keeps its storage).
    void set(const char* text, uint32_t length = 0);
    // Returns owned storage to the group and points at the shared empty text.
    void release();
    // The same for a secret: owned text is overwritten before its storage goes back.
    void wipe();
    // Copies text and its terminator to destination and points there without owning it; owned
    // storage is released after the copy (the text may be this string's own). Returns the byte
    // after the terminator; null destination changes nothing and gives null.
    char* copyToBuffer(const char* text, char* destination);
    // Points at length bytes of text someone else owns (text[length] must be 0), releasing
    // owned storage first; the in-place decode points strings into the receive buffer this way.
    void setExternal(const char* text, uint32_t length);

    const char* c_str() const { return mpText; }
    uint32_t length() const { return miLength; }
    bool empty() const { return miLength == 0; }
    bool isOwned() const { return (mFlags & FLAG_OWNED) != 0; }
    MemoryGroupId getMemoryGroupId() const { return mGroup; }
    uint8_t getFlags() const { return mFlags; }

    // The text every empty, non-owning string points at.
    static const char* emptyText();

private:
    const char* mpText;
    uint32_t miLength;
    MemoryGroupId mGroup;
    uint8_t mFlags;
};

// Less-than of two strings ignoring the case of A..Z only.
bool TdfStringCompareIgnoreCase(const TdfString& a, const TdfString& b);

} // namespace Corva
