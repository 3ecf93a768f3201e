#pragma once
// Takes the online client from no network to a server instance that answers its pings: network
// bring-up, the redirector step, the Fire connection, the pre-authentication (whose answer it
// keeps for the login manager and the game), the first ping; then keeps the connection alive,
// resumes the session after an automatic reconnection, reports the router's UPnP state once per
// login and tears the connection down with a classified error. It owns the QoS manager. Every
// call, callback and job runs inside the hub's idle.

#include <cstdint>

#include "CorvaSDK/CorvaConnection.h"
#include "CorvaSDK/Dispatcher.h"
#include "CorvaSDK/Functor.h"
#include "CorvaSDK/Idler.h"
#include "CorvaSDK/QosManager.h"
#include "CorvaSDK/StateProvider.h"
#include "CorvaSDK/TdfPrimitiveVector.h"
#include "CorvaSDK/gen/RedirectorRecords.h"
#include "CorvaSDK/gen/UtilRecords.h"

namespace Corva {

class CorvaHub;

namespace ConnectionManager {

class ConnectionManagerListener {
public:
    virtual ~ConnectionManagerListener() = default;
    virtual void onQosPingSiteLatencyRetrieved() { }
    virtual void onReconnectStart() { }
    virtual void onReconnectEnd(bool resumed) { (void)resumed; }
};

// Reads four numbers from each version text; true when, at the first position where they
// differ, b's number is the smaller.
bool isOlderCorvaServerVersion(const char* a, const char* b);
// The MAC text "$" and twelve hexadecimal digits as six pairs joined by ':' ("" for an empty or
// malformed text, so no address is made up).
void formatMacForPreAuth(const char* mac, char* out, uint32_t size);

class ConnectionManager final : public CorvaStateProvider, public Idler {
public:
    using RedirectorMessageCallback = Functor2<int32_t, const Redirector::StringVector*>;
    static constexpr uint32_t K_DEFAULT_PING_PERIOD_MS = 15000;
    static constexpr uint32_t K_TIMEOUT_MS = 10000;
    static constexpr uint32_t K_NETWORK_WAIT_MS = 4999;

    // Sends for the hub's component managers (one set for the whole client): the hub makes the
    // one connection manager it holds.
    explicit ConnectionManager(CorvaHub& hub, FireTransport* transport = nullptr);
    ~ConnectionManager() override;
    ConnectionManager(const ConnectionManager&) = delete;
    ConnectionManager& operator=(const ConnectionManager&) = delete;

    void connect(const RedirectorMessageCallback& callback, bool silent);
    void disconnect(int32_t error);
    void greltDisconnect();
    ComponentManager* getComponentManager(uint32_t userIndex) const
    {
        return mConnection.getComponentManager(userIndex);
    }
    const char* getServerAddress() const { return mConnection.getHost(); }
    uint32_t getServerTimeUtc() const;
    bool getServerConfigString(const char* key, const char** value) const;
    bool getServerConfigInt(const char* key, int32_t* value) const;
    bool getServerConfigTimeValue(const char* key, TimeValue& value) const;
    void idle(uint32_t currentTime, uint32_t elapsedTime) override;

    QosManager& getQosManager() { return mQos; }
    bool initialQosPingSiteLatencyRetrieved() const;
    void triggerLatencyServerUpdate();
    void setReconnectionEnabled(bool enabled) { mConnection.setReconnectionAllowed(enabled); }
    void resetRetriveUpnpFlag() { mbUpnpReported = false; }
    bool isUpnpReported() const { return mbUpnpReported; }

    const char* getServerVersion() const { return maServerVersion; }
    const char* getPlatform() const { return maPlatform; }
    const char* getInstanceName() const { return maInstanceName; }
    const char* getPersonaNamespace() const { return maPersonaNamespace; }
    const char* getRegistrationSource() const { return maRegistrationSource; }
    const char* getAuthenticationSource() const { return maAuthenticationSource; }
    const char* getLegalDocGameIdentifier() const { return maLegalDocGameIdentifier; }
    const char* getParentalConsentEntitlementTag() const { return maParentalConsentTag; }
    const char* getParentalConsentEntitlementGroupName() const { return maParentalConsentGroupName; }
    bool getUnderageSupported() const { return mbUnderageSupported; }
    bool getAnonymousChildAccountsEnabled() const { return mbAnonymousChildAccounts; }
    uint32_t getPingPeriod() const { return miPingPeriod; }

