#pragma once
// The engine's controller: it hands out request ids (1 to 9999, then 0, skipping ids in use),
// queues the request of each core state, and on every tick of a repeating 1/6-second timer on the
// main run loop sends at most one queued request, delivers at most one queued response, posts the
// stored telemetry when it is due and reports a transfer that has had no reply for 40 seconds
// (event 36, request id 0). The states 1, 3 and 8 hold the request queue until their reply has
// been delivered. A request queued while no hardware id is assigned is preceded by the director
// request (state 8) under the same id. With no free space the queue is dropped and event 65
// ("-8888") is sent. Times are the run loop's clock, in nanoseconds. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fnd/RunLoop.h"
#include "zelkengine/CoreNetwork.h"
#include "zelkengine/Records.h"
#include "zelkengine/RequestIds.h"
#include "zelkengine/RequestQueue.h"
#include "zelkengine/TransferTable.h"

namespace zelk {

class Engine;

constexpr double K_TICK_SECONDS = 1.0 / 6.0;
constexpr double K_RESPONSE_TIMEOUT_SECONDS = 40.0;
constexpr int K_MAX_REQUEST_ID = 9999;
// A hardware id of this value, like one below 1, means none has been assigned.
constexpr int K_UNASSIGNED_HWID = 9879;
constexpr int K_STATE_IDLE = 0;
constexpr int K_STATE_WAITING = 2;
constexpr int K_STATE_STOPPING = 7;

class CoreController {
public:
    explicit CoreController(Engine& engine);
    ~CoreController();
    CoreController(const CoreController&) = delete;
    CoreController& operator=(const CoreController&) = delete;

    // Resets the queues, ids and flags, measures the free space and starts the tick.
    void start();
    // The repeating tick, unless a valid one runs.
    void startTimer();
    void stopTimer();
    // One tick.
    void run();

    // Records the state and queues its request (none for states outside 1 to 78, and for 2, 7,
    // 9, 53 and 71).
    void addState(int state, int requestId);
    // Reserves a fresh id. All 10000 in use: -1.
    int getNextRequestId();
    // Frees a reserved id (finished chained requests).
    void removeRequestFromController(int requestId);
    void removeRequestFromQ(int requestId);
    bool isHWIDReqInQ() const;
    bool isUIDReqInQ() const;
    void removeHWIDReqInQ();

    // Rewrites of the queued URLs as identities and server addresses become known.
    void replaceServerURLInPendingRequests(const std::string& oldAddress, const std::string& newAddress,
                                           const std::string& marker);
    void updateServerURLsInPendingRequests();
    void replaceAppSellIdInPendingRequests();
    void replaceVYUIdInPendingRequests();
    void replaceHWIdInPendingRequests();

    bool sendQueuedRequest(const RequestRecord& request);
    bool sendQueuedResponse(const ResponseRecord& response);

    RequestQueue& requestsQ() { return mRequests; }
    // The responses waiting to be delivered, in order (room for RequestQueue::K_REQUEST_RECORDS
    // from the start: taking one from the front moves the few behind it).
    std::vector<ResponseRecord>& responseQ() { return mResponses; }
    // A text for a response's reply, with the room of a delivered one's (K_RESPONSE_ROOM made for
    // each of K_REQUEST_RECORDS as the controller is made): a reply written into it takes no
    // memory unless it is the longest yet.
    std::string takeResponseText();
    // The room of a delivered response's reply, kept for the next.
    void giveResponseText(std::string&& text);
    // The replies of a session are up to about 700 bytes (the director's).
    static constexpr size_t K_RESPONSE_ROOM = 1024;
    RequestIds& networkRequests() { return mNetworkRequests; }
    TransferTable& networkObjs() { return mNetworkObjs; }
    // The HTTP request each transfer is written into before the client copies it, kept from one
    // transfer to the next with its texts' room, and the header pairs it keeps for reuse.
    fnd::HttpRequest& outgoingRequest() { return mOutgoing; }
    fnd::HttpHeaders& outgoingSpareHeaders() { return mOutgoingSpareHeaders; }

