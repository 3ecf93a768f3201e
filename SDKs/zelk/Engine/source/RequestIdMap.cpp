#include "zelkengine/RequestIdMap.h"

#include <algorithm>
#include <stdexcept>

namespace zelk {

namespace {

bool requestIdMapBefore(const RequestIdMap::Entry& entry, int id)
{
    return entry.first < id;
}

} // namespace

std::vector<RequestIdMap::Entry>::iterator RequestIdMap::lowerBound(int id)
{
    return std::lower_bound(maEntries.begin(), maEntries.end(), id, requestIdMapBefore);
}

RequestIdMap::const_iterator RequestIdMap::lowerBound(int id) const
{
    return std::lower_bound(maEntries.begin(), maEntries.end(), id, requestIdMapBefore);
}

const int* RequestIdMap::find(int id) const
{
    const auto at = lowerBound(id);
    return at != maEntries.end() && at->first == id ? &at->second : nullptr;
}

int RequestIdMap::at(int id) const
{
    if (const int* value = find(id))
        return *value;
    throw std::out_of_range("RequestIdMap::at: no such request id");
}

void RequestIdMap::set(int id, int value)
{
    const auto at = lowerBound(id);
    if (at != maEntries.end() && at->first == id)
        at->second = value;
    else
        maEntries.insert(at, Entry{id, value});
}

bool RequestIdMap::erase(int id)
{
    const auto at = lowerBound(id);
    if (at == maEntries.end() || at->first != id)
        return false;
    maEntries.erase(at);
    return true;
}

void RequestIdMap::eraseValue(int value)
{
    std::erase_if(maEntries, [value](const Entry& entry) { return entry.second == value; });
}

} // namespace zelk
