#pragma once
// The caller's handle of one query to the game's online components: pending until the network
// layer gives it a result, then succeeded or failed for good. The caller polls it once per frame.
//
// The event page and the end screens make these during play: their storage comes from a fixed
// pool of KU_POOLED_OPERATIONS (the most a session keeps at once is a handful: a page's, a zudav
// wall's, the profile sync's four; a further one comes from the heap) and the query is held in
// small-block storage, so making one makes no heap call. new and delete work as ever.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ZarvoLibNetwork/NetworkText.h"

namespace ZarvoLib {
namespace Network {

class HTTPServerOperation {
public:
    enum EState : std::int32_t {
        E_STATE_PENDING = 0,
        E_STATE_SUCCEEDED = 1,
        E_STATE_FAILED = 2,
    };

    // Operations alive at once that the pool holds.
    static constexpr std::size_t KU_POOLED_OPERATIONS = 32;

    explicit HTTPServerOperation(std::u16string_view query) : mQuery(query) { }

    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

    // True once the query has a result, success or failure.
    bool IsFinished() const { return meState != E_STATE_PENDING; }
    // True when that result is success.
    bool IsSuccessful() const { return meState == E_STATE_SUCCEEDED; }
    // The network layer's answer; a finished operation keeps its first result.
    void Finish(bool success)
    {
        if (meState == E_STATE_PENDING)
            meState = success ? E_STATE_SUCCEEDED : E_STATE_FAILED;
    }
    EState getState() const { return meState; }
    std::u16string_view getQuery() const { return mQuery; }

private:
    NetworkText mQuery;
    EState meState = E_STATE_PENDING;
};

} // namespace Network
} // namespace ZarvoLib
