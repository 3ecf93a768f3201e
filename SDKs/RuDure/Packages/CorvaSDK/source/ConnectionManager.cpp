/*
 * Takes the client from no network to a server that has answered its first ping, and back down
 * again. connect starts the network and idle polls it; once it is up, the redirector gives an
 * address, and the connection made to it carries the pre-auth request and the first ping, whose
 * answer sets STATE_SERVER_CONNECTED. After that checkPing keeps a quiet connection alive. Most
 * failures reach doDisconnect, often through a queued job so that teardown does not run inside the
 * callback that found them. Jobs and requests carry this object as their associated object, which
 * lets teardown drop them together.
 */
#include "CorvaSDK/ConnectionManager.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/RpcJob.h"
#include "CorvaSDK/UserSessionsComponent.h"
#include "CorvaSDK/gen/UtilComponent.h"
#include "CorvaStrings.h"
#include "GreltSDK/NetConn.h"
#include "GreltSDK/Socket.h"
#include "GreltSDK/SocketAddr.h"
#include "ServiceResolver.h"
#include "TdfCopier.h"

namespace Corva {
namespace ConnectionManager {

namespace {

using Util::UtilComponent;

constexpr uint16_t K_CMD_RESUME_SESSION = 35;
constexpr int32_t K_ERR_NOT_SUPPORTED = 0x137802;
constexpr int32_t K_SDK_ERR_NETWORK_CONN_FAILED = static_cast<int32_t>(0x801C0000);
constexpr int32_t K_SDK_ERR_NETWORK_DISCONNECTED = static_cast<int32_t>(0x801D0000);
constexpr int32_t K_STATUS_ONLINE = GRELT_CODE('+', 'o', 'n', 'l');
constexpr int32_t K_STATUS_DUPLICATE = GRELT_CODE('-', 'd', 'u', 'p');
// Indexed by the Environment parameter; fillPreAuthRequest checks against 4, so the bound there
// has to change with this table.
constexpr const char* K_ENVIRONMENTS[] = {"sdev", "stest", "scert", "prod"};
constexpr const char* K_BUILD_DATE = "Nov 14 2011";
constexpr const char* K_BUILD_TIME = "14:36:16";

// Calls a member function with the two codes of a teardown.
class DisconnectJob final : public Job {
public:
    DisconnectJob(ConnectionManager* manager, int32_t generic, int32_t specific)
        : mpManager(manager), miGeneric(generic), miSpecific(specific)
    {
    }
    void execute() override { mpManager->doDisconnect(miGeneric, miSpecific); }

private:
    ConnectionManager* mpManager;
    int32_t miGeneric;
    int32_t miSpecific;
};

// Reads one version number, skipping what cannot start one; false when none is left or it
// does not fit.
bool readVersionNumber(const char*& text, int32_t* value)
{
    while (*text != '\0') {
        // An unmoved pointer means no number starts here, so one character is skipped. From
        // "v8.14" the first call skips the v, reads 8 and leaves ".14"; the next skips the dot and
        // reads 14.
        const char* next = corva_str2int(text, value);
        if (next != text)
            return (text = next, true);
        ++text;
    }
    return false;
}

void copyCut(char* target, uint32_t size, const TdfString& text)
{
    // Cuts text that is too long and still ends it with a zero: size 4 turns "prod" into "pro".
    std::snprintf(target, size, "%s", text.c_str());
}

} // namespace

// True when b is the older of the two. Up to four parts are compared as numbers, so with a "3.15"
// and b "3.9" the second pair, 15 and 9, decides and the result is true. A missing part counts as
// 0, which makes "3" and "3.0" equal; equal versions and null give false.
bool isOlderCorvaServerVersion(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    for (int i = 0; i < 4; ++i) {
        int32_t first = 0;
        int32_t second = 0;
        const bool haveFirst = readVersionNumber(a, &first);
        const bool haveSecond = readVersionNumber(b, &second);
        if (!haveFirst)
            first = 0;
        if (!haveSecond)
            second = 0;
        if (first != second)
            return second < first;
    }
    return false;
}

// Turns "$0017ab8f23c1" into "00:17:ab:8f:23:c1". Anything but a dollar sign and twelve hex
// digits, or a buffer under 18 bytes, gives an empty string, so callers can use the result without
// a check.
void formatMacForPreAuth(const char* mac, char* out, uint32_t size)
{
    if (size == 0)
        return;
    out[0] = '\0';
    if (mac == nullptr || mac[0] != '$' || std::strlen(mac) != 13 || size < 18)
        return;
    for (int i = 1; i < 13; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(mac[i])))
            return;
    }
    std::snprintf(out, size, "%.2s:%.2s:%.2s:%.2s:%.2s:%.2s", mac + 1, mac + 3, mac + 5, mac + 7, mac + 9,
                  mac + 11);
}

