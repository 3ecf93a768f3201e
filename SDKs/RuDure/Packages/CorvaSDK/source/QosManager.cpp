/*
 * Measures the latency to the configured ping sites, then the bandwidth to one site, and reports
 * the results to the server with the client's addresses. initialize() starts a latency request per
 * site and lists it in mpPending; status callbacks remove entries, and the last one leads to the
 * bandwidth request. That request is not listed, which is how its callback is told apart.
 * finishQosProcess() ends a run: it queues the module's destruction, updates the server and calls
 * the finished callback. mNetworkInfo gathers the results throughout and is also sent on
 * authentication.
 */
#include "CorvaSDK/QosManager.h"

#include <netinet/in.h>

#include <cstdio>
#include <cstring>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/UserSessionsComponent.h"
#include "GreltSDK/NetConn.h"
#include "GreltSDK/QosApi.h"
#include "GreltSDK/Socket.h"
#include "TdfCopier.h"

namespace Corva {
namespace ConnectionManager {

namespace {

constexpr uint16_t K_CMD_UPDATE_NETWORK_INFO = 20;
constexpr uint32_t K_TIMEOUT_MS = 10000;
constexpr uint32_t K_TYPE_BANDWIDTH = 0;
constexpr uint32_t K_TYPE_LATENCY = 1;
// Above every measurement, so an unmeasured site can still be chosen.
constexpr int64_t K_LATENCY_BOUND = 0xfff1000;

// Makes the IP pair the active address form before returning it, so callers can write through the
// result. The const getExternalAddress() cannot switch and handles a missing pair itself.
IpPairAddress* ipPair(NetworkInfo& info)
{
    if (info.mAddress.getActiveMemberIndex() != NetworkAddress::MEMBER_IPPAIRADDRESS)
        info.mAddress.switchActiveMember(NetworkAddress::MEMBER_IPPAIRADDRESS);
    return info.mAddress.getIpPairAddress();
}

} // namespace

QosManager::QosManager(CorvaHub& hub)
    : mHub(hub), mNetworkInfo(MEM_GROUP_FRAMEWORK), mConfig(MEM_GROUP_FRAMEWORK)
{
    mNetworkInfo.mQosData.mNatType = Util::NAT_TYPE_UNKNOWN;
    ipPair(mNetworkInfo);
    registerWithUserManager();
}

QosManager::~QosManager()
{
    // The listener is removed only if the hub still has the manager it was added to; the stored
    // pointer is not followed otherwise.
    if (mpUserManager != nullptr && mHub.getUserManager() == mpUserManager)
        mpUserManager->removeListener(this);
    mHub.removeUserStateFrameworkEventHandler(this, 0);
    destroyQosApi();
    // Drops a queued destroyQosApi() job, which would otherwise run on a destroyed object.
    mHub.getScheduler().removeByAssociatedObject(this);
    if (mpPending != nullptr)
        Allocator::free(MEM_GROUP_FRAMEWORK, mpPending);
}

// Registers at most once. The user manager may not exist yet at construction, so the end of a run
// and server updates try again.
void QosManager::registerWithUserManager()
{
    if (mpUserManager != nullptr || mHub.getUserManager() == nullptr)
        return;
    mpUserManager = mHub.getUserManager();
    mpUserManager->addListener(this);
}

// Keeps an existing module, so the call may be repeated; initialize() and
// refreshQosPingSiteLatency() both make it.
bool QosManager::createQosApi()
{
    if (mpQosApi != nullptr)
        return true;
    mpQosApi = QosApiCreate(&QosManager::qosApiCb, this, mConfig.mBandwidthPingSiteInfo.mPort);
    if (mpQosApi == nullptr)
        return false;
    QosApiControl(mpQosApi, GRELT_CODE('l', 'p', 'r', 't'), ipPair(mNetworkInfo)->mInternalAddress.mPort,
                  nullptr);
    return true;
}

// Clearing the pointer makes a second call do nothing and lets createQosApi() build a new module.
void QosManager::destroyQosApi()
{
    if (mpQosApi == nullptr)
        return;
    QosApiDestroy(mpQosApi);
    mpQosApi = nullptr;
}

// Returns false when QoS is disabled; the finished callback is then neither stored nor called.
// Otherwise it returns true, and the callback may already have run if no request could start.
bool QosManager::initialize(const QosConfigInfo& config, const FinishedCallback& finished)
{
    TdfCopier copier;
    copier.visit(static_cast<Tdf&>(mConfig), static_cast<const Tdf&>(config));
    mbFirstRunFinished = false;
    IpPairAddress* pair = ipPair(mNetworkInfo);
    pair->mInternalAddress.mIp =
        static_cast<uint32_t>(NetConnStatus(GRELT_CODE('a', 'd', 'd', 'r'), 0, nullptr, 0));
    pair->mInternalAddress.mPort = miPortOverride != 0 ? miPortOverride : CorvaHub::InitParameters::GamePort;
    // Added even when QoS is disabled, so the addresses are still sent on authentication.
    mHub.addUserStateFrameworkEventHandler(this, 0);
    if (!mHub.getInitParameters().EnableQos)
        return false;
    const size_t sites = mConfig.mPingSiteInfoByAliasMap.size();
    // The room only grows: with space for 3, a configuration of 5 sites allocates anew, and a
    // later one of 4 reuses it. Old entries need no copying because the count restarts at 0.
    if (sites > miPendingCapacity) {
        auto* room = static_cast<Pending*>(Allocator::alloc(MEM_GROUP_FRAMEWORK, sites * sizeof(Pending)));
        if (room != nullptr) {
            if (mpPending != nullptr)
                Allocator::free(MEM_GROUP_FRAMEWORK, mpPending);
            mpPending = room;
            miPendingCapacity = static_cast<uint32_t>(sites);
        }
    }
    miPendingCount = 0;
    PingSiteLatencyByAliasMap& latencies = mNetworkInfo.mPingSiteLatencyByAliasMap;
    latencies.clearMap();
    // Gives each site an entry up front, so one that is not measured still appears in what is
    // sent.
    for (size_t i = 0; i < sites; ++i)
        latencies[mConfig.mPingSiteInfoByAliasMap.keyAt(i).c_str()] = K_NO_LATENCY;
    miPortOverride = 0;
    createQosApi();
    // Stored first: a run that starts nothing still ends with this callback.
    mFinished = finished;
    mbInitialised = true;
    if (!refreshQosPingSiteLatency())
        finishQosProcess();
    return true;
}

// Returns whether at least one request started. If none did, no callback will end the run, so
// initialize() finishes it itself.
bool QosManager::refreshQosPingSiteLatency()
{
    const PingSiteInfoByAliasMap& sites = mConfig.mPingSiteInfoByAliasMap;
    if (sites.size() == 0)
        return false;
    createQosApi();
    bool started = false;
    // The call stands left of the || so that it runs for every site; the other way round, the
    // first success would skip the rest.
    for (size_t i = 0; i < sites.size(); ++i)
        started = startQosProcess(sites.keyAt(i).c_str(), sites.valueAt(i), K_TYPE_LATENCY) || started;
    mbRunFinished = false;
    return started;
}

void QosManager::setLatency(const char* site, int32_t latency)
{
    mNetworkInfo.mPingSiteLatencyByAliasMap[site] = latency;
}

// A latency request needs a site name to file its result under; a bandwidth request passes an
// empty one. Returns false if nothing started.
bool QosManager::startQosProcess(const char* name, const QosPingSiteInfo* site, uint32_t type)
{
    if (site == nullptr || (type == K_TYPE_LATENCY && (name == nullptr || name[0] == '\0')))
        return false;
    Util::NetworkQosData& qos = mNetworkInfo.mQosData;
    uint32_t id = 0;
    if (mpQosApi != nullptr && site->mAddress.c_str()[0] != '\0') {
        // The module is told the site's port before the request that is to use it.
        QosApiControl(mpQosApi, GRELT_CODE('s', 'p', 'r', 't'), site->mPort, nullptr);
        id = QosApiServiceRequest(mpQosApi, site->mAddress.c_str(), CorvaHub::InitParameters::GamePort, 0,
                                  mConfig.mNumLatencyProbes, 0, type);
        const int32_t localPort = QosApiStatus(mpQosApi, GRELT_CODE('c', 'l', 'p', 't'), 0, nullptr, 0);
        if (localPort > 0)
            ipPair(mNetworkInfo)->mInternalAddress.mPort = static_cast<uint16_t>(localPort);
    }
    // An id of 0 means no request was made, so the figures of that type go back to unknown.
    if (id == 0) {
        if (type == K_TYPE_LATENCY) {
            setLatency(name, K_NO_LATENCY);
        } else {
            qos.mNatType = Util::NAT_TYPE_UNKNOWN;
            qos.mUpstreamBitsPerSecond = 0;
            qos.mDownstreamBitsPerSecond = 0;
        }
        return false;
    }
    // Only latency requests are listed; qosApiStatusCb() takes an unlisted id for the bandwidth
    // request.
    if (type == K_TYPE_LATENCY && miPendingCount < miPendingCapacity) {
        Pending& pending = mpPending[miPendingCount++];
        pending.miRequestId = id;
        std::snprintf(pending.maSite, sizeof(pending.maSite), "%s", name);
    }
    return true;
}

QosManager::Pending* QosManager::findPending(uint32_t requestId)
{
    for (uint32_t i = 0; i < miPendingCount; ++i) {
        if (mpPending[i].miRequestId == requestId)
            return &mpPending[i];
    }
    return nullptr;
}

// Closes the gap by moving later entries down: erasing index 1 of 4 moves 2 to 1 and 3 to 2.
// Pointers from findPending() then refer to other entries.
void QosManager::erasePending(Pending* pending)
{
    const auto index = static_cast<uint32_t>(pending - mpPending);
    for (uint32_t i = index + 1; i < miPendingCount; ++i)
        mpPending[i - 1] = mpPending[i];
    --miPendingCount;
}

void QosManager::qosApiCb(QosApiRefT*, QosApiCBInfoT* info, QosApiCBTypeE type, void* user)
{
    auto* self = static_cast<QosManager*>(user);
    if (type == QOSAPI_CBTYPE_NATTYPE) {
        const uint32_t code = info->uFirewallType;
        // Codes 1 to 4 map to 0 to 3; others, such as 0 or 5, count as unknown.
        self->mNetworkInfo.mQosData.mNatType =
            code >= 1 && code <= 4 ? static_cast<int32_t>(code - 1) : Util::NAT_TYPE_UNKNOWN;
        return;
    }
    self->qosApiStatusCb(*info);
}

void QosManager::qosApiStatusCb(const QosApiCBInfoT& info)
{
    const QosApiRequestInfoT& request = *info.pRequestInfo;
    Pending* pending = findPending(request.uRequestId);
    Util::NetworkQosData& qos = mNetworkInfo.mQosData;
    IpPairAddress* pair = ipPair(mNetworkInfo);
    // A bandwidth status of any kind refreshes the external address, before success or failure is
    // looked at.
    if (pending == nullptr && mpQosApi != nullptr) {
        sockaddr external{};
        QosApiStatus(mpQosApi, GRELT_CODE('e', 'x', 't', 'n'), request.uRequestId, &external,
                     sizeof(external));
        const auto& in = reinterpret_cast<const sockaddr_in&>(external);
        // The socket address is in network byte order and is stored in host order. If the query
        // fills nothing in, the zeroed structure gives address 0.
        pair->mExternalAddress.mIp = ntohl(in.sin_addr.s_addr);
        pair->mExternalAddress.mPort = miPortOverride != 0 ? miPortOverride : ntohs(in.sin_port);
    }
    if ((info.uNewStatus & (QOSAPI_STATFL_TIMEDOUT | QOSAPI_STATFL_FAILED)) != 0) {
        if (pending == nullptr) {
            qos.mNatType = Util::NAT_TYPE_UNKNOWN;
            qos.mUpstreamBitsPerSecond = 0;
            qos.mDownstreamBitsPerSecond = 0;
            finishQosProcess();
            return;
        }
        // The name is read before erasePending(), which may overwrite the entry.
        setLatency(pending->maSite, K_NO_LATENCY);
        erasePending(pending);
        // The last outstanding request failed, so ties between sites now go to the later one.
        if (miPendingCount == 0)
            chooseBandwidthSite(true);
        return;
    }
    // Statuses that are neither failed nor complete need no action here.
    if ((info.uNewStatus & QOSAPI_STATFL_COMPLETE) == 0)
        return;
    if (pending != nullptr) {
        // A median of 0 is not taken as a measurement; the entry keeps its earlier value.
        if (request.uMedianLatency != 0)
            setLatency(pending->maSite, static_cast<int32_t>(request.uMedianLatency));
        erasePending(pending);
    } else {
        // The module measures the upstream only; the downstream figure stays as it was.
        qos.mUpstreamBitsPerSecond = request.uUpBitsPerSec;
        finishQosProcess();
        return;
    }
    if (miPendingCount != 0 || mbRunFinished)
        return;
    chooseBandwidthSite(false);
}

// Uses the configured bandwidth site unless its address and port match a latency site; then the
// site with the lowest latency is taken. With latencies 40, 25 and 25, the second site wins, or
// the third when lastOnTies is set.
void QosManager::chooseBandwidthSite(bool lastOnTies)
{
    const PingSiteInfoByAliasMap& sites = mConfig.mPingSiteInfoByAliasMap;
    const QosPingSiteInfo& bandwidth = mConfig.mBandwidthPingSiteInfo;
    const QosPingSiteInfo* best = nullptr;
    int64_t bound = K_LATENCY_BOUND;
    bool configuredIsLatencySite = false;
    for (size_t i = 0; i < sites.size(); ++i) {
        const QosPingSiteInfo* site = sites.valueAt(i);
        if (site == nullptr)
            continue;
        const int32_t* latency = mNetworkInfo.mPingSiteLatencyByAliasMap.find(sites.keyAt(i).c_str());
        const int64_t value = latency != nullptr ? *latency : K_NO_LATENCY;
        if (value < bound || (lastOnTies && value == bound)) {
            bound = value;
            best = site;
        }
        if (site->mPort == bandwidth.mPort &&
            std::strcmp(site->mAddress.c_str(), bandwidth.mAddress.c_str()) == 0)
            configuredIsLatencySite = true;
    }
    const QosPingSiteInfo* target = configuredIsLatencySite ? best : &bandwidth;
    // A null target, when no site qualified, also fails here, so the run still ends.
    if (!startQosProcess("", target, K_TYPE_BANDWIDTH))
        finishQosProcess();
}

// Ends a run whether it succeeded, failed or started nothing. A later refresh that completes calls
// the same stored callback again.
void QosManager::finishQosProcess()
{
    registerWithUserManager();
    // Destruction is queued because this can run inside the module's own status callback.
    mHub.getScheduler().scheduleJob(
        newJob<MethodCallJob<QosManager>>(MEM_GROUP_FRAMEWORK, this, &QosManager::destroyQosApi), this, 0);
    // Set before the server update, which sends nothing for configured sites until the run is
    // finished.
    mbRunFinished = true;
    mbFirstRunFinished = true;
    updateServerPingSiteLatency();
    mFinished();
}

// Does nothing when there is no component manager or no UserSessions component. Results of a run
// made before login still reach the server through onCorvaStateChange().
void QosManager::sendNetworkInfo()
{
    ComponentManager* manager = mHub.getComponentManager(0);
    if (manager == nullptr || manager->getComponentById(UserSessions::COMPONENT_ID) == nullptr)
        return;
    manager->sendRequestNoReply(UserSessions::COMPONENT_ID, K_CMD_UPDATE_NETWORK_INFO, &mNetworkInfo,
                                K_TIMEOUT_MS, this);
}

void QosManager::updateServerPingSiteLatency()
{
    registerWithUserManager();
    if (mConfig.mPingSiteInfoByAliasMap.size() == 0) {
        // Only a console client's address form would be sent; this client's is the IP pair.
        if (mNetworkInfo.mAddress.getActiveMemberIndex() == NetworkAddress::MEMBER_XBOXCLIENTADDRESS)
            sendNetworkInfo();
        return;
    }
    if (mbUpdateWanted && mbRunFinished)
        sendNetworkInfo();
}

// Either pointer may be null. Without an IP pair the values are 0.
void QosManager::getExternalAddress(uint32_t* ip, uint16_t* port) const
{
    const IpPairAddress* pair = mNetworkInfo.mAddress.getIpPairAddress();
    if (ip != nullptr)
        *ip = pair ? pair->mExternalAddress.mIp : 0;
    if (port != nullptr)
        *port = pair ? pair->mExternalAddress.mPort : 0;
}

void QosManager::setQosPingSiteLatencyDebug(const PingSiteLatencyByAliasMap& latencies)
{
    // Given the manager's own map, clearing it would empty the source as well, so the copy is
    // skipped and the map is just sent.
    if (&latencies != &mNetworkInfo.mPingSiteLatencyByAliasMap) {
        PingSiteLatencyByAliasMap& own = mNetworkInfo.mPingSiteLatencyByAliasMap;
        own.clearMap();
        for (size_t i = 0; i < latencies.size(); ++i)
            own[latencies.at(i).first.c_str()] = latencies.at(i).second;
    }
    sendNetworkInfo();
}

// Replaces the measured figures and sends at once, without the checks in
// updateServerPingSiteLatency().
void QosManager::setNetworkQosDataDebug(const Util::NetworkQosData& data)
{
    TdfCopier copier;
    copier.visit(static_cast<Tdf&>(mNetworkInfo.mQosData), static_cast<const Tdf&>(data));
    sendNetworkInfo();
}

void QosManager::onCorvaStateChange(CorvaStateProvider*, uint32_t, int32_t, int32_t newState, int32_t)
{
    if (newState == CorvaStateProvider::STATE_AUTHENTICATED)
        sendNetworkInfo();
}

// Fills in the external address from the server's data about local user 0 when no run has found
// one. An address already known is kept, and nothing is sent from here.
void QosManager::onExtendedUserDataInfoChanged(int64_t corvaId)
{
    if (mpUserManager == nullptr)
        return;
    const UserManager::LocalUser* local = mpUserManager->getLocalUser(0);
    if (local == nullptr || local->mpUser == nullptr || local->mpUser->getId() != corvaId)
        return;
    const UserManager::User* user = mpUserManager->getUser(corvaId);
    const UserSessionExtendedData* data = user ? user->getExtendedData() : nullptr;
    const IpPairAddress* theirs = data ? data->mAddress.getIpPairAddress() : nullptr;
    IpPairAddress* own = ipPair(mNetworkInfo);
    if (theirs == nullptr || theirs->mExternalAddress.mIp == 0 || own->mExternalAddress.mIp != 0)
        return;
    // Address and port are taken together, so they describe the same endpoint.
    own->mExternalAddress.mIp = theirs->mExternalAddress.mIp;
    own->mExternalAddress.mPort = theirs->mExternalAddress.mPort;
}

} // namespace ConnectionManager
} // namespace Corva