    int currState() const { return miCurrState; }
    void setCurrState(int state) { miCurrState = state; }
    int returnState() const { return miReturnState; }
    void setReturnState(int state) { miReturnState = state; }
    bool requestInPending() const { return mbRequestInPending; }
    void setRequestInPending(bool pending) { mbRequestInPending = pending; }
    bool responseInPending() const { return mbResponseInPending; }
    // The social id service's reply handling releases the response queue after a state-60 reply.
    void setResponseInPending(bool pending) { mbResponseInPending = pending; }
    // The start of the transfer the watchdog watches (the latest one), and its request id.
    void setRequestStartTime(int64_t nanoseconds, int requestId)
    {
        miRequestStartTime = nanoseconds;
        miWatchedRequestId = requestId;
    }
    int watchedRequestId() const { return miWatchedRequestId; }
    bool receivedResponse() const { return mbReceivedResponse; }
    void setReceivedResponse(bool received) { mbReceivedResponse = received; }
    bool processStarted() const { return mbProcessStarted; }
    bool appMinimized() const { return mbAppMinimized; }
    void setAppMinimized(bool minimized) { mbAppMinimized = minimized; }

    // Free bytes the SDK may use; 0 stops every request. Measured at start by the source.
    uint64_t freeSpace() const { return miFreeSpace; }
    void setFreeSpace(uint64_t bytes) { miFreeSpace = bytes; }
    void setFreeSpaceSource(std::function<uint64_t()> source) { mFreeSpaceSource = std::move(source); }

    // Telemetry schedule. Seconds; -1 (interval) or 0 and below (start delay) turn them off.
    void setEventsSendInterval(double seconds) { mfEventsSendInterval = seconds; }
    void setEventsSendStartTime(double seconds) { mfEventsSendStartTime = seconds; }
    double eventsSendStartTime() const { return mfEventsSendStartTime; }
    // Posts on the next tick; the id is the one the owner's post call returned (0: none).
    void forcePostEventsData(int requestId);
    std::optional<int64_t> lastEventsSentTime() const { return miLastEventsSentTime; }
    int eventsToPost() const { return miEventsToPost; }
    void setEventsToPost(int count) { miEventsToPost = count; }
    // "N", "G" or "W".
    const std::string& connectionType() const { return mConnectionType; }
    void setConnectionType(std::string type) { mConnectionType = std::move(type); }

private:
    void postTelemetryIfDue();
    bool secondsSince(int64_t then, double seconds) const;

    Engine& mEngine;
    int miCurrState = K_STATE_IDLE;
    int miReturnState = 0;
    bool mbRequestInPending = false;
    bool mbResponseInPending = false;
    int miNextRequestId = 0;
    RequestQueue mRequests;
    std::vector<ResponseRecord> mResponses;
    std::vector<std::string> mResponseTexts; // spare reply texts, with their room
    RequestIds mNetworkRequests;
    TransferTable mNetworkObjs;
    int64_t miRequestStartTime = 0;
    int miWatchedRequestId = -1;
    bool mbReceivedResponse = true;
    bool mbProcessStarted = false;
    bool mbAppMinimized = false;
    fnd::TimerRef mpTimer;
    fnd::HttpRequest mOutgoing;
    fnd::HttpHeaders mOutgoingSpareHeaders;
    // Unmeasured until start() asks the source; without a source it stays as set.
    uint64_t miFreeSpace = UINT64_MAX;
    std::function<uint64_t()> mFreeSpaceSource;

    double mfEventsSendInterval = -1.0;
    double mfEventsSendStartTime = 0.0;
    bool mbForcePostEventsData = false;
    int miForcedPostRequestId = 0;
    int64_t miAppStartTime = 0;
    std::optional<int64_t> miLastEventsSentTime;
    int miEventsToPost = 100;
    std::string mConnectionType = "N";
};

} // namespace zelk