ConnectionManager::ConnectionManager(CorvaHub& hub, FireTransport* transport)
    : mHub(hub),
      mConnection(hub, hub.getInitParameters().IncomingBufferSize,
                  hub.getInitParameters().MaxIncomingBufferSize, hub.getInitParameters().OutgoingBufferSize,
                  hub.getInitParameters().OverflowOutgoingBufferSize, transport, hub.getComponentManager(0)),
      mServerConfig(MEM_GROUP_FRAMEWORK), mQos(hub)
{
    // Each user has a component manager of its own, so the two components are created once for
    // each of them.
    for (uint32_t user = 0; user < hub.getUserCount(); ++user) {
        if (ComponentManager* manager = mConnection.getComponentManager(user)) {
            manager->createComponent(UtilComponent::COMPONENT_ID, &UtilComponent::createInstance);
            manager->createComponent(UserSessions::COMPONENT_ID, &UserSessions::createInstance);
        }
    }
    // The hub's user states follow the connection's.
    addStateEventHandler(&hub);
    // Comes after the hub is added as a handler, so that what this announces can reach it.
    changeState(STATE_DISCONNECTED, 0, 0);
    // Left until last because idle relies on the state set above.
    hub.getIdlers().addDispatchee(this);
}

ConnectionManager::~ConnectionManager()
{
    removeStateEventHandler(&mHub);
    // Queued jobs and the idler list hold bare pointers to this object and must let go of them
    // before its members are destroyed.
    mHub.getScheduler().removeByAssociatedObject(this);
    mHub.getIdlers().removeDispatchee(this);
}

// Takes the specific code before the generic one, the reverse of doDisconnect and
// scheduleDisconnect. Both are plain integers, so the compiler does not notice a swap.
void ConnectionManager::changeState(int32_t state, int32_t specific, int32_t generic)
{
    // Tests the state being left, so it must run before setState. Going from
    // STATE_SERVER_CONNECTING to STATE_SERVER_CONNECTED leaves the permission alone; leaving
    // STATE_SERVER_CONNECTED withdraws it, so a connection being given up does not reconnect by
    // itself.
    if (getState() > STATE_SERVER_CONNECTING)
        mConnection.setReconnectionAllowed(false);
    const int32_t error = mHub.getInitParameters().DetailedErrors ? specific : generic;
    for (uint32_t user = 0; user < mHub.getUserCount(); ++user)
        setState(state, user, error);
}

void ConnectionManager::noteFailure(int32_t error, int32_t sslCode, int32_t socketError)
{
    // A zero error says nothing new and must not wipe out the cause noted earlier. A later real
    // error does replace it, and connect clears it.
    if (error != 0)
        mLastFailure = Failure{error, sslCode, socketError};
}

void ConnectionManager::connect(const RedirectorMessageCallback& callback, bool silent)
{
    if (getState() >= STATE_SERVER_CONNECTED)
        return;
    // An attempt under way answers this connect too: starting over would ask the redirector a
    // second time while its first answer (or time-out) is still to come, and that answer would
    // end the new attempt, leaving its request queued with nothing to answer it.
    if (getState() >= STATE_NETWORK_CONNECTING)
        return;
    // Reached only when a new attempt really starts, so a connect that is ignored keeps the last
    // failure and the callback already set.
    mLastFailure = Failure{};
    mConnection.setReconnectionAllowed(false);
    mbSilent = silent;
    mRedirectorCallback = callback;
    changeState(STATE_NETWORK_CONNECTING, 0, 0);
    // When the network is already up there is nothing to start: the next idle sees the same status
    // in the state just set and goes on to the redirector.
    if (NetConnStatus(GRELT_CODE('c', 'o', 'n', 'n'), 0, nullptr, 0) == K_STATUS_ONLINE)
        return;
    // A network connect issued earlier from here is undone before another is started.
    if (mbNetworkConnectIssued)
        NetConnDisconnect();
    mbNetworkConnectIssued = true;
    const CorvaHub::InitParameters& p = mHub.getInitParameters();
    const bool development = p.Environment == 0;
    char parameters[256];
    std::snprintf(parameters, sizeof(parameters), "%s %s peerport=%d %s %s",
                  development ? "0x56790000" : "0x56790004", silent ? "silent=true" : "silent=false",
                  CorvaHub::InitParameters::GamePort, p.AdditionalConnectParams,
                  development ? "-xlspsitename=zarvo-dev" : "");
    NetConnConnect(nullptr, parameters, 0);
}

