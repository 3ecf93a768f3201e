#pragma once
// A member that holds one record of any registered type, chosen at run time by its record id
// (TdfFactory.h). An owned record is destroyed and returned to its group when it is replaced,
// cleared or the member destroyed.

#include <cstdint>

#include "CorvaSDK/Tdf.h"

namespace Corva {

class TdfVisitor;

class VariableTdfBase {
public:
    // Empty; records it creates go to group 0, copies' clones to group 1.
    VariableTdfBase() = default;
    explicit VariableTdfBase(MemoryGroupId) { }
    VariableTdfBase(const VariableTdfBase&) = delete;
    VariableTdfBase& operator=(const VariableTdfBase&) = delete;
    virtual ~VariableTdfBase() { clear(); }

    // Id 0 changes nothing. Otherwise the held record is cleared and, when the id is registered,
    // a new record of that type is made in the held-record group; the owned flag is set either way.
    // Returns the held record (null for an unregistered id).
    virtual Tdf* create(uint32_t tdfId, bool owned = true);
    // Clears, then holds the caller's record with the given ownership and group.
    void set(Tdf* record, bool owned, MemoryGroupId group);
    // Destroys and frees an owned record; holds none.
    void clear();
    // Into target (nothing when target is this): target is cleared; a held record is cloned in
    // the copy group, the target holds and owns the clone, and the visitor's record operation
    // copies the held record into it. Returns that operation's result (true when empty).
    bool copyInto(TdfVisitor& visitor, Tdf& root, Tdf& parent, uint32_t tag, VariableTdfBase& target) const;

    Tdf* get() const { return mpTdf; }
    bool isValid() const { return mpTdf != nullptr; }
    bool isOwned() const { return mbOwned; }
    MemoryGroupId getMemoryGroupId() const { return mGroup; }
    MemoryGroupId getCopyMemoryGroupId() const { return mCopyGroup; }
    void setCopyMemoryGroupId(MemoryGroupId group) { mCopyGroup = group; }

private:
    Tdf* mpTdf = nullptr;
    MemoryGroupId mGroup = MEM_GROUP_DEFAULT;
    MemoryGroupId mCopyGroup = MEM_GROUP_FRAMEWORK;
    bool mbOwned = false;
};

} // namespace Corva
