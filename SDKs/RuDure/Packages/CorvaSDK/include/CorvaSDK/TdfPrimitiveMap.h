#pragma once
// A sorted map from values to values (integers, enumerations, strings). Lookups and insertions
// bisect in the key order (Compare); keys that compare equal name one entry, so the client
// configuration's string map, ordered ignoring case, finds "Url" under "URL" too. A map filled by
// decoding or copying keeps its source's order.

#include <algorithm>
#include <utility>
#include <vector>

#include "CorvaSDK/ContainerAllocator.h"
#include "CorvaSDK/TdfCollectionBase.h"

namespace Corva {

template <class K, class V, TdfBaseType KeyType, TdfBaseType ValueType, bool KeyIsEnum = false,
          bool ValueIsEnum = false, class Compare = std::less<K>>
class TdfPrimitiveMap : public TdfMapBase {
public:
    using Pair = std::pair<K, V>;
    using Storage = std::vector<Pair, corva_vystl_allocator<Pair>>;

    // The member label and the flag of generated code are not kept.
    explicit TdfPrimitiveMap(MemoryGroupId group, const char* = "", bool = true)
        : mGroup(group), mVector(corva_vystl_allocator<Pair>(group))
    {
    }
    // Generated code binds an enumeration key's name map at construction.
    TdfPrimitiveMap(MemoryGroupId group, const char* label, bool flag, const TdfEnumMap* keyEnumMap)
        : TdfPrimitiveMap(group, label, flag)
    {
        mpKeyEnumMap = keyEnumMap;
    }
    ~TdfPrimitiveMap() override { clearMap(); }

    bool visitMembers(TdfVisitor& visitor, Tdf& root, Tdf& parent, uint32_t tag,
                      const TdfCollectionBase& reference) override
    {
        auto& other = static_cast<const TdfPrimitiveMap&>(reference);
        for (size_t i = 0; i < mVector.size() && i < other.mVector.size(); ++i) {
            detail::visitValue(visitor, root, parent, tag, mVector[i].first, other.mVector[i].first,
                               KeyIsEnum ? mpKeyEnumMap : nullptr);
            detail::visitValue(visitor, root, parent, tag, mVector[i].second, other.mVector[i].second,
                               ValueIsEnum ? mpValueEnumMap : nullptr);
        }
        return true;
    }
    void initMap(uint32_t count) override
    {
        clearMap();
        mVector.reserve(count);
        for (uint32_t i = 0; i < count; ++i)
            mVector.emplace_back(detail::makeDefaultValue<K>(mGroup), detail::makeDefaultValue<V>(mGroup));
    }
    void clearMap() override
    {
        for (Pair& pair : mVector) {
            detail::releaseValue(pair.first);
            detail::releaseValue(pair.second);
        }
        mVector.clear();
    }
    uint32_t mapSize() const override { return static_cast<uint32_t>(mVector.size()); }
    TdfBaseType mapKeyType() const override { return KeyType; }
    TdfBaseType mapValueType() const override { return ValueType; }
    void fixupEnumMaps(const TdfEnumMap* keyMap, const TdfEnumMap* valueMap) override
    {
        mpKeyEnumMap = keyMap;
        mpValueEnumMap = valueMap;
    }

    // The value of the key, inserting (a copy of the key, a default value) at its sorted place.
    V& operator[](const K& key)
    {
        return detail::findOrInsert<Compare>(mVector, key, mGroup, detail::makeDefaultValue<V>(mGroup));
    }
    // The value of the key, or null.
    const V* find(const K& key) const
    {
        const Pair* pair = detail::findPair<Compare>(mVector, key);
        return pair ? &pair->second : nullptr;
    }
    // String-keyed maps: the same by text (the probe's copy is released again).
    template <class Key = K, class = std::enable_if_t<std::is_same_v<Key, TdfString>>>
    V& operator[](const char* key)
    {
        TdfString probe(key, mGroup);
        V& value = (*this)[probe];
        probe.release();
        return value;
    }
    template <class Key = K, class = std::enable_if_t<std::is_same_v<Key, TdfString>>>
    const V* find(const char* key) const
    {
        TdfString probe(key, mGroup);
        const V* value = find(probe);
        probe.release();
        return value;
    }
    size_t size() const { return mVector.size(); }
    Pair& at(size_t index) { return mVector[index]; }
    const Pair& at(size_t index) const { return mVector[index]; }
    auto begin() const { return mVector.begin(); }
    auto end() const { return mVector.end(); }

private:
    MemoryGroupId mGroup;
    const TdfEnumMap* mpKeyEnumMap = nullptr;
    const TdfEnumMap* mpValueEnumMap = nullptr;
    Storage mVector;
};

} // namespace Corva