void ConnectionManager::idle(uint32_t, uint32_t elapsed)
{
    // Gives the network library its time slice before the status is read, so the tests below see a
    // fresh value.
    NetConnIdle();
    const int32_t status = NetConnStatus(GRELT_CODE('c', 'o', 'n', 'n'), 0, nullptr, 0);
    if (getState() == STATE_NETWORK_CONNECTING) {
        if (status == K_STATUS_ONLINE) {
            changeState(STATE_NETWORK_CONNECTED, 0, 0);
            // The wait is reset on success as on time-out, so the next attempt starts counting
            // from zero.
            miNetworkWait = 0;
            doRedirectorConnect();
        } else if (mbSilent) {
            // Only a silent connect has a time limit here. The wait is the sum of the elapsed
            // times passed to idle, and it must exceed the limit, not just reach it.
            miNetworkWait += elapsed;
            if (miNetworkWait > K_NETWORK_WAIT_MS) {
                noteFailure(SDK_ERR_NETWORK_CONN_TIMEOUT, 0, 0);
                changeState(STATE_DISCONNECTED, SDK_ERR_NETWORK_CONN_TIMEOUT, SDK_ERR_CONN_FAILED);
                miNetworkWait = 0;
            }
        }
    }
    // The first character of the four-character status sits in the top byte, and a minus marks a
    // failure: '-dup' goes on, '+onl' returns here.
    if ((static_cast<uint32_t>(status) >> 24) != '-')
        return;
    // Read again, because the block above may have changed the state in this very call.
    const int32_t state = getState();
    if (state < STATE_NETWORK_CONNECTED) {
        // No server connection exists yet in this state, so changing the state is enough. The
        // later cases have to close something and queue a teardown for it.
        if (state != STATE_DISCONNECTED)
            changeState(STATE_DISCONNECTED, K_SDK_ERR_NETWORK_CONN_FAILED, SDK_ERR_CONN_FAILED);
    } else if (status == K_STATUS_DUPLICATE) {
        // Checked before the connected cases because it has its own code: the account signed in
        // elsewhere, whatever stage this client had reached.
        scheduleDisconnect(ERR_DUPLICATE_LOGIN, ERR_DUPLICATE_LOGIN);
    } else if (state < STATE_SERVER_CONNECTED) {
        scheduleDisconnect(SDK_ERR_CONN_FAILED, K_SDK_ERR_NETWORK_CONN_FAILED);
    } else {
        scheduleDisconnect(ERR_DISCONNECTED, K_SDK_ERR_NETWORK_DISCONNECTED);
    }
}

void ConnectionManager::doRedirectorConnect()
{
    if (getState() >= STATE_SERVER_CONNECTING)
        return;
    // Set before the resolver is asked, since onCorvaConnect at the far end of this chain ignores
    // an answer in any other state.
    changeState(STATE_SERVER_CONNECTING, 0, 0);
    ServiceResolver* resolver = mHub.getServiceResolver();
    if (resolver == nullptr)
        return;
    resolver->resolveService(
        mHub.getInitParameters().ServiceName,
        ServiceResolver::Callback::bind<ConnectionManager, &ConnectionManager::onRedirectorResponse>(this));
}

