/*
 * Copies records and packs their strings into one buffer table per top-level record. Each run
 * first gives the root record a table, then walks the members while mpWrite advances through it.
 * Nested records and unions use the root's table and get none of their own. The copier takes its
 * size from a measuring walk over the source, while the in-place mover is told it. Strings that do
 * not fit get storage of their own.
 */
#include "TdfCopier.h"

#include <cstring>

#include "CorvaSDK/TdfBlob.h"
#include "CorvaSDK/TdfCollectionBase.h"
#include "CorvaSDK/TdfString.h"
#include "CorvaSDK/TdfValues.h"
#include "CorvaSDK/VariableTdf.h"

namespace Corva {

void copyTdf(Tdf& target, const Tdf& source)
{
    TdfCopier copier;
    copier.visit(target, source);
}

void copyTdf(TdfUnion& target, const TdfUnion& source)
{
    TdfCopier copier;
    copier.visit(target, source);
}

bool TdfBufferTableSizeCalculator::visit(Tdf& tdf, const Tdf&)
{
    // The record serves as its own reference, since measuring needs only one side.
    tdf.visit(*this, tdf, tdf);
    return true;
}

bool TdfBufferTableSizeCalculator::visit(TdfUnion& tdf, const TdfUnion&)
{
    tdf.visit(*this, tdf, tdf);
    return true;
}

bool TdfBufferTableSizeCalculator::visit(Tdf&, Tdf&, uint32_t, TdfString& value, const TdfString&,
                                         const char*, uint32_t)
{
    // One byte more for the terminator, so an empty string still takes 1: "abc" and "" add 4 + 1 =
    // 5.
    miStringBytes += value.length() + 1;
    return true;
}

bool TdfBufferTableSizeCalculator::visit(Tdf&, Tdf&, uint32_t, TdfBlob& value, const TdfBlob&)
{
    miBlobBytes += value.getCount();
    return true;
}

// Must run before the walk, as it sets the write range for the strings. With size 0 or no memory
// both pointers are null, and each string then falls back to its own storage.
void TdfCopier::prepareTable(Tdf& target, const Tdf& source)
{
    TdfBufferTableSizeCalculator sizer;
    // The sizer only reads; its walk takes the record as it takes any other.
    Tdf& measured = const_cast<Tdf&>(source);
    measured.accept(sizer, measured);
    const uint32_t size = sizer.getTotalBytes();
    mpWrite = reinterpret_cast<char*>(target.allocateAndSetBufferTable(size));
    mpWriteEnd = mpWrite ? mpWrite + size : nullptr;
}

bool TdfCopier::visit(Tdf& target, const Tdf& source)
{
    if (&target == &source)
        return true;
    prepareTable(target, source);
    target.visit(*this, target, source);
    return true;
}

bool TdfCopier::visit(TdfUnion& target, const TdfUnion& source)
{
    if (&target == &source)
        return true;
    prepareTable(target, source);
    // The walk pairs the members of both unions, so the target must first hold the same active
    // member as the source.
    target.switchActiveMember(source.getActiveMemberIndex());
    target.visit(*this, target, source);
    return true;
}

bool TdfCopier::visit(Tdf& root, Tdf& parent, uint32_t tag, TdfVectorBase& value,
                      const TdfVectorBase& reference)
{
    // Without this test, clearing the value would empty the very list that is to be copied.
    if (&value == &reference)
        return true;
    value.clearVector();
    // The target is brought to the source's element count first; visitMembers then copies the
    // elements pairwise through this copier.
    value.initVector(reference.vectorSize());
    return value.visitMembers(*this, root, parent, tag, reference);
}

bool TdfCopier::visit(Tdf& root, Tdf& parent, uint32_t tag, TdfMapBase& value, const TdfMapBase& reference)
{
    // As for lists, clearing a map that is its own source would lose the entries.
    if (&value == &reference)
        return true;
    value.clearMap();
    value.initMap(reference.mapSize());
    return value.visitMembers(*this, root, parent, tag, reference);
}

bool TdfCopier::visit(Tdf&, Tdf&, uint32_t, TdfBitfield& value, const TdfBitfield& reference)
{
    value.setBits(reference.getBits());
    return true;
}

bool TdfCopier::visit(Tdf&, Tdf&, uint32_t, TdfString& value, const TdfString& reference, const char*,
                      uint32_t)
{
    // Strictly greater leaves room for the terminator: 3 characters need at least 4 bytes left.
    if (mpWrite != nullptr && mpWriteEnd - mpWrite > static_cast<ptrdiff_t>(reference.length())) {
        mpWrite = value.copyToBuffer(reference.c_str(), mpWrite);
        return true;
    }
    // The sizing pass met the same strings, so the table always has room; a string beyond it
    // (none in a sound walk) gets its own storage rather than writing past the table.
    if (value.c_str() != reference.c_str())
        value.set(reference.c_str(), reference.length());
    return true;
}

bool TdfCopier::visit(Tdf&, Tdf&, uint32_t, TdfBlob& value, const TdfBlob& reference)
{
    if (&value == &reference)
        return true;
    if (reference.getCount() == 0) {
        value.releaseData();
        return true;
    }
    // Storage the blob does not own is never written to.
    if (!value.isOwned())
        value.releaseData();
    // Takes the source's capacity, not just its count, so the copy has the same room to grow. The
    // old bytes are not kept, as they are overwritten next.
    if (!value.resize(reference.getCapacity(), false))
        return true;
    std::memcpy(value.getData(), reference.getData(), reference.getCount());
    value.setCount(reference.getCount());
    return true;
}

bool TdfCopier::visit(Tdf& root, Tdf&, uint32_t, Tdf& value, const Tdf& reference)
{
    // Walks with the same root and write position, so the nested strings continue in the root's
    // table. Calling the two-argument visit here would start a new table.
    if (&value != &reference)
        value.visit(*this, root, reference);
    return true;
}

bool TdfCopier::visit(Tdf& root, Tdf&, uint32_t, TdfUnion& value, const TdfUnion& reference)
{
    if (&value == &reference)
        return true;
    value.switchActiveMember(reference.getActiveMemberIndex());
    value.visit(*this, root, reference);
    return true;
}

bool TdfCopier::visit(Tdf& root, Tdf& parent, uint32_t tag, VariableTdfBase& value,
                      const VariableTdfBase& reference)
{
    // The source drives this copy: it receives the copier and the target to fill.
    return reference.copyInto(*this, root, parent, tag, value);
}

bool TdfCopier::visit(Tdf&, Tdf&, uint32_t, CorvaObjectType& value, const CorvaObjectType& reference,
                      const CorvaObjectType&)
{
    value = reference;
    return true;
}

bool TdfCopier::visit(Tdf&, Tdf&, uint32_t, CorvaObjectId& value, const CorvaObjectId& reference,
                      const CorvaObjectId&)
{
    value = reference;
    return true;
}

bool TdfCopier::visit(Tdf&, Tdf&, uint32_t, TimeValue& value, const TimeValue& reference, const TimeValue&)
{
    value = reference;
    return true;
}

// Frees a table the record already has, so its strings and blobs must not point into that one.
void TdfInPlaceToBufferTableCopier::prepareTable(Tdf& tdf)
{
    mpWrite = tdf.allocateAndSetBufferTable(miSize);
    mpWriteEnd = mpWrite ? mpWrite + miSize : nullptr;
}

bool TdfInPlaceToBufferTableCopier::visit(Tdf& tdf, const Tdf&)
{
    prepareTable(tdf);
    tdf.visit(*this, tdf, tdf);
    return true;
}

bool TdfInPlaceToBufferTableCopier::visit(TdfUnion& tdf, const TdfUnion&)
{
    prepareTable(tdf);
    tdf.visit(*this, tdf, tdf);
    return true;
}

bool TdfInPlaceToBufferTableCopier::visit(Tdf&, Tdf&, uint32_t, TdfString& value, const TdfString&,
                                          const char*, uint32_t)
{
    // The text is both source and value: copyToBuffer moves the bytes before it frees or repoints
    // anything. As in the copier, one byte must remain for the terminator.
    if (mpWrite != nullptr && mpWriteEnd - mpWrite > static_cast<ptrdiff_t>(value.length())) {
        mpWrite =
            reinterpret_cast<uint8_t*>(value.copyToBuffer(value.c_str(), reinterpret_cast<char*>(mpWrite)));
        return true;
    }
    // A size that does not cover every text (a decoder's miscount): the text gets storage of its
    // own instead of pointing into the receive buffer or past the table.
    if (!value.isOwned() && !value.empty()) {
        // Goes through a copy because set() returns at once when given the string's own pointer.
        // If memory runs out, the copy is empty and so is the value.
        TdfString copy(value, value.getMemoryGroupId());
        value = static_cast<TdfString&&>(copy);
    }
    return true;
}

bool TdfInPlaceToBufferTableCopier::visit(Tdf&, Tdf&, uint32_t, TdfBlob& value, const TdfBlob&)
{
    const uint32_t count = value.getCount();
    // Blobs have no terminator, so an exact fit is enough: 8 bytes left hold a blob of 8.
    if (mpWrite != nullptr && mpWriteEnd - mpWrite >= static_cast<ptrdiff_t>(count)) {
        // The bytes must be copied first, since setExternal frees the storage if the blob owns it.
        if (count > 0)
            std::memcpy(mpWrite, value.getData(), count);
        value.setExternal(count > 0 ? mpWrite : nullptr, count);
        mpWrite += count;
        return true;
    }
    if (!value.isOwned())
        value.setData(value.getData(), count);
    return true;
}

} // namespace Corva
