/*
 * Runs the engine's network traffic from a repeating timer whose tick, run, sends at most one
 * queued request and delivers at most one queued reply. addState has the buildRequest hook fill a
 * record for mRequests; a tick takes the front one and starts a CoreNetwork, which pushes a
 * ResponseRecord into mResponses when the transfer ends or cannot begin. A tick then gives that
 * record to handleReply or the error callback and drops the request's id and network object. The
 * two pending flags hold back sending and delivering.
 */
#include "zelkengine/CoreController.h"

#include <utility>

#include "zelkengine/Engine.h"
#include "zelkengine/UrlCoding.h"

namespace zelk {
namespace {

// While a request in one of these states is unanswered, run sends nothing else. The requests
// behind it stay in mRequests, where the replace functions can still change their URLs.
bool IsBlockingState(int state)
{
    return state == K_STATE_LOG_EVENT || state == K_STATE_REQUIRE_UID ||
           state == K_STATE_GET_DIRECTION_BY_BUNDLE;
}

// States that are only recorded: they carry no request.
bool CarriesNoRequest(int state)
{
    return state < 1 || state > K_STATE_LAST || state == 2 || state == K_STATE_STOPPING || state == 9 ||
           state == 53 || state == 71;
}

} // namespace

CoreController::CoreController(Engine& engine) : mEngine(engine), mNetworkObjs(engine)
{
    mResponses.reserve(RequestQueue::K_REQUEST_RECORDS);
    mOutgoing.body.reserve(RequestQueue::K_BODY_ROOM);
    mResponseTexts.reserve(RequestQueue::K_REQUEST_RECORDS);
    for (size_t i = 0; i < RequestQueue::K_REQUEST_RECORDS; ++i) {
        mResponseTexts.emplace_back();
        mResponseTexts.back().reserve(K_RESPONSE_ROOM);
    }
}

std::string CoreController::takeResponseText()
{
    if (mResponseTexts.empty())
        return std::string();
    std::string text = std::move(mResponseTexts.back());
    mResponseTexts.pop_back();
    // A returned text still holds its last reply; clear drops the characters but keeps the room,
    // which is the point of the pool.
    text.clear();
    return text;
}

void CoreController::giveResponseText(std::string&& text)
{
    // Kept up to the count made at the start: more would only hold memory.
    if (mResponseTexts.size() < RequestQueue::K_REQUEST_RECORDS && text.capacity() > 15)
        mResponseTexts.push_back(std::move(text));
}

CoreController::~CoreController()
{
    // The timer's callback holds this, so no tick may come after the controller is gone.
    if (mpTimer)
        mpTimer->invalidate();
}

void CoreController::start()
{
    miCurrState = K_STATE_IDLE;
    miReturnState = 0;
    mConnectionType = mEngine.getNetworkConnectionType();
    mbRequestInPending = false;
    mbResponseInPending = false;
    // True means that no transfer is being waited for, which keeps the time-out check in run quiet
    // until CoreNetwork::start sets it to false.
    mbReceivedResponse = true;
    miAppStartTime = mEngine.runLoop().nowNanoseconds();
    mRequests.clear();
    mResponses.clear();
    mNetworkRequests.clear();
    mNetworkObjs.clear();
    mbProcessStarted = false;
    if (mFreeSpaceSource)
        miFreeSpace = mFreeSpaceSource();
    miNextRequestId = 0;
    startTimer();
}

void CoreController::startTimer()
{
    if (mpTimer && mpTimer->isValid())
        return;
    mEngine.debugLog().print("Starting MTX Timer");
    mpTimer = mEngine.runLoop().scheduleTimer(K_TICK_SECONDS, true, [this] { run(); });
}

// Stops only the ticks. A transfer under way can still add its reply to mResponses, where it waits
// until startTimer brings the ticks back.
void CoreController::stopTimer()
{
    mEngine.debugLog().print("Stopping MTX Timer");
    if (mpTimer)
        mpTimer->invalidate();
    mbProcessStarted = false;
}

// Takes a nanosecond time of the run loop's clock. The comparison is strict: from 1,000,000,000 to
// 41,000,000,000 is 40.0 seconds, which is not yet past a limit of 40.
bool CoreController::secondsSince(int64_t then, double seconds) const
{
    const double elapsed = double(mEngine.runLoop().nowNanoseconds() - then) / 1e9;
    return elapsed > seconds;
}

// Sending comes before delivering, so an error record queued at once by a failed start can be
// delivered in the same tick. While the app is minimized no step runs, and replies collect in
// mResponses.
void CoreController::run()
{
    mbProcessStarted = true;
    if (mbAppMinimized)
        return;
    if (!mbRequestInPending && !mRequests.empty()) {
        if (miFreeSpace == 0) {
            // Each dropped request also ends as a transfer that could not be made does, with an
            // error record under its own id: whoever waits for it (a sign-in's step) hears of its
            // failure rather than waiting for ever.
            for (const RequestRecord& dropped : mRequests) {
                if (dropped.currState != K_STATE_LOCAL_SELL_ID)
                    mResponses.push_back(ResponseRecord{dropped.currState, dropped.requestId,
                                                        dropped.moduleId, dropped.moduleState, "", true});
            }
            mRequests.clear();
            mEngine.eventsSend(K_EVENT_REQUEST_NOT_SENT, 0,
                               fnd::Value(std::to_string(K_ERROR_NO_FREE_SPACE)));
            return;
        }
        // The record is taken out of the queue first, and held while it is sent: sending may
        // queue more requests.
        RequestRecord& request = mRequests.takeFront();
        if (sendQueuedRequest(request))
            mRequests.release(request);
        else
            mRequests.pushFront(request);
    }
    if (!mbResponseInPending && !mResponses.empty()) {
        // Moved out first: delivering it may queue more responses. Once delivered, its reply's
        // room is kept for a later one.
        ResponseRecord response = std::move(mResponses.front());
        mResponses.erase(mResponses.begin());
        if (sendQueuedResponse(response))
            giveResponseText(std::move(response.response));
        else
            mResponses.insert(mResponses.begin(), std::move(response));
    }
    postTelemetryIfDue();
    // One flag and one start time serve all transfers: each start resets both, so the limit counts
    // from the latest one, and the first header or failure of any transfer ends the wait.
    if ((miCurrState == K_STATE_IDLE || miCurrState == K_STATE_WAITING) && !mbReceivedResponse &&
        secondsSince(miRequestStartTime, K_RESPONSE_TIMEOUT_SECONDS)) {
        // Once per transfer; the transfer goes on, and its late reply is still delivered.
        mbReceivedResponse = true;
        mEngine.eventsSend(K_EVENT_REQUEST_FAILED, 0, fnd::Value());
    }
    if (miCurrState == K_STATE_STOPPING) {
        mEngine.debugLog().print("Stopping");
        if (mpTimer)
            mpTimer->invalidate();
    }
}

void CoreController::forcePostEventsData(int requestId)
{
    mbForcePostEventsData = true;
    miForcedPostRequestId = requestId;
}

void CoreController::postTelemetryIfDue()
{
    // The start time works once, as it is set to -1.0 below; the interval counts only after a
    // posting has set miLastEventsSentTime. With a start time of 30 and an interval of 60, the
    // first posting comes just after 30 seconds and the next more than 60 seconds after that one.
    const bool due = mbForcePostEventsData ||
                     (mfEventsSendStartTime > 0 && secondsSince(miAppStartTime, mfEventsSendStartTime)) ||
                     (mfEventsSendInterval != -1.0 && miLastEventsSentTime &&
                      secondsSince(*miLastEventsSentTime, mfEventsSendInterval));
    if (!due)
        return;
    const EngineHooks& hooks = mEngine.hooks();
    if (hooks.storePendingTelemetry)
        hooks.storePendingTelemetry();
    const bool forced = mbForcePostEventsData;
    if (!forced)
        miEventsToPost = (mConnectionType == "W" || mConnectionType == "G") ? 200 : 100;
    mbForcePostEventsData = false;
    mfEventsSendStartTime = -1.0;
    // Noted even when nothing is stored, so the next try waits a full interval instead of
    // repeating every tick.
    miLastEventsSentTime = mEngine.runLoop().nowNanoseconds();
    const int stored = hooks.storedTelemetryCount ? hooks.storedTelemetryCount() : 0;
    if (stored > 0 && miFreeSpace != 0)
        addState(K_STATE_LOG_EVENT, forced ? miForcedPostRequestId : 0);
    miForcedPostRequestId = 0;
}

void CoreController::addState(int state, int requestId)
{
    miCurrState = state;
    if (CarriesNoRequest(state))
        return;
    const EngineHooks& hooks = mEngine.hooks();
    if (!hooks.buildRequest)
        return;
    const int hwid = mEngine.identity().hwid;
    // Each request is written into one of the queue's kept records.
    const auto queueBuilt = [this, &hooks, requestId] {
        RequestRecord& record = mRequests.acquire();
        if (hooks.buildRequest(miCurrState, requestId, miReturnState, record))
            mRequests.pushBack(record);
        else
            mRequests.release(record);
    };
    // With hwid 0 and no such request waiting, addState(K_STATE_REQUIRE_UID, 7) queues a
    // K_STATE_GET_DIRECTION_BY_BUNDLE request and then its own. The extra request is blocking and
    // stands first, so the other is held until it has been answered.
    if (state != K_STATE_GET_DIRECTION_BY_BUNDLE && !isHWIDReqInQ() &&
        (hwid < 1 || hwid == K_UNASSIGNED_HWID)) {
        const int saved = miCurrState;
        miCurrState = K_STATE_GET_DIRECTION_BY_BUNDLE;
        queueBuilt();
        miCurrState = saved;
    }
    queueBuilt();
}

// Ids run from 0 to K_MAX_REQUEST_ID, and each stays taken until erased from mNetworkRequests. The
// size check gives -1 when all are in use; without it the search would never end. If the maximum
// and the last id were both 3, the next try is 0, then 1 if 0 is taken.
int CoreController::getNextRequestId()
{
    if (mNetworkRequests.size() > size_t(K_MAX_REQUEST_ID))
        return -1;
    do {
        ++miNextRequestId;
        if (miNextRequestId > K_MAX_REQUEST_ID)
            miNextRequestId = 0;
    } while (mNetworkRequests.count(miNextRequestId) != 0);
    mNetworkRequests.insert(miNextRequestId);
    return miNextRequestId;
}

void CoreController::removeRequestFromController(int requestId)
{
    if (mNetworkRequests.erase(requestId) == 0)
        mEngine.debugLog().print("Attempt to remove non-existent requestId " + std::to_string(requestId) +
                                 " from controller!");
}

// Reaches only requests still waiting: one already sent carries on, and the id stays taken in
// mNetworkRequests.
void CoreController::removeRequestFromQ(int requestId)
{
    mRequests.eraseIf([requestId](const RequestRecord& r) { return r.requestId == requestId; });
}

bool CoreController::isHWIDReqInQ() const
{
    for (const RequestRecord& r : mRequests)
        if (r.moduleId < 1 && r.currState == K_STATE_GET_DIRECTION_BY_BUNDLE)
            return true;
    return false;
}

bool CoreController::isUIDReqInQ() const
{
    for (const RequestRecord& r : mRequests)
        if (r.moduleId < 1 && r.currState == K_STATE_REQUIRE_UID)
            return true;
    return false;
}

void CoreController::removeHWIDReqInQ()
{
    mRequests.eraseIf([](const RequestRecord& r) {
        return r.moduleId < 1 && r.currState == K_STATE_GET_DIRECTION_BY_BUNDLE;
    });
}

// The marker narrows the change to one kind of URL, since several roles may have the same old
// address but different new ones.
void CoreController::replaceServerURLInPendingRequests(const std::string& oldAddress,
                                                       const std::string& newAddress,
                                                       const std::string& marker)
{
    if (oldAddress == newAddress)
        return;
    for (RequestRecord& r : mRequests)
        if (r.url.find(marker) != std::string::npos)
            replaceAll(r.url, oldAddress, newAddress);
}

void CoreController::updateServerURLsInPendingRequests()
{
    static const std::pair<const char*, const char*> kRoles[] = {
        {"m2u", "/m2u/"},   {"user", "/user/"},         {"product", "/product/"},
        {"drm", "/drm/"},   {"tracking", "/tracking/"}, {"director", "/director/"},
        {"brisel", "/br/"}, {"cipgl", "/cipgl/"}};
    const ServerAddresses& servers = mEngine.servers();
    for (const auto& [role, marker] : kRoles) {
        const auto from = servers.defaults.find(role);
        const auto to = servers.current.find(role);
        if (from != servers.defaults.end() && to != servers.current.end())
            replaceServerURLInPendingRequests(from->second, to->second, marker);
    }
}

void CoreController::replaceAppSellIdInPendingRequests()
{
    const std::string sellId = "sellId=" + std::to_string(mEngine.identity().appSellId);
    for (RequestRecord& r : mRequests)
        replaceAll(r.url, "sellId=0", sellId);
}

// Without a uid the text written is uid=(null), itself a placeholder, so a later call can still
// fill it in: uid=0 becomes uid=(null), and then uid=123 once the uid is 123.
void CoreController::replaceVYUIdInPendingRequests()
{
    const std::optional<std::string>& uid = mEngine.identity().uid;
    const std::string replacement = "uid=" + (uid ? *uid : std::string("(null)"));
    for (RequestRecord& r : mRequests) {
        if (r.url.find("uid=(null)") != std::string::npos)
            replaceAll(r.url, "uid=(null)", replacement);
        else
            replaceAll(r.url, "uid=0", replacement);
    }
}

void CoreController::replaceHWIdInPendingRequests()
{
    const std::string replacement = "hwId=" + std::to_string(mEngine.identity().hwid);
    for (RequestRecord& r : mRequests) {
        for (const char* placeholder : {"hwId=-1", "hwId=9879", "hwId=0"}) {
            if (r.url.find(placeholder) != std::string::npos) {
                replaceAll(r.url, placeholder, replacement);
                // Only the first placeholder found is replaced, as the new text may contain a
                // later one. With hwid 98791, hwId=-1 becomes hwId=98791; going on, hwId=9879
                // would match inside it and give hwId=987911.
                break;
            }
        }
    }
}

bool CoreController::sendQueuedRequest(const RequestRecord& request)
{
    miCurrState = request.currState;
    miReturnState = request.returnState;
    const int requestId = request.requestId;
    if (request.currState == K_STATE_LOCAL_SELL_ID) {
        mResponses.push_back(ResponseRecord{K_STATE_LOCAL_SELL_ID, requestId, 0, 0, "", false});
        return true;
    }
    // Held until a record with a blocking state is delivered, whether reply or error, so a
    // transfer that fails at once also lets the queue move again.
    if (IsBlockingState(request.currState))
        mbRequestInPending = true;
    mEngine.debugLog().printJoined({"sendRequest::Request Id: ", DecimalText(requestId).view()});
    // In the table before it starts: a connection that cannot be made queues its error record at
    // once.
    CoreNetwork& network =
        mNetworkObjs.add(requestId, request.currState, request.moduleId, request.moduleState);
    if (request.requestType == "POST")
        network.networkingURLPostRequest(request.url, request.postData, request.requestHeaders);
    else if (request.requestType == "PUT" || request.requestType == "DELETE")
        network.networkingURLRequest(request.url, request.requestHeaders, request.requestType);
    else
        network.networkingURLRequest(request.url, request.requestHeaders, "GET");
    miCurrState = K_STATE_WAITING;
    // True also when no connection could be made: the error record already stands in mResponses,
    // and putting the request back would send it a second time.
    return true;
}

bool CoreController::sendQueuedResponse(const ResponseRecord& response)
{
    mbResponseInPending = true;
    const DebugLog& log = mEngine.debugLog();
    log.print("*************************Processing Response: Begin********************");
    log.printJoined({"REQUEST ID: ", DecimalText(response.requestId).view()});
    if (response.error) {
        mEngine.networkErrorCallback(response.state, response.requestId, response.moduleId,
                                     response.moduleState);
    } else if (mEngine.hooks().handleReply) {
        mEngine.hooks().handleReply(response);
    }
    // A state-60 reply holds the response queue until the social id service has read it.
    if (response.error || response.state != K_STATE_BR_FRIENDS_USERLIST_IDS)
        mbResponseInPending = false;
    if (IsBlockingState(response.state))
        mbRequestInPending = false;
    // Released after the callbacks, so that an id asked for while they run cannot be the one still
    // being handled.
    mNetworkRequests.erase(response.requestId);
    mNetworkObjs.erase(response.requestId);
    log.print("*************************Processing Response: End********************");
    return true;
}

} // namespace zelk