void ConnectionManager::onRedirectorResponse(int32_t error, const char*,
                                             const Redirector::ServerInstanceInfo* info,
                                             const Redirector::ServerInstanceError* instanceError,
                                             int32_t sslError, int32_t socketError)
{
    // Success and failure carry their messages in different records, and either record may be
    // null.
    const Redirector::StringVector* messages = error == 0
                                                   ? (info ? &info->mMessages : nullptr)
                                                   : (instanceError ? &instanceError->mMessages : nullptr);
    // Messages are passed on before the outcome is acted upon, so the caller gets them even when
    // the attempt then fails. With no messages the callback is not called at all.
    if (messages != nullptr && messages->vectorSize() != 0)
        mRedirectorCallback(error, messages);
    const Redirector::IpAddress* address = info ? info->mAddress.getIpAddress() : nullptr;
    if (error != 0 || info == nullptr || address == nullptr) {
        // An answer without the address form this client reads cannot be connected to.
        noteFailure(error != 0 ? error : SDK_ERR_CONN_FAILED, sslError, socketError);
        doDisconnect(error, error);
        return;
    }
    char host[256];
    // A host name is preferred; the numeric address is written out as text only when the name is
    // empty.
    if (address->mHostname.c_str()[0] != '\0')
        std::snprintf(host, sizeof(host), "%s", address->mHostname.c_str());
    else
        SocketInAddrGetText(address->mIp, host, sizeof(host));
    makeCorvaConnection(host, address->mPort, info->mSecure != 0);
}

void ConnectionManager::makeCorvaConnection(const char* host, uint16_t port, bool secure)
{
    const uint32_t timeout = mHub.getInitParameters().ConnectionTimeout;
    // Zero means no limit. The timer is started before the connect call so that onCorvaConnect has
    // a job to cancel however early the answer comes.
    if (timeout != 0)
        mConnectTimeoutJob = mHub.getScheduler().scheduleJob(
            newJob<MethodCallJob1<ConnectionManager, int32_t>>(
                MEM_GROUP_FRAMEWORK, this, &ConnectionManager::onCorvaConnectionTimeout, SDK_ERR_CONN_FAILED),
            this, timeout);
    mConnection.connect(
        host, port, secure ? 1 : 0,
        CorvaConnection::ConnectCallback::bind<ConnectionManager, &ConnectionManager::onCorvaConnect>(this),
        CorvaConnection::ConnectCallback::bind<ConnectionManager, &ConnectionManager::onCorvaDisconnect>(
            this),
        CorvaConnection::ReconnectionCallback::bind<ConnectionManager,
                                                    &ConnectionManager::onCorvaReconnectStart>(this),
        CorvaConnection::ReconnectionCallback::bind<ConnectionManager,
                                                    &ConnectionManager::onCorvaReconnectEnd>(this));
}

void ConnectionManager::onCorvaConnectionTimeout(int32_t error)
{
    // The job that holds this id is the one now running, so the id is forgotten.
    mConnectTimeoutJob = JobId();
    const int32_t code = error == SDK_ERR_CORVA_CONN_TIMEOUT ? SDK_ERR_CONN_FAILED : error;
    // The last failure records the time-out itself, while the state change below carries the
    // general connection code.
    noteFailure(SDK_ERR_CORVA_CONN_TIMEOUT, 0, 0);
    doDisconnect(code, code);
}

void ConnectionManager::onCorvaConnect(int32_t error, int32_t sslError, int32_t socketError)
{
    // Any answer, good or bad, stops the timer; left running it would tear down a connection that
    // had succeeded.
    if (mConnectTimeoutJob.isValid()) {
        mHub.getScheduler().removeJob(mConnectTimeoutJob);
        mConnectTimeoutJob = JobId();
    }
    // An answer to an attempt that has already ended must not start pre-auth or change the state
    // again.
    if (getState() != STATE_SERVER_CONNECTING)
        return;
    if (error == 0) {
        // An open connection does not count as connected yet: the state stays
        // STATE_SERVER_CONNECTING until the first ping is answered.
        sendPreAuth();
        return;
    }
    noteFailure(error, sslError, socketError);
    // Users see the general code in place of SDK_ERR_CORVA_CONN_FAILED unless DetailedErrors is
    // set; other errors are the same in both forms.
    changeState(STATE_DISCONNECTED, error, error == SDK_ERR_CORVA_CONN_FAILED ? SDK_ERR_CONN_FAILED : error);
}

void ConnectionManager::onCorvaDisconnect(int32_t error, int32_t sslError, int32_t socketError)
{
    // The connection reports its own end here, so it is not asked to disconnect; only the failure
    // and the state are brought up to date.
    noteFailure(error, sslError, socketError);
    changeState(STATE_DISCONNECTED, error, error == SDK_ERR_CORVA_CONN_FAILED ? SDK_ERR_CONN_FAILED : error);
}

