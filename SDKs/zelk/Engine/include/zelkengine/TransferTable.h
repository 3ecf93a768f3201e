#pragma once
// The controller's transfers by request id, with the transfer objects kept for reuse: an entry
// erased (or an object given back) keeps its object on a list of spares, reset for the next
// request's transfer, and the table's own list has room for K_TRANSFERS entries from the start.
// So a steady run of requests makes no heap call for its transfers. Erasing an entry cancels a
// transfer that still runs, as destroying it would. Main thread only.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "zelkengine/CoreNetwork.h"

namespace zelk {

class TransferTable {
public:
    static constexpr size_t K_TRANSFERS = 16;
    using Entry = std::pair<int, std::unique_ptr<CoreNetwork>>;
    using iterator = std::vector<Entry>::iterator;

    explicit TransferTable(Engine& engine);
    TransferTable(const TransferTable&) = delete;
    TransferTable& operator=(const TransferTable&) = delete;

    // The transfer of the request, made ready for its state (an entry of the same id is erased
    // first).
    CoreNetwork& add(int requestId, int networkState, int moduleId, int moduleState);
    iterator find(int requestId);
    iterator begin() { return mEntries.begin(); }
    iterator end() { return mEntries.end(); }
    size_t count(int requestId);
    size_t size() const { return mEntries.size(); }
    void erase(iterator entry);
    size_t erase(int requestId);
    void clear();
    // The entry's transfer taken out of the table (the entry erased), for the caller to finish
    // with and give back.
    std::unique_ptr<CoreNetwork> take(iterator entry);
    // A transfer back to the spares, cancelled if it still runs.
    void giveBack(std::unique_ptr<CoreNetwork> transfer);

private:
    Engine& mEngine;
    std::vector<Entry> mEntries;
    std::vector<std::unique_ptr<CoreNetwork>> mSpare;
};

} // namespace zelk
