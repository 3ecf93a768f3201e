#pragma once
// Lists of records. Element records are carved out of one block of slots sized by reserve, so
// decoding a list of n records costs one allocation rather than n; records added beyond the
// slots come from the list's memory group one by one. A record in a slot is destroyed in place;
// one outside the slots is destroyed and returned to its own group. The list owns every record
// it holds, slots or not.

#include <vector>

#include "CorvaSDK/ContainerAllocator.h"
#include "CorvaSDK/TdfCollectionBase.h"
#include "CorvaSDK/TdfSlotBlock.h"

namespace Corva {

class TdfStructVectorBase : public TdfVectorBase {
public:
    using Elements = std::vector<Tdf*, corva_vystl_allocator<Tdf*>>;

    // The member label and the flag of generated code are not kept.
    TdfStructVectorBase(MemoryGroupId group, const char* label, bool flag, uint32_t elementSize);
    ~TdfStructVectorBase() override;

    MemoryGroupId getMemoryGroupId() const override { return mGroup; }
    TdfBaseType vectorType() const override { return BASE_RECORD; }
    void initVector(uint32_t count) override { resize(count); }
    void clearVector() override { release(); }
    uint32_t vectorSize() const override { return static_cast<uint32_t>(mElements.size()); }

    // clearAll(true), then the slot block is returned and the slot count becomes 0.
    void release();
    // Ends with exactly count new records, all in slots.
    virtual void resize(uint32_t count) = 0;
    // Empties the list: with slots in use, records outside them are destroyed and freed and the
    // slots destroyed in place; with none in use, records are destroyed only when deleteAll is set.
    void clearAll(bool deleteAll);
    // clearAll(true), then room for count records: a new slot block when the current one is
    // smaller, and the pointer vector's capacity.
    void reserve(uint32_t count);

    uint32_t getSlotCount() const { return mSlots.getCount(); }
    uint32_t getSlotsInUse() const { return mSlots.getInUse(); }
    bool isInSlot(const Tdf* record) const { return mSlots.contains(record); }

protected:
    Elements mElements;
    TdfSlotBlock mSlots;
    MemoryGroupId mGroup;
};

class TdfTdfVectorBase : public TdfStructVectorBase {
public:
    using TdfStructVectorBase::TdfStructVectorBase;
    using ForEachFunction = void (*)(TdfTdfVectorBase& vector, Tdf& element, void* context);

    bool visitMembers(TdfVisitor& visitor, Tdf& root, Tdf& parent, uint32_t tag,
                      const TdfCollectionBase& reference) override;
    void resize(uint32_t count) override;

    virtual void for_each_value(ForEachFunction function, void* context) = 0;
    // A record of the list's group from its allocator (flag by bit 7 of the group).
    virtual Tdf* new_element() const = 0;
    // A record of the list's group constructed at place; null place gives null.
    virtual Tdf* new_element(void* place) const = 0;

    // The next free slot when there is one, else a record of its own (null without memory).
    Tdf* allocate_element();
    // allocate_element, appended (nothing is appended without memory).
    Tdf* pull_back();

    Tdf* elementAt(size_t index) const { return mElements[index]; }
};

// Lists of unions: like lists of records, visited through the visitor's union operation.
class TdfUnionVectorBase : public TdfTdfVectorBase {
public:
    using TdfTdfVectorBase::TdfTdfVectorBase;

    bool visitMembers(TdfVisitor& visitor, Tdf& root, Tdf& parent, uint32_t tag,
                      const TdfCollectionBase& reference) override;
};

template <class T, class Base = TdfTdfVectorBase>
class TdfStructVector : public Base {
public:
    TdfStructVector(MemoryGroupId group, const char* label = "", bool flag = true)
        : Base(group, label, flag, sizeof(T))
    {
    }

    void for_each_value(typename Base::ForEachFunction function, void* context) override
    {
        for (Tdf* element : this->mElements)
            function(*this, *element, context);
    }
    Tdf* new_element() const override
    {
        void* block = Allocator::alloc(this->mGroup, sizeof(T));
        return block ? new (block) T(this->mGroup) : nullptr;
    }
    Tdf* new_element(void* place) const override { return place ? new (place) T(this->mGroup) : nullptr; }

    // Appends a record of the list's group; the list owns it from now on.
    void push_back(T* record) { this->mElements.push_back(record); }
    T* pull_back() { return static_cast<T*>(Base::pull_back()); }

    size_t size() const { return this->mElements.size(); }
    bool empty() const { return this->mElements.empty(); }
    T* operator[](size_t index) const { return static_cast<T*>(this->mElements[index]); }
};

} // namespace Corva
