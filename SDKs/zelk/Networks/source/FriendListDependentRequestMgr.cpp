#include "zelknetworks/FriendListDependentRequestMgr.h"

namespace zelk {

void FriendListDependentRequestMgr::addDependentRequestWithEventId(int successEventId, int errorEventId,
                                                                   int requestId,
                                                                   const fnd::Value& resultDictionary)
{
    m_PendingRequests.push_back({successEventId, errorEventId, requestId, resultDictionary});
}

void FriendListDependentRequestMgr::replay(bool success)
{
    // The records of this replay leave the list first: one parked again during it waits for the
    // next update.
    std::vector<Pending> replayed;
    replayed.swap(m_PendingRequests);
    if (!m_EventHandler)
        return;
    const EventHandler handler = m_EventHandler;
    for (const Pending& record : replayed)
        handler(success ? record.successEventId : record.errorEventId, record.requestId,
                record.resultDictionary, false);
}

} // namespace zelk
