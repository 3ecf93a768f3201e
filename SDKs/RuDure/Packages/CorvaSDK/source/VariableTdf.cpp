/*
 * Holds one record of a type chosen at run time, owned or merely borrowed, and replaces, releases
 * or copies it. Each replacement goes through clear() first, so an owned record is destroyed
 * before its pointer is overwritten.
 */
#include "CorvaSDK/VariableTdf.h"

#include "CorvaSDK/TdfFactory.h"
#include "CorvaSDK/TdfVisitor.h"

namespace Corva {

Tdf* VariableTdfBase::create(uint32_t tdfId, bool owned)
{
    // Id 0 builds nothing: the record already held stays and is returned.
    if (tdfId == 0)
        return mpTdf;
    clear();
    mpTdf = TdfFactory::get().create(tdfId, mGroup);
    mbOwned = owned;
    return mpTdf;
}

void VariableTdfBase::set(Tdf* record, bool owned, MemoryGroupId group)
{
    clear();
    mpTdf = record;
    mbOwned = owned;
    mGroup = group;
}

void VariableTdfBase::clear()
{
    if (mbOwned)
        destroyTdf(mpTdf);
    mpTdf = nullptr;
}

bool VariableTdfBase::copyInto(TdfVisitor& visitor, Tdf& root, Tdf& parent, uint32_t tag,
                               VariableTdfBase& target) const
{
    if (&target == this)
        return true;
    target.clear();
    if (mpTdf == nullptr)
        return true;
    Tdf* copy = mpTdf->clone(mCopyGroup);
    if (copy == nullptr)
        return false; // no memory: the target stays empty
    // The target owns its clone, whatever the ownership of the source.
    target.set(copy, true, mCopyGroup);
    return visitor.visit(root, parent, tag, *copy, *mpTdf);
}

} // namespace Corva
