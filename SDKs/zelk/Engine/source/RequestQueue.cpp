#include "zelkengine/RequestQueue.h"

#include <algorithm>

namespace zelk {

RequestQueue::RequestQueue()
{
    mRecords.reserve(K_REQUEST_RECORDS);
    mQueued.reserve(K_REQUEST_RECORDS);
    mSpare.reserve(K_REQUEST_RECORDS);
    for (size_t i = 0; i < K_REQUEST_RECORDS; ++i)
        addRecord();
}

void RequestQueue::addRecord()
{
    auto record = std::make_unique<RequestRecord>();
    record->url.reserve(K_URL_ROOM);
    record->postData.reserve(K_BODY_ROOM);
    fnd::reserveHeaders(record->requestHeaders, record->spareHeaders, K_HEADER_ROOM, K_HEADER_NAME_ROOM,
                        K_HEADER_VALUE_ROOM);
    mRecords.push_back(std::move(record));
    mSpare.push_back(mRecords.back().get());
}

RequestRecord& RequestQueue::acquire()
{
    if (mSpare.empty()) {
        // More requests at once than ever before: one more record, kept from now on, and room for
        // it in both lists so that queuing it and giving it back make no heap call.
        mQueued.reserve(mRecords.size() + 1);
        mSpare.reserve(mRecords.size() + 1);
        addRecord();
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
