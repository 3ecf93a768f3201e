#pragma once
// The controller's queue of requests waiting to be sent, in order, held in request records that
// are made once and reused: a record that has been sent or dropped goes back to the queue's spare
// records with the room of its texts (URL, headers, method, body), and the next request is written
// into it, so a steady run of requests makes no heap call once the records have room for them.
// K_REQUEST_RECORDS records are made with the queue; a queue that holds more at once makes another
// (a heap call) and keeps it for later requests: nothing waiting is ever dropped for want of room.
// Records stay where they are while held, so a reference to one stays good until it is released.
// Main thread only.

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "zelkengine/Records.h"

namespace zelk {

class RequestQueue {
public:
    // Requests at once in the queue (and held out of it) without a heap call.
    static constexpr size_t K_REQUEST_RECORDS = 16;
    // The room each record's body is made with: a session's posts (the telemetry's few events at
    // a time, about 450 bytes) with room to spare; a larger body grows its record's room once.
    static constexpr size_t K_BODY_ROOM = 2048;
    // The room each record's URL is made with; a longer URL grows its record's room once.
    static constexpr size_t K_URL_ROOM = 1024;
    // Each record's header pairs, made with it: a module's own headers (at most four) and the
    // core's four, each pair with room for a name and a value (a token) of these sizes. A longer
    // text grows its pair's room once; a ninth header makes one more pair, kept from then on.
    static constexpr size_t K_HEADER_ROOM = 8;
    static constexpr size_t K_HEADER_NAME_ROOM = 32;
    static constexpr size_t K_HEADER_VALUE_ROOM = 256;

    // The queued records as references, front first.
    template <typename Record, typename Slot>
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = RequestRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = Record*;
        using reference = Record&;
        Iterator() = default;
        explicit Iterator(Slot at) : mAt(at) { }
        reference operator*() const { return **mAt; }
        pointer operator->() const { return *mAt; }
        Iterator& operator++()
        {
            ++mAt;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++mAt;
            return before;
        }
        difference_type operator-(const Iterator& other) const { return mAt - other.mAt; }
        bool operator==(const Iterator& other) const { return mAt == other.mAt; }
        bool operator!=(const Iterator& other) const { return mAt != other.mAt; }

    private:
        Slot mAt{};
    };
    using iterator = Iterator<RequestRecord, std::vector<RequestRecord*>::const_iterator>;
    using const_iterator = Iterator<const RequestRecord, std::vector<RequestRecord*>::const_iterator>;

    RequestQueue();
    RequestQueue(const RequestQueue&) = delete;
    RequestQueue& operator=(const RequestQueue&) = delete;

    size_t size() const { return mQueued.size(); }
    bool empty() const { return mQueued.empty(); }
    RequestRecord& front() { return *mQueued.front(); }
    const RequestRecord& front() const { return *mQueued.front(); }
    RequestRecord& back() { return *mQueued.back(); }
    const RequestRecord& back() const { return *mQueued.back(); }
    RequestRecord& operator[](size_t index) { return *mQueued[index]; }
    const RequestRecord& operator[](size_t index) const { return *mQueued[index]; }
    iterator begin() { return iterator(mQueued.cbegin()); }
    iterator end() { return iterator(mQueued.cend()); }
    const_iterator begin() const { return const_iterator(mQueued.cbegin()); }
    const_iterator end() const { return const_iterator(mQueued.cend()); }

    // A spare record, reset to a new request's values (its texts emptied, their room kept), held
    // for the caller until it is queued with pushBack() or given back with release().
    RequestRecord& acquire();
    // Queues a held record at the end, or at the front.
    void pushBack(RequestRecord& record);
    void pushFront(RequestRecord& record);
    // Takes the first record out of the queue, held for the caller (the queue must not be empty).
    RequestRecord& takeFront();
    // A held record back to the spares.
    void release(RequestRecord& record);
    // Drops the queued records the predicate picks; answers how many.
    template <typename Predicate>
    size_t eraseIf(Predicate picks)
    {
        size_t kept = 0;
        const size_t queued = mQueued.size();
        for (size_t i = 0; i < queued; ++i) {
            RequestRecord* record = mQueued[i];
            if (picks(static_cast<const RequestRecord&>(*record)))
                mSpare.push_back(record);
            else
                mQueued[kept++] = record;
        }
        mQueued.resize(kept);
        return queued - kept;
    }
    void clear();
    // Records made so far (K_REQUEST_RECORDS, or more once the queue held more at once).
    size_t recordCount() const { return mRecords.size(); }

private:
    // A new record with the room above, kept from then on.
    void addRecord();

    std::vector<std::unique_ptr<RequestRecord>> mRecords;
    std::vector<RequestRecord*> mQueued;
    std::vector<RequestRecord*> mSpare;
};

} // namespace zelk