    // What ended the last connection attempt, or the last connection: the client's error and,
    // from the stream below it, the SSL layer's failure state and the socket's error (0 when the
    // stream had none). All 0 while no attempt has failed since the last connect.
    struct Failure {
        int32_t miError = 0;
        int32_t miSslCode = 0;
        int32_t miSocketError = 0;
    };
    const Failure& getLastFailure() const { return mLastFailure; }

    void addListener(ConnectionManagerListener* listener) { mListeners.addDispatchee(listener); }
    void removeListener(ConnectionManagerListener* listener) { mListeners.removeDispatchee(listener); }

    // The pre-authentication request as the connection manager sends it.
    void fillPreAuthRequest(Util::PreAuthRequest& request) const;
    // The pre-authentication answer (also the reply callback).
    void onPreAuth(const Util::PreAuthResponse* response, int32_t error, JobId id);
    // The keep-alive check (a scheduled job).
    void checkPing();
    // Sets the state for every user index (automatic reconnection off when leaving state 9+).
    void changeState(int32_t state, int32_t specific, int32_t generic);

private:
    void doRedirectorConnect();
    void onRedirectorResponse(int32_t error, const char* serviceName,
                              const Redirector::ServerInstanceInfo* info,
                              const Redirector::ServerInstanceError* instanceError, int32_t sslError,
                              int32_t socketError);
    void makeCorvaConnection(const char* host, uint16_t port, bool secure);
    void onCorvaConnectionTimeout(int32_t error);
    void onCorvaConnect(int32_t error, int32_t sslError, int32_t socketError);
    void onCorvaDisconnect(int32_t error, int32_t sslError, int32_t socketError);
    void onCorvaReconnectStart(bool started);
    void onCorvaReconnectEnd(bool ok);
    void sendPreAuth();
    void sendPing(bool first);
    void onFirstPingResponse(const Util::PingResponse* response, int32_t error, JobId id);
    void onPingResponse(const Util::PingResponse* response, int32_t error, JobId id);
    void onResumeSession(int32_t error, JobId id);
    void onQosFinished();
    void retrieveUpnpStatus();
    void scheduleDisconnect(int32_t generic, int32_t specific);

public:
    // Closes the connection, drops the manager's jobs, then state 3 with the codes.
    void doDisconnect(int32_t generic, int32_t specific);

private:
    void scheduleCheckPing(uint32_t delayMs);
    void keepPing(const Util::PingResponse* response);

    void noteFailure(int32_t error, int32_t sslCode, int32_t socketError);
    // Notes a ping's failure when it is a time-out (its own or the server's).
    void notePingTimeout(int32_t error);

    CorvaHub& mHub;
    CorvaConnection mConnection;
    Failure mLastFailure;
    bool mbSilent = false;
    RedirectorMessageCallback mRedirectorCallback;
    uint32_t miNetworkWait = 0;
    bool mbNetworkConnectIssued = false;
    uint32_t miPingPeriod = K_DEFAULT_PING_PERIOD_MS;
    uint32_t miServerTime = 0;
    uint32_t miLocalTime = 0;
    bool mbUpnpReported = false;
    Util::FetchConfigResponse mServerConfig;
    char maServerVersion[512] = "";
    char maPlatform[512] = "";
    char maInstanceName[512] = "";
    char maPersonaNamespace[32] = "";
    char maRegistrationSource[64] = "";
    char maAuthenticationSource[64] = "";
    char maLegalDocGameIdentifier[64] = "";
    char maParentalConsentTag[64] = "";
    char maParentalConsentGroupName[64] = "";
    bool mbUnderageSupported = false;
    bool mbAnonymousChildAccounts = false;
    Dispatcher<ConnectionManagerListener, 8> mListeners;
    QosManager mQos;
    JobId mConnectTimeoutJob;
};

} // namespace ConnectionManager
} // namespace Corva
