#pragma once
// The request ids the controller has handed out and not yet freed, in ascending order, in a list
// given room for K_ID_ROOM ids at the start: reserving and freeing an id makes no heap call until
// more are held at once (the list then grows, once, and keeps the room). Main thread only.

#include <cstddef>
#include <vector>

namespace zelk {

class RequestIds {
public:
    static constexpr size_t K_ID_ROOM = 256;
    using const_iterator = std::vector<int>::const_iterator;

    RequestIds() { mIds.reserve(K_ID_ROOM); }

    // Answers whether the id was not held yet.
    bool insert(int id);
    // Answers how many were freed (0 or 1).
    size_t erase(int id);
    size_t count(int id) const;
    bool empty() const { return mIds.empty(); }
    size_t size() const { return mIds.size(); }
    void clear() { mIds.clear(); }
    const_iterator begin() const { return mIds.begin(); }
    const_iterator end() const { return mIds.end(); }

private:
    std::vector<int> mIds;
};

} // namespace zelk
