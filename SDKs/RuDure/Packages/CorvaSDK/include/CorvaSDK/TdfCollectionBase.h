#pragma once
// The bases of the list and map members of records. The codecs, the printer and the copiers see a
// collection only through these: its member walk (one visitor call per element, beside the
// element at the same position of a reference collection of at least the same size), its size
// and wire types, and re-initialisation to a given size, which is how decoding and copying fill
// it.

#include <cstdint>
#include <algorithm>
#include <type_traits>
#include <utility>

#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/TdfMemberInfo.h"
#include "CorvaSDK/TdfString.h"
#include "CorvaSDK/TdfValues.h"
#include "CorvaSDK/TdfVisitor.h"

namespace Corva {

class TdfCollectionBase {
public:
    TdfCollectionBase() = default;
    TdfCollectionBase(const TdfCollectionBase&) = delete;
    TdfCollectionBase& operator=(const TdfCollectionBase&) = delete;
    virtual ~TdfCollectionBase() = default;

    virtual bool visitMembers(TdfVisitor& visitor, Tdf& root, Tdf& parent, uint32_t tag,
                              const TdfCollectionBase& reference) = 0;
    virtual TdfBaseType collectionType() const = 0;
    // The group of a record collection; 0 for value collections.
    virtual MemoryGroupId getMemoryGroupId() const { return MEM_GROUP_DEFAULT; }
};

class TdfVectorBase : public TdfCollectionBase {
public:
    TdfBaseType collectionType() const override { return BASE_LIST; }
    // Empties the list and fills it with count default elements.
    virtual void initVector(uint32_t count) = 0;
    virtual void clearVector() = 0;
    virtual uint32_t vectorSize() const = 0;
    virtual TdfBaseType vectorType() const = 0;
};

class TdfMapBase : public TdfCollectionBase {
public:
    TdfBaseType collectionType() const override { return BASE_MAP; }
    // Empties the map and fills it with count pairs of default keys and values.
    virtual void initMap(uint32_t count) = 0;
    virtual void clearMap() = 0;
    virtual uint32_t mapSize() const = 0;
    virtual TdfBaseType mapKeyType() const = 0;
    virtual TdfBaseType mapValueType() const = 0;
    virtual void fixupEnumMaps(const TdfEnumMap* keyMap, const TdfEnumMap* valueMap) = 0;
    // Does nothing: a map filled by decoding or copying keeps its source's order.
    virtual void fixupElementOrder() { }
};

// Less-than of strings ignoring the case of A..Z, as a comparison object for sorted maps.
struct TdfStringIgnoreCaseLess {
    bool operator()(const TdfString& a, const TdfString& b) const { return TdfStringCompareIgnoreCase(a, b); }
};

namespace detail {

// One value element through the visitor operation of its kind, with the kind's default.
template <class T>
bool visitValue(TdfVisitor& visitor, Tdf& root, Tdf& parent, uint32_t tag, T& value, const T& reference,
                const TdfEnumMap* enumMap)
{
    if constexpr (std::is_same_v<T, TdfString>) {
        (void)enumMap;
        return visitor.visit(root, parent, tag, value, reference, "", 0u);
    } else if constexpr (std::is_same_v<T, CorvaObjectId>) {
        (void)enumMap;
        return visitor.visit(root, parent, tag, value, reference, CORVA_OBJECT_ID_INVALID);
    } else if constexpr (std::is_same_v<T, CorvaObjectType>) {
        (void)enumMap;
        return visitor.visit(root, parent, tag, value, reference, CORVA_OBJECT_TYPE_INVALID);
    } else if constexpr (std::is_same_v<T, TimeValue>) {
        (void)enumMap;
        return visitor.visit(root, parent, tag, value, reference, TimeValue());
    } else {
        if constexpr (std::is_same_v<T, int32_t>) {
            if (enumMap != nullptr)
                return visitor.visit(root, parent, tag, value, reference, enumMap, 0);
        }
        return visitor.visit(root, parent, tag, value, reference, T{});
    }
}

// A default element of a value collection of the group.
template <class T>
T makeDefaultValue(MemoryGroupId group)
{
    if constexpr (std::is_same_v<T, TdfString>)
        return TdfString(group);
    else
        return T{};
}

// A copy of a map key belonging to the map's group (strings own their text).
template <class K>
K copyKey(const K& key, MemoryGroupId group)
{
    if constexpr (std::is_same_v<K, TdfString>)
        return TdfString(key, group);
    else
        return key;
}

// The pair of the key in a vector of (key, value) pairs kept in Compare order, or null.
template <class Compare, class Pairs, class K>
auto* findPair(Pairs& pairs, const K& key)
{
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const auto& pair, const K& k) { return Compare()(pair.first, k); });
    return it != pairs.end() && !Compare()(key, it->first) ? &*it : nullptr;
}

// The value of the key, inserting (a copy of the key in the group, value) at its sorted place.
template <class Compare, class Pairs, class K, class V>
auto& findOrInsert(Pairs& pairs, const K& key, MemoryGroupId group, V&& value)
{
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const auto& pair, const K& k) { return Compare()(pair.first, k); });
    if (it == pairs.end() || Compare()(key, it->first))
        it = pairs.emplace(it, copyKey(key, group), std::forward<V>(value));
    return it->second;
}

template <class T>
void releaseValue(T& value)
{
    if constexpr (std::is_same_v<T, TdfString>)
        value.release();
    else
        (void)value;
}

} // namespace detail

} // namespace Corva
