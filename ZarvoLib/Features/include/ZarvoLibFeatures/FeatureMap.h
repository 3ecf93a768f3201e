#pragma once
// Every feature by key, iterated in ascending key order, with a cheap look-up of a fixed key
// asked again and again (every vehicle asks for the rain and the traffic's speed several times a
// step). A Slot keeps where its key was found and searches again only after the keys changed:
// every call that can add or remove a key counts a change. Writing a feature into a key's place
// (through operator[] or an iterator) needs no count, as the slot reads that place afresh each time.

#include <cstdint>
#include <utility>

#include "VySTL/map.h"
#include "VySTL/string.h"

namespace ZarvoLib {

class Feature;

class FeatureMap {
public:
    using Map = vystl::map<vystl::wstring, Feature*>;
    using iterator = Map::iterator;
    using const_iterator = Map::const_iterator;

    // A key asked repeatedly and where it was last found (null: absent).
    class Slot {
    public:
        explicit Slot(const char16_t* key) : mKey(key) { }
        const vystl::wstring& getKey() const { return mKey; }

    private:
        friend class FeatureMap;
        vystl::wstring mKey;
        std::uint64_t miChanges = 0;
        Feature* const* mpFeature = nullptr;
    };

    FeatureMap() = default;
    FeatureMap(const FeatureMap&) = delete;
    FeatureMap& operator=(const FeatureMap&) = delete;

    iterator begin() { return maMap.begin(); }
    iterator end() { return maMap.end(); }
    const_iterator begin() const { return maMap.begin(); }
    const_iterator end() const { return maMap.end(); }
    bool empty() const { return maMap.empty(); }
    Map::size_type size() const { return maMap.size(); }
    Map::size_type count(const vystl::wstring& key) const { return maMap.count(key); }
    iterator find(const vystl::wstring& key) { return maMap.find(key); }
    const_iterator find(const vystl::wstring& key) const { return maMap.find(key); }

    // The place of the key's feature, added (null) when the key has none.
    Feature*& operator[](const vystl::wstring& key)
    {
        ++miChanges;
        return maMap[key];
    }
    template <typename... Args>
    std::pair<iterator, bool> emplace(Args&&... args)
    {
        ++miChanges;
        return maMap.emplace(std::forward<Args>(args)...);
    }
    Map::size_type erase(const vystl::wstring& key)
    {
        ++miChanges;
        return maMap.erase(key);
    }
    void clear()
    {
        ++miChanges;
        maMap.clear();
    }

    // The feature filed under the slot's key now; null when none is.
    Feature* Find(Slot& slot) const
    {
        if (slot.miChanges != miChanges)
            Search(slot);
        return slot.mpFeature != nullptr ? *slot.mpFeature : nullptr;
    }

private:
    // Out of line, so that a caller asking a found slot keeps no more than the check inline (the
    // search's registers and frame stay out of every question's way).
    [[gnu::noinline]] void Search(Slot& slot) const
    {
        auto found = maMap.find(slot.mKey);
        slot.mpFeature = found != maMap.end() ? &found->second : nullptr;
        slot.miChanges = miChanges;
    }

    Map maMap;
    // Starts above a new slot's count, so that a slot's first look-up searches.
    std::uint64_t miChanges = 1;
};

} // namespace ZarvoLib
