#pragma once
// The mobile SDK's request engine as one object: the controller with its two queues and its
// tick, the switchboard, the chained-request manager, the transport's cancellation and failure
// dispatch, and the identity and server addresses that requests are built from. The SDK holds
// one per process; tests make their own on a run loop with a virtual clock and a fake or
// loopback HTTP client. What the engine does not build itself (the request of each core state,
// the reading of replies, the telemetry store) it asks of the hooks that the SDK's other parts
// set. Main thread only; nothing here is called from another thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fnd/Device.h"
#include "fnd/HttpClient.h"
#include "fnd/RunLoop.h"
#include "zelkengine/DebugLog.h"
#include "zelkengine/ErrorMessageLog.h"
#include "zelkengine/Events.h"
#include "zelkengine/ModuleRequest.h"
#include "zelkengine/Records.h"
#include "zelkengine/Switchboard.h"

namespace zelk {

class ChainedRequestManager;
class CoreController;

// Core states the engine itself treats apart (the full list belongs to the request builder).
enum CoreState : int {
    K_STATE_LOG_EVENT = 1,
    K_STATE_REQUIRE_UID = 3,
    K_STATE_GET_LATEST_UID = 5,
    K_STATE_GET_DIRECTION_BY_BUNDLE = 8,
    K_STATE_STORE_PUSH_TOKEN = 11,
    K_STATE_LOCAL_SELL_ID = 12,
    K_STATE_CLEAR_FEEDS = 17,
    K_STATE_GET_REGISTRATION_MESSAGES = 18,
    K_STATE_GET_OPTIONAL_REGISTRATION_FIELDS = 19,
    K_STATE_GET_BANNER = 22,
    K_STATE_GET_TICKERS = 23,
    K_STATE_GET_MESSAGE = 24,
    K_STATE_GET_PROFILE = 34,
    K_STATE_GET_BANNERS = 36,
    K_STATE_BR_FIRST = 54,
    K_STATE_BR_FRIENDS_USERLIST_IDS = 60,
    K_STATE_BR_LAST_WITH_OWN_EVENT = 68,
    K_STATE_BR_GENERIC = 69,
    K_STATE_BR_GET_IDS = 70,
    K_STATE_MODULE_REQUEST = 72,
    K_STATE_LAST = 78,
};

// Module ids are the module's index in the registry with this bit set, so they never meet the
// core's module id 0.
constexpr int K_MODULE_ID_BIT = 0x10000;

// A plug-in module whose requests travel as core state 72: the core asks it for the description
// of each request it queued and hands it the reply or the failure.
class Module {
public:
    virtual ~Module();
    // Writes the description of the module state's request into the reset one given; leaving it
    // undescribed refuses the request (it fails in transfer).
    virtual void prepareRequest(int moduleState, const fnd::Dictionary& params, ModuleRequest& request) = 0;
    // The reply of a finished transfer: the JSON dictionary, or {"data": the text, "dataSize"}
    // for a reply that is not one.
    virtual void networkDone(int requestId, int moduleState, const fnd::Dictionary& reply) = 0;
    // The module's request failed in transfer.
    virtual void networkError(int requestId, int moduleState) = 0;
    // 0 while the module is not registered.
    int moduleId() const { return miModuleId; }

private:
    friend class Engine;
    int miModuleId = 0;
};

// The identities that requests carry and the flags of the sign-in flows that the transport reads.
struct EngineIdentity {
    // Below 1, or 9879, while the director has assigned none.
    int hwid = 0;
    int appSellId = 0;
    // No value is written "(null)" in URLs.
    std::optional<std::string> uid;
    std::string appVersion;
    std::string langCode;
    // -1 when none runs.
    int autoLoginRequestId = -1;
    int fbLoginRequestId = -1;
    // A Facebook login waits for the director's reply.
    bool waitingForLogin = false;
    // The running telemetry post was forced by its owner.
    bool forcePosting = false;
};

// The server addresses by role ("m2u", "user", "product", "drm", "tracking", "director",
// "brisel", "cipgl"): the default each request is built with, and the current one.
struct ServerAddresses {
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> current;
    // The seven servers whose URLs carry the application's version and language, in the order
    // they are looked for: product, drm, m2u, tracking, user, brisel, director.
    std::vector<std::string> decoratedAddresses() const;
    // Whether the URL holds one of those seven addresses (a plain substring search, as
    // addAppVersionToURL makes over decoratedAddresses()); nothing is copied.
    bool decorates(std::string_view url) const;
};

// What the SDK's other parts answer for the engine.
struct EngineHooks {
    // Builds the request of a core state under the id into the record (one of the queue's, reset
    // to a new request's values) and answers whether the state has one; false queues nothing.
    std::function<bool(int state, int requestId, int returnState, RequestRecord& record)> buildRequest;
    // Reads a reply that is not an error record (the reply handling).
    std::function<void(const ResponseRecord& response)> handleReply;
    // The telemetry store: move the pending records into it; how many it holds.
    std::function<void()> storePendingTelemetry;
    std::function<int()> storedTelemetryCount;
};

class Engine {
public:
    Engine(fnd::RunLoop& loop, fnd::HttpClient& http);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    fnd::RunLoop& runLoop() { return mLoop; }
    fnd::HttpClient& http() { return mHttp; }
    Switchboard& switchboard() { return mSwitchboard; }
    ErrorMessageLog& messages() { return mMessages; }
    DebugLog& debugLog() { return mDebugLog; }
    CoreController& controller() { return *mpController; }
    EngineIdentity& identity() { return mIdentity; }
    ServerAddresses& servers() { return mServers; }
    EngineHooks& hooks() { return mHooks; }
    // How the device reaches the network: "N" none, "G" cellular, "W" Wi-Fi or wired.
    fnd::Reachability& reachability() { return mReachability; }
    std::string getNetworkConnectionType() const;
    // Stores the connection type in the controller (it sizes telemetry posts) and answers
    // whether there is a connection.
    bool isConnectedToNetwork();
    // The parameters of the next request, read and emptied by the request builder.
    fnd::Dictionary& requestParams() { return mRequestParams; }