void ConnectionManager::onCorvaReconnectStart(bool)
{
    mListeners.dispatch(&ConnectionManagerListener::onReconnectStart);
}

void ConnectionManager::onCorvaReconnectEnd(bool ok)
{
    const LoginManager::LoginManager* login = mHub.getLoginManager(0);
    ComponentManager* manager = mConnection.getComponentManager(0);
    // A restored connection is of use only if the login session can be resumed on it, which needs
    // a session key. In that case listeners wait for the server's answer in onResumeSession;
    // otherwise they are told at once that the reconnect failed.
    if (ok && login != nullptr && login->getSessionKey()[0] != '\0' && manager != nullptr) {
        ResumeSessionRequest request(MEM_GROUP_FRAMEWORK_TEMP);
        request.mSessionKey.set(login->getSessionKey());
        auto* job = newJob<RpcJob<void>>(
            MEM_GROUP_FRAMEWORK_TEMP, UserSessions::COMPONENT_ID, K_CMD_RESUME_SESSION, nullptr, manager,
            RpcJob<void>::Callback::bind<ConnectionManager, &ConnectionManager::onResumeSession>(this));
        if (job != nullptr) {
            manager->sendRequest(UserSessions::COMPONENT_ID, K_CMD_RESUME_SESSION, &request, job, JobId(),
                                 K_TIMEOUT_MS, this);
            return;
        }
    }
    mListeners.dispatch(&ConnectionManagerListener::onReconnectEnd, false);
}

void ConnectionManager::onResumeSession(int32_t error, JobId)
{
    // Listeners hear the result before the teardown, so onReconnectEnd comes ahead of the change
    // to STATE_DISCONNECTED.
    mListeners.dispatch(&ConnectionManagerListener::onReconnectEnd, error == 0);
    if (error == 0)
        return;
    // These two codes mean the server cannot carry out the resume command at all, so they are
    // reported as a failed connection and not as a session error.
    const int32_t specific =
        error == ERR_COMMAND_NOT_FOUND || error == K_ERR_NOT_SUPPORTED ? SDK_ERR_CORVA_CONN_FAILED : error;
    doDisconnect(SDK_ERR_CONN_FAILED, specific);
}

void ConnectionManager::fillPreAuthRequest(Util::PreAuthRequest& request) const
{
    const CorvaHub::InitParameters& p = mHub.getInitParameters();
    Util::ClientData& data = request.mClientData;
    data.mLocale = mHub.getLocale();
    data.mClientType = static_cast<int32_t>(p.ClientType);
    data.mIitoFlag = p.ClientDataIitoFlag;
    data.mServiceName.set(p.ServiceName);
    ClientInfo& info = request.mClientInfo;
    // Environment 3 gives "prod"; a value of 4 or more gives an empty name and never reads past
    // the table.
    info.mEnvironment.set(p.Environment < 4 ? K_ENVIRONMENTS[p.Environment] : "");
    info.mPlatform.set("iPhone");
    info.mClientName.set(p.ClientName);
    info.mClientVersion.set(p.ClientVersion);
    info.mClientSkuId.set(p.ClientSkuId);
    info.mClientLocale = p.Locale;
    info.mCorvaSDKVersion.set(getCorvaSdkVersionString());
    char text[64];
    std::snprintf(text, sizeof(text), "%s %s", K_BUILD_DATE, K_BUILD_TIME);
    info.mCorvaSDKBuildTime.set(text);
    std::snprintf(text, sizeof(text), "%d.%d.%d.%d", 8, 14, 5, 0);
    info.mNetworkSDKVersion.set(text);
    // Seventeen characters, as in "00:17:ab:8f:23:c1", and the closing zero; formatMacForPreAuth
    // returns an empty string for a smaller buffer.
    char mac[18];
    formatMacForPreAuth(NetConnMAC(), mac, sizeof(mac));
    info.mMacAddress.set(mac);
    request.mFetchClientConfig.mConfigId.set("CorvaSDK");
}

