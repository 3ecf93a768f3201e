#include "zelkengine/RequestIds.h"

#include <algorithm>

namespace zelk {

bool RequestIds::insert(int id)
{
    const auto at = std::lower_bound(mIds.begin(), mIds.end(), id);
    if (at != mIds.end() && *at == id)
        return false;
    mIds.insert(at, id);
    return true;
}

size_t RequestIds::erase(int id)
{
    const auto at = std::lower_bound(mIds.begin(), mIds.end(), id);
    if (at == mIds.end() || *at != id)
        return 0;
    mIds.erase(at);
    return 1;
}

size_t RequestIds::count(int id) const
{
    return std::binary_search(mIds.begin(), mIds.end(), id) ? 1 : 0;
}

} // namespace zelk
