#pragma once
// Holds the live chained requests in the order they were added and drives them on two one-shot
// 0.15-second timers of the main run loop: the send tick sends the ready step of every request,
// the completion tick delivers the events of the finished ones and drops them. A reply goes to
// every held request that waits for that (request id, event) pair. Requests added while the
// manager walks its list join at the end of that walk; a tick that falls due while the manager
// is busy is tried again 0.15 s later; no timer exists while there is no work. Shutting the
// manager down (as destroying it does) drops every held request without a completion event, and
// is safe from inside its own ticks: the walk under way calls no further request. Main thread only.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "fnd/RunLoop.h"
#include "zelkengine/ChainedRequest.h"
#include "zelkengine/RequestIdMap.h"

namespace zelk {

constexpr double K_CHAINED_TICK_SECONDS = 0.15;

class ChainedRequestManager {
public:
    explicit ChainedRequestManager(fnd::RunLoop& loop);
    ~ChainedRequestManager();
    ChainedRequestManager(const ChainedRequestManager&) = delete;
    ChainedRequestManager& operator=(const ChainedRequestManager&) = delete;

    void addChainedRequest(std::shared_ptr<ChainedRequest> request);
    // Cancels the held request whose own request id it is; nothing when none is held.
    void cancelChainedRequest(int requestId);
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data);
    bool isChainedRequestWaitingforResponseFromRequestId(int requestId, int event) const;
    bool isChainedRequestCancelled(const ChainedRequest& request) const;

    // The topmost parent of a child request, or -1.
    int getParentRequestIdOfChildRequestId(int childId) const;
    void addParentChildRequestIdMappingWithParentId(int parentId, int childId);
    void removeParentChildRequestIdMappingWithChildId(int childId);
    void removeAllChildRequestMappingsWithParentId(int parentId);

    // Stops both timers and drops every held request; a walk under way stops calling requests.
    void shutDown();
    bool isShutDown() const { return mbShutDown; }

    void setBusy(bool busy) { mbBusy = busy; }
    size_t heldCount() const { return mRequests.size(); }
    bool hasSendTimer() const { return mpSendTimer && mpSendTimer->isValid(); }
    bool hasCompletionTimer() const { return mpCompletionTimer && mpCompletionTimer->isValid(); }

private:
    void checkNewCRsToAdd();
    void checkDelayTimerCreation();
    void sendRequestDelayTimerExpired();
    void sendCompletedEventDelayTimerExpired();
    // Starts the one-shot delay timer, made at its first use and restarted after (no heap call).
    void armDelayTimer(fnd::TimerRef& timer, void (ChainedRequestManager::*expired)());
    void sendNextRequests();
    void sendCompletedChainedRequestEvents();
    // Appends the held requests to the walk stack and answers where they start there.
    size_t beginWalk();

    // The room reserved when the manager is made: the requests a walk visits and the child
    // requests mapped to their parents, so that the social screens' refresh in play drives its
    // few chained requests without a heap call.
    static constexpr size_t K_REQUEST_ROOM = 64;

    fnd::RunLoop& mLoop;
    std::vector<std::shared_ptr<ChainedRequest>> mRequests;
    std::vector<std::shared_ptr<ChainedRequest>> mWaitingToAdd;
    fnd::TimerRef mpSendTimer;
    fnd::TimerRef mpCompletionTimer;
    int miIterating = 0;
    bool mbBusy = false;
    bool mbShutDown = false;
    std::map<int, int> mCancelled;
    // The requests each walk visits, the list as it stood when the walk began: a stack shared by
    // nested walks (a reply handled inside a tick), each dropping its own part when it ends. The
    // walk's references keep its requests alive whatever the list does meanwhile.
    std::vector<std::shared_ptr<ChainedRequest>> maWalks;
    // The requests the completion ticks under way finished, a stack likewise.
    std::vector<const ChainedRequest*> maFinished;
    // The parent request id by child request id.
    RequestIdMap mParentOfChild;
};

} // namespace zelk
