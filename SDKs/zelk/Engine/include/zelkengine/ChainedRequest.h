#pragma once
// A chained request is one multi-step operation: its caller gets one request id at once and later
// exactly one completion event under it, while the operation sends its steps one after another
// and reacts to each reply. Operation classes derive from ChainedRequest and follow the steps
// pattern: send steps (isWaitingToSendNextRequest), waiting steps (isWaitingForResponse...) and
// terminal steps (isComplete), after which sendCompleteEvent delivers the result and finishes.
// The ChainedRequestManager holds and drives them. Main thread only.

#include <span>
#include <vector>

#include "fnd/Value.h"

namespace zelk {

class Engine;

class ChainedRequest {
public:
    explicit ChainedRequest(Engine& engine) : mEngine(engine) { }
    virtual ~ChainedRequest();
    ChainedRequest(const ChainedRequest&) = delete;
    ChainedRequest& operator=(const ChainedRequest&) = delete;

    // The own request id and the two completion events; set before the manager takes it over.
    void initOriginalRequestId(int requestId, int successEvent, int errorEvent);
    int getOriginalRequestId() const { return miOriginalRequestId; }
    int originalSuccessEvent() const { return miOriginalSuccessEvent; }
    int originalErrorEvent() const { return miOriginalErrorEvent; }
    // Whether finishing frees the own request id in the controller (the default).
    void removeRequestIdOnFinish(bool remove) { mbRemoveRequestIdOnFinish = remove; }

    virtual bool isWaitingToSendNextRequest() const { return false; }
    virtual void sendNextRequest() { }
    // Ids of extra child requests the last sendNextRequest started, where the request keeps them.
    virtual std::span<const int> getSubRequestIds() const { return {}; }
    virtual bool isWaitingForResponseFromRequestId(int /*requestId*/, int /*event*/) const { return false; }
    virtual void handleResponseFromRequestId(int /*requestId*/, int /*event*/, const fnd::Value& /*data*/) { }
    virtual bool isComplete() const { return false; }
    // Delivers the result; the base sends nothing and does not finish.
    virtual void sendCompleteEvent() { }
    // Frees the own request id when asked to.
    void finishChainedRequest();
    // Answers whether the request put itself into a cancelled terminal step ("handled"); the base
    // marks it cancelled and answers false, so it runs on and its completion event is suppressed.
    virtual bool cancel();
    bool isCanceled() const { return mbCanceled; }

    // The result with the stage name first in its "errorStages" list; no result becomes an
    // empty dictionary, a result that is not a dictionary is returned unchanged.
    static fnd::Value logErrorStageInResultDictionary(const fnd::Value& result, const std::string& stage);

protected:
    Engine& mEngine;

private:
    int miOriginalRequestId = -1;
    int miOriginalSuccessEvent = -1;
    int miOriginalErrorEvent = -1;
    bool mbRemoveRequestIdOnFinish = true;
    bool mbCanceled = false;
};

// Delivers a known result on the next completion tick: the success event, or the error event
// when the success event is negative; to a chained request waiting for it, else to the owner.
class CRDelayedCompleteEvent : public ChainedRequest {
public:
    CRDelayedCompleteEvent(Engine& engine, fnd::Value results)
        : ChainedRequest(engine), mResults(std::move(results))
    {
    }
    bool isComplete() const override { return true; }
    void sendCompleteEvent() override;

protected:
    int eventToSend() const;
    fnd::Value mResults;
};

// The same, to the game's handler only.
class CRDelayedGameEvent : public CRDelayedCompleteEvent {
public:
    using CRDelayedCompleteEvent::CRDelayedCompleteEvent;
    void sendCompleteEvent() override;
};

// Swallows the success or error event of one request; other events of it pass on.
class CRIgnoreResponse : public ChainedRequest {
public:
    CRIgnoreResponse(Engine& engine, int pendingRequestId);
    bool isWaitingForResponseFromRequestId(int requestId, int event) const override;
    void handleResponseFromRequestId(int requestId, int event, const fnd::Value& data) override;
    bool isComplete() const override { return miState == 2; }

private:
    int miPendingRequestId;
    // 1 waiting, 2 done.
    int miState = 1;
};

} // namespace zelk
