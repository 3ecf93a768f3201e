#include "zelkengine/TransferTable.h"

#include <algorithm>

namespace zelk {

TransferTable::TransferTable(Engine& engine) : mEngine(engine)
{
    mEntries.reserve(K_TRANSFERS);
    mSpare.reserve(K_TRANSFERS);
}

CoreNetwork& TransferTable::add(int requestId, int networkState, int moduleId, int moduleState)
{
    erase(requestId);
    std::unique_ptr<CoreNetwork> transfer;
    if (mSpare.empty()) {
        transfer = std::make_unique<CoreNetwork>(mEngine, networkState, requestId, moduleId, moduleState);
    } else {
        transfer = std::move(mSpare.back());
        mSpare.pop_back();
        transfer->reset(networkState, requestId, moduleId, moduleState);
    }
    mEntries.emplace_back(requestId, std::move(transfer));
    return *mEntries.back().second;
}

TransferTable::iterator TransferTable::find(int requestId)
{
    return std::find_if(mEntries.begin(), mEntries.end(),
                        [requestId](const Entry& entry) { return entry.first == requestId; });
}

size_t TransferTable::count(int requestId)
{
    return find(requestId) == mEntries.end() ? 0 : 1;
}

void TransferTable::erase(iterator entry)
{
    giveBack(take(entry));
}

size_t TransferTable::erase(int requestId)
{
    const iterator entry = find(requestId);
    if (entry == mEntries.end())
        return 0;
    erase(entry);
    return 1;
}

void TransferTable::clear()
{
    while (!mEntries.empty())
        erase(mEntries.end() - 1);
}

std::unique_ptr<CoreNetwork> TransferTable::take(iterator entry)
{
    std::unique_ptr<CoreNetwork> transfer = std::move(entry->second);
    mEntries.erase(entry);
    return transfer;
}

void TransferTable::giveBack(std::unique_ptr<CoreNetwork> transfer)
{
    if (!transfer)
        return;
    transfer->cancelRequest();
    // Beyond the room kept, a transfer goes as it came.
    if (mSpare.size() < K_TRANSFERS)
        mSpare.push_back(std::move(transfer));
}

} // namespace zelk