    // The chained-request manager, made on first use; destroying it drops every held chained
    // request without a completion event. Safe from inside an event handler that one of the
    // manager's own ticks called: the old manager is shut down at once and freed on the next
    // turn of the run loop.
    ChainedRequestManager& chainedRequests();
    void destroyChainedRequests();
    bool hasChainedRequests() const { return mpChained != nullptr; }

    // Delivery. Send: to the request's owner. ByCRManager: to a chained request waiting for this
    // event of this request, else to the owner. Delayed: on the next completion tick of the
    // chained-request manager, so a result known before the call returned its id still arrives
    // after. GameEventWithDelay: the same, to the game only.
    void eventsSend(int event, int requestId, const fnd::Value& data);
    void eventsSendByCRManager(int event, int requestId, const fnd::Value& data);
    void eventsSendDelayed(int event, int requestId, const fnd::Value& data);
    void sendGameEventWithDelay(int event, int requestId, const fnd::Value& data);
    // A fresh request id whose event (a standard error dictionary with the code) comes delayed.
    int sendImmediateErrorEvent(int event, int errorCode);
    // Swallows one of the two events of the request.
    void ignoreResponse(int requestId, int successEvent, int errorEvent);
    // The same for a fire-and-forget request whose reply may also go straight to the owner of its
    // id: the id is handed to the background owner, so neither path reaches the game.
    void ignoreResponseInBackground(int requestId, int successEvent, int errorEvent);
    void cancelNetworkChainedRequests(int requestId);
    // The owner side of cancelling: cancels, then forgets the request's owner.
    void sbCancelNetworkRequest(int requestId);

    // Transport failures and cancellation. The error dispatch turns an error record into the
    // failure event of its state. Cancelling one request stops its transfer and tells its owner
    // by the state's cancellation event; a request still waiting in the queue is taken out of it
    // without an event; a chained request's id cancels the chained request. Cancelling all spares
    // the auto-login request, which keeps running and keeps its id.
    void networkErrorCallback(int state, int requestId, int moduleId, int moduleState);
    void cancelNetworkRequest(int requestId);
    void cancelAllRequests();

    // Plug-in modules.
    void addModule(Module* module);
    void removeModule(Module* module);
    // Queues state 72 for the module; a negative id takes a fresh one. Answers the id. The request
    // is built before this returns, its module reading the parameters where they are (so a module
    // may hand the same kept dictionary again and again).
    int addModuleState(int moduleId, int moduleState, const fnd::Dictionary& params, int requestId);
    // The parameters of the module request being built, or null outside addModuleState.
    const fnd::Dictionary* moduleParams() const { return mpModuleParams; }
    // The registered module of the id (bit 0x10000 set, index in the low 16 bits), or null.
    Module* moduleFor(int moduleId) const;

private:
    void userIdFailureRule(int state, int requestId);

    fnd::RunLoop& mLoop;
    fnd::HttpClient& mHttp;
    ErrorMessageLog mMessages;
    Switchboard mSwitchboard{mMessages};
    DebugLog mDebugLog;
    EngineIdentity mIdentity;
    ServerAddresses mServers;
    EngineHooks mHooks;
    fnd::Reachability mReachability;
    fnd::Dictionary mRequestParams;
    const fnd::Dictionary* mpModuleParams = nullptr;
    std::vector<Module*> mModules;
    std::unique_ptr<CoreController> mpController;
    std::unique_ptr<ChainedRequestManager> mpChained;
    std::vector<std::unique_ptr<ChainedRequestManager>> mRetiredChained;
    std::shared_ptr<int> mpAlive = std::make_shared<int>(0);
};

} // namespace zelk
