#pragma once
// The base of every record of the online client. A record keeps its members as plain fields and
// describes them once in a static member table (TdfMemberInfo.h); one generic walk, visit, turns
// the table into calls on a visitor, so encoding, decoding, printing and copying are visitors and
// no record class carries code of its own for them.
//
// One word holds the record's memory group or its buffer table: in the inline form, bit 0 set,
// it is (group << 8) | 1; otherwise it is the address of a block of the record's group whose
// 8-byte header holds the data size and the group, followed by the texts of the record's strings
// (and blobs after an in-place move). The destructor returns that block. Records are not copied
// by their C++ copy constructor: clone and copyTdf (the package's copier) copy them.
//
// Records carry no lock: they are made, walked and destroyed on the thread that idles the client.

#include <cstdint>

#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/TdfMemberInfo.h"

namespace Corva {

class TdfVisitor;

// (tag, member name) pairs for printing; no record provides one.
struct TdfTagInfo {
    uint32_t mTag;
    const char* mpName;
};

class Tdf {
public:
    explicit Tdf(MemoryGroupId group) : mStorage((static_cast<uintptr_t>(group) << 8) | 1u) { }
    Tdf(const Tdf&) = delete;
    Tdf& operator=(const Tdf&) = delete;
    // Returns the buffer table, if any, to its group.
    virtual ~Tdf();

    // The member walk: one visitor call per entry of the member table, in table order, with this
    // record as the parent and the same member of the reference record beside each member.
    virtual void visit(TdfVisitor& visitor, Tdf& root, const Tdf& reference);
    // A deep copy allocated and constructed in the group; the caller owns it (destroyTdf).
    virtual Tdf* clone(MemoryGroupId group) const = 0;
    virtual const TdfTagInfo* getTagInfoMap() const { return nullptr; }
    virtual const char* getClassName() const { return ""; }
    virtual const char* getFullClassName() const { return ""; }
    virtual uint32_t getTdfId() const { return 0; }
    virtual bool isRegisteredTdf() const { return false; }
    // The first entry of the class's member table; null for a class without members.
    virtual const TdfMemberInfo* getTdfMemberInfo() const { return nullptr; }

    // Drops the current buffer table (back to its group) and, for a non-zero size, allocates a new
    // block of the header plus size bytes from the group; returns its data area, null for size 0.
    uint8_t* allocateAndSetBufferTable(uint32_t size);

    MemoryGroupId getMemoryGroupId() const;
    bool hasBufferTable() const { return (mStorage & 1u) == 0; }
    // The data area of the buffer table and its size; null and 0 in the inline form.
    const uint8_t* getBufferTable() const;
    uint32_t getBufferTableSize() const;
    // The raw storage word, for tests of its two forms.
    uintptr_t getStorageWord() const { return mStorage; }

    // Visits the record as the top of a walk: the visitor's record operation with the reference.
    bool accept(TdfVisitor& visitor, const Tdf& reference);

private:
    uintptr_t mStorage;
};

// Destroys a record allocated from a memory group (clone, create, collection elements) and
// returns its memory to that group. Null does nothing.
void destroyTdf(Tdf* record);

// A base for bitfield members: one 32-bit value, 0 after construction. Generated bitfields add
// accessors for their bit ranges.
class TdfBitfield {
public:
    TdfBitfield() = default;
    TdfBitfield(const TdfBitfield&) = default;
    TdfBitfield& operator=(const TdfBitfield&) = default;
    virtual ~TdfBitfield() = default;

    uint32_t getBits() const { return mBits; }
    void setBits(uint32_t bits) { mBits = bits; }

protected:
    uint32_t mBits = 0;
};

// A record that holds at most one of several members. The index 127 means none; a union is
// constructed with none. switchActiveMember destroys the active member and constructs the one
// named (any index that names no member leaves none).
class TdfUnion : public Tdf {
public:
    static constexpr uint32_t UNION_NO_MEMBER = 127;

    explicit TdfUnion(MemoryGroupId group) : Tdf(group) { }
    virtual void switchActiveMember(uint32_t) { }
    virtual uint32_t getActiveMemberIndex() const = 0;
};

// The tag word of a union's active member.
inline constexpr uint32_t TAG_UNION_VALUE = makeTag("VALU");

// Copies source into target, a record of the same class: every member, with all of target's
// strings and blobs in one buffer table sized for source's. Copying a record into itself does
// nothing.
void copyTdf(Tdf& target, const Tdf& source);
void copyTdf(TdfUnion& target, const TdfUnion& source);

} // namespace Corva
