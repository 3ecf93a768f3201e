/*
 * Implements a map on one sorted vector, trading slower inserts and erases for compact storage.
 * Look-ups, inserts and erases by key all find their place with the same binary search, which is
 * right only while the items stay sorted and free of equal keys. Inserting or erasing moves later
 * items, so iterators, pointers and references do not stay valid as they do with std::map.
 */
#pragma once
// A map kept as a vector of pairs sorted by key: ordered-map look-up with contiguous storage.

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "VySTL/vector.h"

namespace vystl {

template <class K, class V, class Less = std::less<K>>
class vector_map {
public:
    using value_type = std::pair<K, V>;
    using storage = vector<value_type>;
    using iterator = typename storage::iterator;
    using const_iterator = typename storage::const_iterator;

    vector_map() = default;
    // Items in any order; a key named twice keeps its first value (as std::map's).
    vector_map(std::initializer_list<value_type> items)
    {
        // Goes through insert one item at a time, which both sorts the items and drops repeated
        // keys.
        for (const value_type& item : items)
            insert(item);
    }

    // Unlike std::map's, the key is not const here: changing it through an iterator can break the
    // order that the search relies on.
    iterator begin() { return mItems.begin(); }
    iterator end() { return mItems.end(); }
    const_iterator begin() const { return mItems.begin(); }
    const_iterator end() const { return mItems.end(); }
    std::size_t size() const { return mItems.size(); }
    bool empty() const { return mItems.empty(); }
    void clear() { mItems.clear(); }
    void reserve(std::size_t count) { mItems.reserve(count); }

    // The first item whose key is not less than the given one, or end; this is also where a new
    // key belongs.
    iterator lower_bound(const K& key)
    {
        return std::lower_bound(mItems.begin(), mItems.end(), key,
                                [](const value_type& item, const K& k) { return Less()(item.first, k); });
    }
    const_iterator lower_bound(const K& key) const
    {
        return std::lower_bound(mItems.begin(), mItems.end(), key,
                                [](const value_type& item, const K& k) { return Less()(item.first, k); });
    }
    iterator find(const K& key)
    {
        auto it = lower_bound(key);
        // The item found is not less than the key; if the key is not less than the item either,
        // the two are equal. With keys 1, 3 and 5, looking for 4 lands on 5, and 4 < 5 means
        // absent.
        return (it != mItems.end() && !Less()(key, it->first)) ? it : mItems.end();
    }
    const_iterator find(const K& key) const
    {
        auto it = lower_bound(key);
        return (it != mItems.end() && !Less()(key, it->first)) ? it : mItems.end();
    }
    // Inserts when the key is new; keeps the existing value otherwise (as std::map::insert).
    std::pair<iterator, bool> insert(const value_type& item)
    {
        auto it = lower_bound(item.first);
        if (it != mItems.end() && !Less()(item.first, it->first))
            return {it, false};
        // Inserting at the search position keeps the order: 3 goes before 5 in {1, 5}. Later items
        // shift by one, and a full vector reallocates.
        return {mItems.insert(it, item), true};
    }
    std::pair<iterator, bool> emplace(const K& key, const V& value) { return insert(value_type(key, value)); }
    // Builds a V() on each call, even for a key already present, so V must be
    // default-constructible. An absent key is added with that value.
    V& operator[](const K& key) { return insert(value_type(key, V())).first->second; }
    // The key's value; throws std::out_of_range when the key is absent (as std::map::at).
    const V& at(const K& key) const
    {
        const auto it = find(key);
        if (it == mItems.end())
            throw std::out_of_range("vector_map::at: no such key");
        return it->second;
    }
    std::size_t capacity() const { return mItems.capacity(); }
    // Compares keys and values with their own ==, not with Less.
    friend bool operator==(const vector_map& a, const vector_map& b) { return a.mItems == b.mItems; }
    iterator erase(iterator it) { return mItems.erase(it); }
    // Returns the number of items removed, 0 or 1, since a key occurs at most once.
    std::size_t erase(const K& key)
    {
        auto it = find(key);
        if (it == mItems.end())
            return 0;
        mItems.erase(it);
        return 1;
    }

private:
    // Sorted by Less with no two equal keys; every change to it must keep that.
    storage mItems;
};

} // namespace vystl