void ConnectionManager::sendPreAuth()
{
    ComponentManager* manager = mConnection.getComponentManager(0);
    if (manager == nullptr)
        return;
    Util::PreAuthRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    fillPreAuthRequest(request);
    auto* job = newJob<RpcJob<Util::PreAuthResponse>>(
        MEM_GROUP_FRAMEWORK_TEMP, UtilComponent::COMPONENT_ID, UtilComponent::CMD_PRE_AUTH, nullptr, manager,
        RpcJob<Util::PreAuthResponse>::Callback::bind<ConnectionManager, &ConnectionManager::onPreAuth>(
            this));
    if (job != nullptr)
        manager->sendRequest(UtilComponent::COMPONENT_ID, UtilComponent::CMD_PRE_AUTH, &request, job, JobId(),
                             K_TIMEOUT_MS, this);
}

void ConnectionManager::onPreAuth(const Util::PreAuthResponse* response, int32_t error, JobId)
{
    if (error != 0 || response == nullptr) {
        // A reply with neither error nor record is treated as one that could not be decoded.
        const int32_t code = error != 0 ? error : SDK_ERR_DECODE_FAILED;
        scheduleDisconnect(code, code);
        return;
    }
    TdfCopier copier;
    // Copied because the configuration is read long after the reply is gone. It has to be in place
    // before the ping period is looked up below.
    copier.visit(static_cast<Tdf&>(mServerConfig), static_cast<const Tdf&>(response->mConfig));
    copyCut(maServerVersion, sizeof(maServerVersion), response->mServerVersion);
    copyCut(maPlatform, sizeof(maPlatform), response->mPlatform);
    copyCut(maInstanceName, sizeof(maInstanceName), response->mInstanceName);
    copyCut(maRegistrationSource, sizeof(maRegistrationSource), response->mRegistrationSource);
    copyCut(maAuthenticationSource, sizeof(maAuthenticationSource), response->mAuthenticationSource);
    copyCut(maLegalDocGameIdentifier, sizeof(maLegalDocGameIdentifier), response->mLegalDocGameIdentifier);
    copyCut(maParentalConsentTag, sizeof(maParentalConsentTag), response->mParentalConsentEntitlementTag);
    copyCut(maParentalConsentGroupName, sizeof(maParentalConsentGroupName),
            response->mParentalConsentEntitlementGroupName);
    copyCut(maPersonaNamespace, sizeof(maPersonaNamespace), response->mPersonaNamespace);
    mbUnderageSupported = response->mUnderageSupported;
    mbAnonymousChildAccounts = response->mAnonymousChildAccountsEnabled;
    TimeValue period;
    // The default is set first and stands when the server gives no period, one that cannot be
    // parsed, or one under a second. 15 s is 15000000 microseconds and becomes 15000 ms; 500000
    // microseconds is ignored.
    miPingPeriod = K_DEFAULT_PING_PERIOD_MS;
    if (getServerConfigTimeValue("pingPeriod", period) && period.mMicroseconds >= 1000000)
        miPingPeriod = static_cast<uint32_t>(period.mMicroseconds / 1000);
    // The ping goes out before the latency measurement starts, and its answer alone completes the
    // connect; the measurement reports separately through onQosFinished.
    sendPing(true);
    mQos.initialize(
        response->mQosSettings,
        QosManager::FinishedCallback::bind<ConnectionManager, &ConnectionManager::onQosFinished>(this));
}

void ConnectionManager::onQosFinished()
{
    mListeners.dispatch(&ConnectionManagerListener::onQosPingSiteLatencyRetrieved);
}

void ConnectionManager::sendPing(bool first)
{
    ComponentManager* manager = mConnection.getComponentManager(0);
    if (manager == nullptr)
        return;
    using PingJob = RpcJob<Util::PingResponse>;
    // The two handlers differ in effect: the first answer completes the connect and starts the
    // periodic check, later ones just refresh the clock.
    const PingJob::Callback callback =
        first ? PingJob::Callback::bind<ConnectionManager, &ConnectionManager::onFirstPingResponse>(this)
              : PingJob::Callback::bind<ConnectionManager, &ConnectionManager::onPingResponse>(this);
    auto* job = newJob<PingJob>(MEM_GROUP_FRAMEWORK_TEMP, UtilComponent::COMPONENT_ID,
                                UtilComponent::CMD_PING, nullptr, manager, callback);
    if (job != nullptr)
        manager->sendRequest(UtilComponent::COMPONENT_ID, UtilComponent::CMD_PING, nullptr, job, JobId(),
                             K_TIMEOUT_MS, this);
}

