#include "zelkengine/ChainedRequestManager.h"

#include <algorithm>

namespace zelk {

ChainedRequestManager::ChainedRequestManager(fnd::RunLoop& loop) : mLoop(loop)
{
    mRequests.reserve(K_REQUEST_ROOM);
    maWalks.reserve(K_REQUEST_ROOM);
    maFinished.reserve(K_REQUEST_ROOM);
    mParentOfChild.reserve(K_REQUEST_ROOM);
}

size_t ChainedRequestManager::beginWalk()
{
    const size_t first = maWalks.size();
    maWalks.insert(maWalks.end(), mRequests.begin(), mRequests.end());
    return first;
}

ChainedRequestManager::~ChainedRequestManager()
{
    shutDown();
}

void ChainedRequestManager::shutDown()
{
    mbShutDown = true;
    if (mpSendTimer)
        mpSendTimer->invalidate();
    if (mpCompletionTimer)
        mpCompletionTimer->invalidate();
    mpSendTimer = nullptr;
    mpCompletionTimer = nullptr;
    // A walk under way holds its own references; the requests go when it ends.
    mRequests.clear();
    mWaitingToAdd.clear();
}

void ChainedRequestManager::addChainedRequest(std::shared_ptr<ChainedRequest> request)
{
    if (mbShutDown)
        return;
    mbBusy = true;
    if (miIterating < 1) {
        mRequests.push_back(std::move(request));
        checkDelayTimerCreation();
    } else {
        mWaitingToAdd.push_back(std::move(request));
    }
    mbBusy = false;
}

void ChainedRequestManager::checkNewCRsToAdd()
{
    if (miIterating > 0 || mbShutDown)
        return;
    for (auto& request : mWaitingToAdd)
        mRequests.push_back(std::move(request));
    mWaitingToAdd.clear();
}

void ChainedRequestManager::checkDelayTimerCreation()
{
    const auto ready = [](const auto& r) { return r->isWaitingToSendNextRequest(); };
    const auto complete = [](const auto& r) { return r->isComplete(); };
    if (mbShutDown)
        return;
    if (!hasSendTimer() && std::any_of(mRequests.begin(), mRequests.end(), ready))
        armDelayTimer(mpSendTimer, &ChainedRequestManager::sendRequestDelayTimerExpired);
    if (!hasCompletionTimer() && std::any_of(mRequests.begin(), mRequests.end(), complete))
        armDelayTimer(mpCompletionTimer, &ChainedRequestManager::sendCompletedEventDelayTimerExpired);
}

void ChainedRequestManager::armDelayTimer(fnd::TimerRef& timer, void (ChainedRequestManager::*expired)())
{
    if (timer) {
        mLoop.restartTimer(timer, K_CHAINED_TICK_SECONDS);
        return;
    }
    // Each work holds only the manager, so the loop copies it without a heap call as it runs it.
    if (expired == &ChainedRequestManager::sendRequestDelayTimerExpired)
        timer =
            mLoop.scheduleTimer(K_CHAINED_TICK_SECONDS, false, [this] { sendRequestDelayTimerExpired(); });
    else
        timer = mLoop.scheduleTimer(K_CHAINED_TICK_SECONDS, false,
                                    [this] { sendCompletedEventDelayTimerExpired(); });
}

void ChainedRequestManager::sendRequestDelayTimerExpired()
{
    // The one-shot timer is spent as its work runs.
    if (mbBusy) {
        armDelayTimer(mpSendTimer, &ChainedRequestManager::sendRequestDelayTimerExpired);
        return;
    }
    sendNextRequests();
}

void ChainedRequestManager::sendCompletedEventDelayTimerExpired()
{
    if (mbBusy) {
        armDelayTimer(mpCompletionTimer, &ChainedRequestManager::sendCompletedEventDelayTimerExpired);
        return;
    }
    sendCompletedChainedRequestEvents();
}

void ChainedRequestManager::sendNextRequests()
{
    mbBusy = true;
    ++miIterating;
    // The list as it stands: it may only grow at the end of the walk, but a step may drop
    // references.
    const size_t first = beginWalk();
    const size_t end = maWalks.size();
    for (size_t i = first; i < end; ++i) {
        if (mbShutDown)
            break;
        const std::shared_ptr<ChainedRequest> request = maWalks[i];
        if (!request->isWaitingToSendNextRequest())
            continue;
        request->sendNextRequest();
        for (int child : request->getSubRequestIds())
            addParentChildRequestIdMappingWithParentId(request->getOriginalRequestId(), child);
    }
    --miIterating;
    checkNewCRsToAdd();
    checkDelayTimerCreation();
    mbBusy = false;
    maWalks.resize(first);
}

void ChainedRequestManager::handleResponseFromRequestId(int requestId, int event, const fnd::Value& data)
{
    const bool wasBusy = mbBusy;
    mbBusy = true;
    ++miIterating;
    const size_t first = beginWalk();
    const size_t end = maWalks.size();
    for (size_t i = first; i < end; ++i) {
        if (mbShutDown)
            break;
        const std::shared_ptr<ChainedRequest> request = maWalks[i];
        if (!request->isWaitingForResponseFromRequestId(requestId, event))
            continue;
        request->handleResponseFromRequestId(requestId, event, data);
        removeParentChildRequestIdMappingWithChildId(requestId);
    }
    --miIterating;
    checkNewCRsToAdd();
    checkDelayTimerCreation();
    // Nested inside a tick, the tick still runs.
    mbBusy = wasBusy;
    maWalks.resize(first);
}

bool ChainedRequestManager::isChainedRequestWaitingforResponseFromRequestId(int requestId, int event) const
{
    for (const auto& request : mRequests)
        if (request->isWaitingForResponseFromRequestId(requestId, event))
            return true;
    return false;
}

bool ChainedRequestManager::isChainedRequestCancelled(const ChainedRequest& request) const
{
    return mCancelled.count(request.getOriginalRequestId()) != 0;
}

void ChainedRequestManager::sendCompletedChainedRequestEvents()
{
    const bool wasBusy = mbBusy;
    mbBusy = true;
    ++miIterating;
    const size_t finishedFirst = maFinished.size();
    const size_t first = beginWalk();
    const size_t end = maWalks.size();
    for (size_t i = first; i < end; ++i) {
        if (mbShutDown)
            break;
        const std::shared_ptr<ChainedRequest> request = maWalks[i];
        if (!request->isComplete())
            continue;
        if (isChainedRequestCancelled(*request))
            mCancelled.erase(request->getOriginalRequestId());
        else
            request->sendCompleteEvent();
        removeAllChildRequestMappingsWithParentId(request->getOriginalRequestId());
        maFinished.push_back(request.get());
    }
    --miIterating;
    const auto finishedBegin = maFinished.begin() + static_cast<std::ptrdiff_t>(finishedFirst);
    std::erase_if(mRequests, [this, finishedBegin](const auto& r) {
        return std::find(finishedBegin, maFinished.end(), r.get()) != maFinished.end();
    });
    maFinished.resize(finishedFirst);
    checkNewCRsToAdd();
    checkDelayTimerCreation();
    mbBusy = wasBusy;
    // The finished requests go with the walk's references.
    maWalks.resize(first);
}

void ChainedRequestManager::cancelChainedRequest(int requestId)
{
    // A copy: a cancel may cancel its child operations, which may add to the list.
    const auto requests = mRequests;
    for (const auto& request : requests) {
        if (request->getOriginalRequestId() != requestId)
            continue;
        if (!request->cancel())
            mCancelled[requestId] = requestId;
        break;
    }
    checkDelayTimerCreation();
}

int ChainedRequestManager::getParentRequestIdOfChildRequestId(int childId) const
{
    const int* parent = mParentOfChild.find(childId);
    if (!parent)
        return -1;
    int topmost = *parent;
    // Bounded by the list's size, so a cycle of ids cannot loop.
    for (size_t step = 0; step < mParentOfChild.size(); ++step) {
        parent = mParentOfChild.find(topmost);
        if (!parent)
            break;
        topmost = *parent;
    }
    return topmost;
}

void ChainedRequestManager::addParentChildRequestIdMappingWithParentId(int parentId, int childId)
{
    mParentOfChild.set(childId, parentId);
}

void ChainedRequestManager::removeParentChildRequestIdMappingWithChildId(int childId)
{
    mParentOfChild.erase(childId);
}

void ChainedRequestManager::removeAllChildRequestMappingsWithParentId(int parentId)
{
    mParentOfChild.eraseValue(parentId);
}

} // namespace zelk
