#pragma once
// A value by request id (an error event, an owner, a parent request) in a sorted flat list: it
// keeps its room when entries leave, so that the SDK's requests, which come and go a few at a
// time, are recorded without a heap call once the list was reserved. Setting an id already there
// replaces its value. Main thread only.

#include <cstddef>
#include <utility>
#include <vector>

namespace zelk {

class RequestIdMap {
public:
    using Entry = std::pair<int, int>;
    using const_iterator = std::vector<Entry>::const_iterator;

    void reserve(size_t count) { maEntries.reserve(count); }
    bool empty() const { return maEntries.empty(); }
    size_t size() const { return maEntries.size(); }
    size_t count(int id) const { return find(id) ? 1 : 0; }
    // The value of the id; null when the id is absent.
    const int* find(int id) const;
    // The value of the id; std::out_of_range when the id is absent.
    int at(int id) const;
    void set(int id, int value);
    // True when the id was there.
    bool erase(int id);
    // Removes every entry of the value.
    void eraseValue(int value);
    void clear() { maEntries.clear(); }
    const_iterator begin() const { return maEntries.begin(); }
    const_iterator end() const { return maEntries.end(); }

private:
    std::vector<Entry>::iterator lowerBound(int id);
    const_iterator lowerBound(int id) const;

    std::vector<Entry> maEntries;
};

} // namespace zelk