void ConnectionManager::keepPing(const Util::PingResponse* response)
{
    if (response != nullptr)
        miServerTime = response->mServerTime;
    // Pairs the server's time with the local clock at the moment of the reply; getServerTimeUtc
    // counts on from this pair.
    miLocalTime = mHub.getCurrentTime();
}

void ConnectionManager::onFirstPingResponse(const Util::PingResponse* response, int32_t error, JobId)
{
    // No reconnect is tried at this stage, not even after a time-out: the attempt as a whole has
    // failed.
    if (error != 0) {
        notePingTimeout(error);
        scheduleDisconnect(SDK_ERR_SERVER_DISCONNECT, error);
        return;
    }
    // The clock and the next check are set up before the state changes, so a handler that reacts
    // to STATE_SERVER_CONNECTED can already read the server time.
    keepPing(response);
    scheduleCheckPing(miPingPeriod);
    changeState(STATE_SERVER_CONNECTED, 0, 0);
}

void ConnectionManager::onPingResponse(const Util::PingResponse* response, int32_t error, JobId)
{
    if (error == 0) {
        keepPing(response);
        return;
    }
    // A ping that timed out may just mean a broken link, so where reconnecting is allowed it is
    // tried before the session is given up. Other errors end the connection.
    if (error == ERR_TIMEOUT && mConnection.isReconnectionAllowed()) {
        mConnection.reconnect(error);
        return;
    }
    notePingTimeout(error);
    scheduleDisconnect(SDK_ERR_SERVER_DISCONNECT, error);
}

void ConnectionManager::notePingTimeout(int32_t error)
{
    // The connection is dropped as if the server had closed it, but what failed is the ping's
    // wait for its answer; a connection the server did close has noted that already.
    if (error == SDK_ERR_RPC_TIMEOUT || error == ERR_TIMEOUT)
        noteFailure(error, 0, 0);
}

void ConnectionManager::scheduleCheckPing(uint32_t delayMs)
{
    mHub.getScheduler().scheduleJob(
        newJob<MethodCallJob<ConnectionManager>>(MEM_GROUP_FRAMEWORK, this, &ConnectionManager::checkPing),
        this, delayMs);
}

void ConnectionManager::checkPing()
{
    // Returning without a new job ends the chain of checks; the first ping of the next connection
    // starts another.
    if (getState() <= STATE_NETWORK_CONNECTED)
        return;
    // Unsigned subtraction read as signed stays right when the tick counter wraps: now 0x10 and
    // last send 0xFFFFFFF0 give 32.
    const int32_t idleMs = static_cast<int32_t>(mHub.getScheduler().now() - mConnection.getLastSendTick());
    if (idleMs > static_cast<int32_t>(miPingPeriod)) {
        // A request still waiting for its answer will show a dead link through its own time-out,
        // so no ping is added to it.
        if (mConnection.getOutstandingRequestCount() == 0) {
            if (!mbUpnpReported)
                retrieveUpnpStatus();
            sendPing(false);
        }
        scheduleCheckPing(miPingPeriod);
        return;
    }
    // Waits just for the rest of the period: with 15000 ms and a send 4000 ms ago, the next look
    // is in 11000 ms. A negative idle time counts as zero, so the delay never exceeds the period.
    scheduleCheckPing(miPingPeriod - static_cast<uint32_t>(idleMs < 0 ? 0 : idleMs));
}

void ConnectionManager::retrieveUpnpStatus()
{
    // The report needs a signed-in user and the connection layer's UPnP module; with UPnP off
    // (the default here) the module answers no status and the next ping tries again.
    const UserStateProvider* user = mHub.getUserStateProvider(0);
    if (mHub.getLoginManager(0) == nullptr || user == nullptr || user->getState() < STATE_AUTHENTICATED)
        return;
    const int32_t status = NetConnStatus(GRELT_CODE('u', 'p', 'n', 'p'), 0, nullptr, 0);
    // An error, no status or empty low 16 bits leaves mbUpnpReported unset, so a later check asks
    // again.
    if (status <= 0 || (status & 0xFFFF) == 0)
        return;
    ClientMetrics metrics(MEM_GROUP_FRAMEWORK_TEMP);
    metrics.mUpnpFlags = static_cast<uint16_t>(status & 0xFFFF);
    // The flag with value 8 decides: low bits 0x000A report UPNP_ENABLED, 0x0003 report
    // UPNP_FOUND.
    metrics.mStatus = (status & 8) != 0 ? UPNP_ENABLED : UPNP_FOUND;
    metrics.mNatType = static_cast<uint16_t>(mQos.getNetworkQosData().mNatType);
    if (ComponentManager* manager = mConnection.getComponentManager(0))
        manager->sendRequestNoReply(UtilComponent::COMPONENT_ID, UtilComponent::CMD_SET_CLIENT_METRICS,
                                    &metrics, K_TIMEOUT_MS, this);
    // From now on checkPing sends its pings without asking for the status again.
    mbUpnpReported = true;
}

