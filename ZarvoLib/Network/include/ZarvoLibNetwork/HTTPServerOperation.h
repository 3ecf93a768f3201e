#pragma once
// The caller's handle of one query to the game's online components: pending until the network
// layer gives it a result, then succeeded or failed for good. The caller polls it once per frame.

#include <cstdint>

#include "VySTL/string.h"

namespace ZarvoLib {
namespace Network {

class HTTPServerOperation {
public:
    enum EState : std::int32_t {
        E_STATE_PENDING = 0,
        E_STATE_SUCCEEDED = 1,
        E_STATE_FAILED = 2,
    };

    explicit HTTPServerOperation(const vystl::wstring& query) : mQuery(query) { }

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
    const vystl::wstring& getQuery() const { return mQuery; }

private:
    vystl::wstring mQuery;
    EState meState = E_STATE_PENDING;
};

} // namespace Network
} // namespace ZarvoLib
