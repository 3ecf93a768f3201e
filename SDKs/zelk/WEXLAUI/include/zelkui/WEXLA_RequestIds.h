#pragma once
// The data manager's request bookkeeping in sorted flat lists: the ids of the requests in flight,
// and the error event each request id was registered with. Both keep their room when entries
// leave (erase, clear), so that a refresh of the social screens, which registers and completes
// the same few requests every time, takes no heap call once the lists were reserved.

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zelk {

// Request ids, ascending, each once.
class WEXLA_RequestIdSet {
public:
    void reserve(size_t count) { maIds.reserve(count); }
    bool empty() const { return maIds.empty(); }
    size_t size() const { return maIds.size(); }
    size_t count(int id) const { return std::binary_search(maIds.begin(), maIds.end(), id) ? 1 : 0; }
    void insert(int id)
    {
        const auto at = std::lower_bound(maIds.begin(), maIds.end(), id);
        if (at == maIds.end() || *at != id)
            maIds.insert(at, id);
    }
    void erase(int id)
    {
        const auto at = std::lower_bound(maIds.begin(), maIds.end(), id);
        if (at != maIds.end() && *at == id)
            maIds.erase(at);
    }
    void clear() { maIds.clear(); }
    std::vector<int>::const_iterator begin() const { return maIds.begin(); }
    std::vector<int>::const_iterator end() const { return maIds.end(); }

private:
    std::vector<int> maIds;
};

// A value (the error event) by request id, ascending by id; setting an id already there replaces
// its value.
class WEXLA_RequestIdMap {
public:
    using Entry = std::pair<int, int>;

    void reserve(size_t count) { maEntries.reserve(count); }
    bool empty() const { return maEntries.empty(); }
    size_t size() const { return maEntries.size(); }
    // The value of the id; null when the id is absent.
    const int* find(int id) const
    {
        const auto at = lowerBound(id);
        return at != maEntries.end() && at->first == id ? &at->second : nullptr;
    }
    // The value of the id; std::out_of_range when the id is absent.
    int at(int id) const
    {
        if (const int* value = find(id))
            return *value;
        throw std::out_of_range("WEXLA_RequestIdMap::at: no such request id");
    }
    void set(int id, int value)
    {
        const auto at = lowerBound(id);
        if (at != maEntries.end() && at->first == id)
            maEntries[size_t(at - maEntries.begin())].second = value;
        else
            maEntries.insert(at, Entry{id, value});
    }
    void clear() { maEntries.clear(); }
    std::vector<Entry>::const_iterator begin() const { return maEntries.begin(); }
    std::vector<Entry>::const_iterator end() const { return maEntries.end(); }

private:
    std::vector<Entry>::const_iterator lowerBound(int id) const
    {
        return std::lower_bound(maEntries.begin(), maEntries.end(), id,
                                [](const Entry& entry, int key) { return entry.first < key; });
    }

    std::vector<Entry> maEntries;
};

} // namespace zelk
