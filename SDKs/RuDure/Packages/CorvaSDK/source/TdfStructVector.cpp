#include "CorvaSDK/TdfStructVector.h"

namespace Corva {

TdfStructVectorBase::TdfStructVectorBase(MemoryGroupId group, const char*, bool, uint32_t elementSize)
    : mElements(corva_vystl_allocator<Tdf*>(group)), mSlots(group, elementSize), mGroup(group)
{
}

TdfStructVectorBase::~TdfStructVectorBase()
{
    clearAll(true);
}

void TdfStructVectorBase::clearAll(bool deleteAll)
{
    if (mSlots.getInUse() > 0) {
        for (Tdf* element : mElements) {
            if (!isInSlot(element))
                destroyTdf(element);
        }
        mSlots.destroyInUse();
    } else if (deleteAll) {
        for (Tdf* element : mElements)
            destroyTdf(element);
    }
    mElements.clear();
}

void TdfStructVectorBase::release()
{
    clearAll(true);
    mSlots.release();
}

void TdfStructVectorBase::reserve(uint32_t count)
{
    clearAll(true);
    mSlots.grow(count);
    mElements.reserve(count);
}

Tdf* TdfTdfVectorBase::allocate_element()
{
    void* place = mSlots.take();
    return place ? new_element(place) : new_element();
}

Tdf* TdfTdfVectorBase::pull_back()
{
    Tdf* element = allocate_element();
    if (element != nullptr)
        mElements.push_back(element);
    return element;
}

void TdfTdfVectorBase::resize(uint32_t count)
{
    reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        pull_back();
}

bool TdfTdfVectorBase::visitMembers(TdfVisitor& visitor, Tdf& root, Tdf& parent, uint32_t tag,
                                    const TdfCollectionBase& reference)
{
    auto& other = static_cast<const TdfTdfVectorBase&>(reference);
    for (size_t i = 0; i < mElements.size() && i < other.mElements.size(); ++i)
        visitor.visit(root, parent, tag, *mElements[i], *other.mElements[i]);
    return true;
}

bool TdfUnionVectorBase::visitMembers(TdfVisitor& visitor, Tdf& root, Tdf& parent, uint32_t tag,
                                      const TdfCollectionBase& reference)
{
    auto& other = static_cast<const TdfUnionVectorBase&>(reference);
    for (size_t i = 0; i < mElements.size() && i < other.mElements.size(); ++i)
        visitor.visit(root, parent, tag, static_cast<TdfUnion&>(*mElements[i]),
                      static_cast<const TdfUnion&>(*other.mElements[i]));
    return true;
}

} // namespace Corva
