#pragma once
// The optional text-filter API of the online client: user texts go through the server's
// profanity filter, and every caller is answered exactly once, within the client's own deadline,
// whatever the server does. Runs inside the hub's idle on the thread that idles the client.

#include <cstdint>

#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/Functor.h"
#include "CorvaSDK/Job.h"
#include "CorvaSDK/StateProvider.h"
#include "CorvaSDK/gen/UtilRecords.h"

struct GreltAddrT;

namespace Corva {

class CorvaHub;

namespace Util {

class UtilComponent;

// This machine's address (the network connection's 'addr' status) in the network SDK's text
// form; always true. The size is not read: the address type has room for the text.
bool getLocalGreltAddr(GreltAddrT* address, uint32_t size);

enum ProfanityFilterType : int32_t {
    // The server filters; the caller hears by the deadline at the latest.
    PROFANITY_FILTER_SERVER = 0,
    // No request: the texts come back unchanged, marked unprocessed.
    PROFANITY_FILTER_CLIENT_ONLY = 1,
};

// (error, job id, the filtered texts or null). Null whenever error is not 0, and for an empty list.
using FilterUserTextCb = Functor3<int32_t, JobId, const FilterUserTextResponse*>;

// A job that answers a filter caller; it also belongs to the callback's object, so cancelling by
// that object reaches it.
class FilterUserTextJobBase : public Job {
public:
    explicit FilterUserTextJobBase(const FilterUserTextCb& callback) : mCallback(callback) { }
    bool isAssociatedObject(const void* object) const override
    {
        return Job::isAssociatedObject(object) || (object != nullptr && object == mCallback.getObject());
    }
    // Calls the callback once; later calls do nothing.
    void answer(int32_t error, const FilterUserTextResponse* response);
    bool isInCallback() const { return mbInCallback; }

private:
    FilterUserTextCb mCallback;
    bool mbInCallback = false;
};

class UtilAPI;

// The caller's texts, all marked unprocessed, and the answer to give when nothing else comes
// first: the texts themselves (client-only), else the deadline's time-out.
class FilterUserTextJob final : public FilterUserTextJobBase {
public:
    FilterUserTextJob(UtilAPI* api, const FilterUserTextCb& callback, bool clientOnly);
    void execute() override;
    void cancel(int32_t error) override;
    FilterUserTextResponse& getResponse() { return mResponse; }

private:
    bool mbClientOnly;
    FilterUserTextResponse mResponse;
};

class UtilAPI final : public API {
public:
    static constexpr uint16_t API_ID = 9;
    static constexpr MemoryGroupId MEMORY_GROUP = 13;
    // The longest the caller waits for the server's filter.
    static constexpr uint32_t FILTER_DEADLINE_MS = 5000;

    // Nothing when the hub already holds an API at this id. The allocator serves the API's memory
    // group when that group has none yet (null: the default allocator).
    static void createAPI(CorvaHub* hub, Vy::Allocator::ICoreAllocator* allocator = nullptr);
    // The hub's API, or null.
    static UtilAPI* getAPI(CorvaHub* hub);

    explicit UtilAPI(CorvaHub* hub);
    ~UtilAPI() override;

    // Filters the texts; the callback hears once with the id returned (invalid only when memory
    // ran out or nothing could be sent).
    JobId filterUserText(const UserStringList& texts, const FilterUserTextCb& callback,
                         ProfanityFilterType type = PROFANITY_FILTER_SERVER);

    void logStartupParameters() override { }
    void onCorvaStateChange(CorvaStateProvider* provider, uint32_t userIndex, int32_t oldState,
                            int32_t newState, int32_t error) override;

    // The server's answer for the deadline job deadlineId.
    void onFilterReply(const FilterUserTextResponse* response, int32_t error, JobId rpcId, JobId deadlineId);

private:
    UtilComponent* mpComponent;
};

} // namespace Util
} // namespace Corva
