#pragma once
// Holds back the social module's replies whose users must be marked as friends or not until the
// friend list is fresh: each pending record keeps the reply's success and error events, its
// request id and its data. When the friend ids arrive every record is replayed through the
// module's event handler with its success event, in the order the records were added; when the
// friend-id request fails, with its error event. Records added while a replay runs wait for the
// next one. One per social service, made when its module starts and dropped when it stops.
// Main thread only.

#include <functional>
#include <vector>

#include "fnd/Value.h"

namespace zelk {

class FriendListDependentRequestMgr {
public:
    using EventHandler = std::function<void(int event, int requestId, const fnd::Value& data, bool delayed)>;

    void setEventHandler(EventHandler handler) { m_EventHandler = std::move(handler); }
    void addDependentRequestWithEventId(int successEventId, int errorEventId, int requestId,
                                        const fnd::Value& resultDictionary);
    void friendListUpdated() { replay(true); }
    void friendListUpdateError() { replay(false); }
    size_t pendingCount() const { return m_PendingRequests.size(); }

private:
    struct Pending {
        int successEventId;
        int errorEventId;
        int requestId;
        fnd::Value resultDictionary;
    };
    void replay(bool success);

    std::vector<Pending> m_PendingRequests;
    EventHandler m_EventHandler;
};

} // namespace zelk