void ConnectionManager::disconnect(int32_t error)
{
    if (getState() <= STATE_SERVER_CONNECTING)
        return;
    // Stepping back first makes a second disconnect return at the test above, and changeState
    // withdraws the permission to reconnect. The real teardown follows in the queued job.
    changeState(STATE_SERVER_CONNECTING, 0, 0);
    scheduleDisconnect(error, error);
}

void ConnectionManager::greltDisconnect()
{
    // Only the framing is reset; the state, the jobs and the last failure are left alone.
    mConnection.getFraming().reset();
}

void ConnectionManager::scheduleDisconnect(int32_t generic, int32_t specific)
{
    // Zero delay still means a later run by the scheduler, so callers may go on using the
    // connection until they return.
    mHub.getScheduler().scheduleJob(newJob<DisconnectJob>(MEM_GROUP_FRAMEWORK, this, generic, specific), this,
                                    0);
}

void ConnectionManager::doDisconnect(int32_t generic, int32_t specific)
{
    mConnection.disconnect();
    // Several teardowns may be queued, since idle can add one on each pass while the status stays
    // bad; the first to run removes the rest, along with the ping check and the connect timer.
    mHub.getScheduler().removeByAssociatedObject(this);
    mConnectTimeoutJob = JobId();
    // Comes last because handlers may react by starting anew; anything they queued for this object
    // would be swept away if the jobs were removed after this call.
    changeState(STATE_DISCONNECTED, specific, generic);
}

uint32_t ConnectionManager::getServerTimeUtc() const
{
    // Signed for the same reason as in checkPing, so a wrapped clock does no harm. A server time
    // of 1000 and 2500 ms since then give 1002, as part seconds are dropped.
    const auto elapsed = static_cast<int32_t>(mHub.getCurrentTime() - miLocalTime);
    return miServerTime + static_cast<uint32_t>(elapsed / 1000);
}

bool ConnectionManager::getServerConfigString(const char* key, const char** value) const
{
    const char* found = Util::findConfigValue(mServerConfig, key);
    // The caller's pointer is left as it was when the key is missing, so a default set beforehand
    // survives.
    if (found == nullptr)
        return false;
    *value = found;
    return true;
}

bool ConnectionManager::getServerConfigInt(const char* key, int32_t* value) const
{
    const char* text = nullptr;
    if (!getServerConfigString(key, &text))
        return false;
    while (*text == ' ' || *text == '\t')
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    int64_t number = 0;
    // Stops at the first character that is not a digit, so " -12ms" gives -12 and text without
    // digits gives 0, still with true. The bound ends the loop once the number reaches 2^32, which
    // keeps the 64-bit sum from overflowing; the cast then keeps the low 32 bits, so 4294967295
    // becomes -1.
    for (; *text >= '0' && *text <= '9' && number < 0x100000000LL; ++text)
        number = number * 10 + (*text - '0');
    *value = static_cast<int32_t>(negative ? -number : number);
    return true;
}

bool ConnectionManager::getServerConfigTimeValue(const char* key, TimeValue& value) const
{
    const char* text = nullptr;
    // False covers both a missing key and text that is no time interval; onPreAuth keeps its
    // default in either case.
    return getServerConfigString(key, &text) && value.parseTimeInterval(text);
}

bool ConnectionManager::initialQosPingSiteLatencyRetrieved() const
{
    // With QoS switched off no run will ever finish, so it counts as done and a caller waiting on
    // this is not held up.
    return mQos.isFirstRunFinished() || !mHub.getInitParameters().EnableQos;
}

void ConnectionManager::triggerLatencyServerUpdate()
{
    // The wish is recorded before the update is asked for, so the call below already finds it set.
    mQos.setUpdateWanted();
    mQos.updateServerPingSiteLatency();
}

} // namespace ConnectionManager
} // namespace Corva
