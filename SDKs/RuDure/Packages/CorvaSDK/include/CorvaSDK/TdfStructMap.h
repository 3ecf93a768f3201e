#pragma once
// Sorted maps from values to records. Value records come from a block of slots sized by reserve
// (as in record lists) or from the map's group one by one; the map owns every record stored in
// it. Find-or-insert (operator[]) bisects in key order and gives the pair's record slot, empty for
// a new key, in which the caller stores a record of the map's group.

#include <algorithm>
#include <utility>
#include <vector>

#include "CorvaSDK/ContainerAllocator.h"
#include "CorvaSDK/TdfCollectionBase.h"
#include "CorvaSDK/TdfSlotBlock.h"

namespace Corva {

class TdfStructMapBase : public TdfMapBase {
public:
    // The member label and the flag of generated code are not kept.
    TdfStructMapBase(MemoryGroupId group, const char* label, bool flag, uint32_t elementSize);
    ~TdfStructMapBase() override;

    MemoryGroupId getMemoryGroupId() const override { return mGroup; }
    TdfBaseType mapValueType() const override { return BASE_RECORD; }
    void fixupEnumMaps(const TdfEnumMap* keyMap, const TdfEnumMap*) override { mpKeyEnumMap = keyMap; }

    // Destroys value records (see TdfStructMap::clear); nothing in the base.
    virtual void clear(bool) { }
    // clear(true), then a slot block of count records when the current one is smaller.
    void reserve(uint32_t count);
    // clear(true), then the slot block is returned and the slot count becomes 0.
    void release();

    uint32_t getSlotCount() const { return mSlots.getCount(); }
    uint32_t getSlotsInUse() const { return mSlots.getInUse(); }
    bool isInSlot(const Tdf* record) const { return mSlots.contains(record); }

protected:
    TdfSlotBlock mSlots;
    MemoryGroupId mGroup;
    const TdfEnumMap* mpKeyEnumMap = nullptr;
};

class TdfTdfMapBase : public TdfStructMapBase {
public:
    using TdfStructMapBase::TdfStructMapBase;
    using ForEachFunction = void (*)(TdfTdfMapBase& map, Tdf*& value, void* context);

    virtual void for_each_value(ForEachFunction function, void* context) = 0;
    virtual Tdf* new_element() const = 0;
    virtual Tdf* new_element(void* place) const = 0;

    // The next free slot when there is one, else a record of its own.
    Tdf* allocate_element();

    // The helpers clear passes to for_each_value: destroy and free a value record (null ignored)
    // and forget it; the checked one leaves records that lie in the slot block.
    static void delete_value(TdfTdfMapBase& map, Tdf*& value, void* context);
    static void delete_value_checked(TdfTdfMapBase& map, Tdf*& value, void* context);
};

template <class K, class V, TdfBaseType KeyType = BASE_INTEGER, bool KeyIsEnum = false,
          class Compare = std::less<K>>
class TdfStructMap : public TdfTdfMapBase {
public:
    using Pair = std::pair<K, Tdf*>;
    using Storage = std::vector<Pair, corva_vystl_allocator<Pair>>;

    TdfStructMap(MemoryGroupId group, const char* label = "", bool flag = true)
        : TdfTdfMapBase(group, label, flag, sizeof(V)), mVector(corva_vystl_allocator<Pair>(group))
    {
    }
    ~TdfStructMap() override
    {
        release();
        releaseKeys();
    }

    bool visitMembers(TdfVisitor& visitor, Tdf& root, Tdf& parent, uint32_t tag,
                      const TdfCollectionBase& reference) override
    {
        auto& other = static_cast<const TdfStructMap&>(reference);
        for (size_t i = 0; i < mVector.size() && i < other.mVector.size(); ++i) {
            detail::visitValue(visitor, root, parent, tag, mVector[i].first, other.mVector[i].first,
                               KeyIsEnum ? mpKeyEnumMap : nullptr);
            // A key stored with no record yet has nothing to visit.
            if (mVector[i].second != nullptr && other.mVector[i].second != nullptr)
                visitor.visit(root, parent, tag, *mVector[i].second, *other.mVector[i].second);
        }
        return true;
    }
    void initMap(uint32_t count) override
    {
        reserve(count);
        releaseKeys();
        mVector.reserve(count);
        for (uint32_t i = 0; i < count; ++i)
            mVector.emplace_back(detail::makeDefaultValue<K>(mGroup), allocate_element());
    }
    void clearMap() override
    {
        release();
        releaseKeys();
    }
    uint32_t mapSize() const override { return static_cast<uint32_t>(mVector.size()); }
    TdfBaseType mapKeyType() const override { return KeyType; }

    // With slots in use, records outside them are destroyed and freed and the slots destroyed in
    // place; with none in use, records are destroyed only when deleteAll is set. The pairs stay,
    // their destroyed records forgotten (null), so a later clear cannot destroy them twice.
    void clear(bool deleteAll) override
    {
        if (mSlots.getInUse() > 0) {
            for_each_value(&TdfTdfMapBase::delete_value_checked, nullptr);
            for (Pair& pair : mVector) {
                if (pair.second != nullptr && isInSlot(pair.second))
                    pair.second = nullptr;
            }
            mSlots.destroyInUse();
        } else if (deleteAll) {
            for_each_value(&TdfTdfMapBase::delete_value, nullptr);
        }
    }
    void for_each_value(ForEachFunction function, void* context) override
    {
        for (Pair& pair : mVector)
            function(*this, pair.second, context);
    }
    Tdf* new_element() const override
    {
        void* block = Allocator::alloc(mGroup, sizeof(V));
        return block ? new (block) V(mGroup) : nullptr;
    }
    Tdf* new_element(void* place) const override { return place ? new (place) V(mGroup) : nullptr; }

    // The record slot of the key, inserting (key, none) at its sorted place. The map owns what the
    // caller stores there (a record of the map's group).
    Tdf*& operator[](const K& key)
    {
        return detail::findOrInsert<Compare>(mVector, key, mGroup, static_cast<Tdf*>(nullptr));
    }
    V* find(const K& key) const
    {
        const Pair* pair = detail::findPair<Compare>(mVector, key);
        return pair ? static_cast<V*>(pair->second) : nullptr;
    }
    size_t size() const { return mVector.size(); }
    const K& keyAt(size_t index) const { return mVector[index].first; }
    K& keyAt(size_t index) { return mVector[index].first; }
    V* valueAt(size_t index) const { return static_cast<V*>(mVector[index].second); }

private:
    void releaseKeys()
    {
        for (Pair& pair : mVector)
            detail::releaseValue(pair.first);
        mVector.clear();
    }
    Storage mVector;
};

} // namespace Corva
