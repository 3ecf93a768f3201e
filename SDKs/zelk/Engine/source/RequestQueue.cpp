#include "zelkengine/RequestQueue.h"

#include <algorithm>

namespace zelk {

RequestQueue::RequestQueue()
{
    mRecords.reserve(K_REQUEST_RECORDS);
    mQueued.reserve(K_REQUEST_RECORDS);
    mSpare.reserve(K_REQUEST_RECORDS);
    for (size_t i = 0; i < K_REQUEST_RECORDS; ++i) {
        mRecords.push_back(std::make_unique<RequestRecord>());
        mRecords.back()->postData.reserve(K_BODY_ROOM);
        mSpare.push_back(mRecords.back().get());
    }
}

RequestRecord& RequestQueue::acquire()
{
    if (mSpare.empty()) {
        // More requests at once than ever before: one more record, kept from now on, and room for
        // it in both lists so that queuing it and giving it back make no heap call.
        mRecords.push_back(std::make_unique<RequestRecord>());
        mRecords.back()->postData.reserve(K_BODY_ROOM);
        mQueued.reserve(mRecords.size());
        mSpare.reserve(mRecords.size());
        mSpare.push_back(mRecords.back().get());
    }
    RequestRecord& record = *mSpare.back();
    mSpare.pop_back();
    record.reset();
    return record;
}

void RequestQueue::pushBack(RequestRecord& record)
{
    mQueued.push_back(&record);
}

void RequestQueue::pushFront(RequestRecord& record)
{
    mQueued.insert(mQueued.begin(), &record);
}

RequestRecord& RequestQueue::takeFront()
{
    RequestRecord& record = *mQueued.front();
    mQueued.erase(mQueued.begin());
    return record;
}

void RequestQueue::release(RequestRecord& record)
{
    mSpare.push_back(&record);
}

void RequestQueue::clear()
{
    mSpare.insert(mSpare.end(), mQueued.begin(), mQueued.end());
    mQueued.clear();
}

} // namespace zelk
