#pragma once
// Records by key in one array of slots: open addressing with linear probing, at most half the
// slots used, so that a look-up or an insert mostly touches one slot and no record has a node of
// its own. Erasing records frees no memory and inserting as many again allocates none; the array
// doubles when it would be more than half full, and Release hands the memory back. Not
// thread-safe: the owner's lock covers it.

#include <cstddef>
#include <cstdint>

#include "VySTL/vector.h"

namespace Vy {
namespace Text {

template <class Key, class Value, class Hash>
class RecordTable {
public:
    size_t size() const { return mnSize; }

    // The key's value, or null.
    const Value* Find(const Key& key) const
    {
        if (mnSize == 0) {
            return nullptr;
        }
        for (size_t i = Home(key);; i = Next(i)) {
            const Slot& slot = mSlots[i];
            if (!slot.mbUsed) {
                return nullptr;
            }
            if (slot.mKey == key) {
                return &slot.mValue;
            }
        }
    }

    // The key's value, found or inserted value-initialised. An insert may move every record.
    Value& FindOrInsert(const Key& key)
    {
        if (mnMask == 0) {
            Resize(K_FIRST_SLOT_COUNT);
        }
        size_t i = Home(key);
        for (;; i = Next(i)) {
            Slot& slot = mSlots[i];
            if (!slot.mbUsed) {
                break;
            }
            if (slot.mKey == key) {
                return slot.mValue;
            }
        }
        if (2 * (mnSize + 1) > mnMask + 1) {
            Resize(2 * (mnMask + 1));
            return Place(key, Value());
        }
        return Fill(mSlots[i], key, Value());
    }

    // Erases the records for which erase(key, value) is true. The others keep their values; when
    // some are erased, the kept ones are placed again from an empty table (into memory the table
    // holds already), so that every probe sequence stays unbroken.
    template <class Predicate>
    void EraseIf(Predicate erase)
    {
        size_t erased = 0;
        for (Slot& slot : mSlots) {
            if (slot.mbUsed &&
                erase(static_cast<const Key&>(slot.mKey), static_cast<const Value&>(slot.mValue))) {
                slot.mbUsed = false;
                ++erased;
            }
        }
        if (erased == 0) {
            return;
        }
        mnSize -= erased;
        if (mnSize == 0) {
            return;
        }
        mKept.clear();
        for (Slot& slot : mSlots) {
            if (slot.mbUsed) {
                mKept.push_back(slot);
                slot.mbUsed = false;
            }
        }
        mnSize = 0;
        for (const Slot& slot : mKept) {
            Place(slot.mKey, slot.mValue);
        }
    }

    // Erases every record and frees the memory.
    void Release()
    {
        vystl::vector<Slot>().swap(mSlots);
        vystl::vector<Slot>().swap(mKept);
        mnSize = 0;
        mnMask = 0;
    }

private:
    static constexpr size_t K_FIRST_SLOT_COUNT = 16;

    struct Slot {
        Key mKey{};
        Value mValue{};
        bool mbUsed = false;
    };

    // Hash's value mixed so that every bit of it moves every bit of the index: the glyph hash, for
    // one, steps by 16 from one glyph id to the next.
    size_t Home(const Key& key) const
    {
        uint64_t z = static_cast<uint64_t>(Hash()(key));
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<size_t>(z ^ (z >> 31)) & mnMask;
    }
    size_t Next(size_t i) const { return (i + 1) & mnMask; }

    // Puts a key the table does not hold into the first free slot of its probe sequence.
    Value& Place(const Key& key, const Value& value)
    {
        size_t i = Home(key);
        while (mSlots[i].mbUsed) {
            i = Next(i);
        }
        return Fill(mSlots[i], key, value);
    }
    Value& Fill(Slot& slot, const Key& key, const Value& value)
    {
        ++mnSize;
        slot.mKey = key;
        slot.mValue = value;
        slot.mbUsed = true;
        return slot.mValue;
    }

    // A table of count slots (a power of 2) holding the same records; the kept-records buffer is
    // sized with it, so that EraseIf allocates nothing.
    void Resize(size_t count)
    {
        vystl::vector<Slot> old(count);
        old.swap(mSlots);
        mKept.reserve(count / 2);
        mnMask = count - 1;
        mnSize = 0;
        for (const Slot& slot : old) {
            if (slot.mbUsed) {
                Place(slot.mKey, slot.mValue);
            }
        }
    }

    vystl::vector<Slot> mSlots;
    vystl::vector<Slot> mKept;
    size_t mnSize = 0;
    size_t mnMask = 0; // slot count - 1
};

} // namespace Text
} // namespace Vy
