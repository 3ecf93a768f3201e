#pragma once
// Measures the client's network after the pre-authentication and tells the server: the latency
// to every latency ping site of the server's QoS configuration, then the bandwidth and NAT type
// against one site, through the network SDK's QoS module. The results form the network info the
// user-sessions service receives with updateNetworkInfo. Everything runs inside the hub's idle;
// the QoS module itself is driven by the connection layer's idle list.

#include <cstdint>

#include "CorvaSDK/Functor.h"
#include "CorvaSDK/StateProvider.h"
#include "CorvaSDK/UserManager.h"
#include "CorvaSDK/gen/FrameworkRecords.h"

struct QosApiRefT;
struct QosApiCBInfoT;
enum QosApiCBTypeE : int32_t;

namespace Corva {

class CorvaHub;

namespace ConnectionManager {

class QosManager final : public UserManager::UserEventListener, public CorvaStateEventHandler {
public:
    // A site without a measurement.
    static constexpr int32_t K_NO_LATENCY = 0xfff0fff;
    using FinishedCallback = Functor<>;

    explicit QosManager(CorvaHub& hub);
    ~QosManager() override;
    QosManager(const QosManager&) = delete;
    QosManager& operator=(const QosManager&) = delete;

    // Starts measuring with the configuration; false when QoS is switched off (EnableQos). Every
    // run ends with the finished callback, also one that could start nothing.
    bool initialize(const QosConfigInfo& config, const FinishedCallback& finished);
    // A new latency run over every latency site; true when a request started.
    bool refreshQosPingSiteLatency();
    // Sends the network info when an update is wanted and the run has finished.
    void updateServerPingSiteLatency();

    const Util::NetworkQosData& getNetworkQosData() const { return mNetworkInfo.mQosData; }
    Util::NetworkQosData& networkQosData() { return mNetworkInfo.mQosData; }
    const NetworkAddress& getNetworkAddress() const { return mNetworkInfo.mAddress; }
    const NetworkInfo& getNetworkInfo() const { return mNetworkInfo; }
    // The external address and port the QoS server saw (host order).
    void getExternalAddress(uint32_t* ip, uint16_t* port) const;
    const PingSiteLatencyByAliasMap& getQosPingSitesLatency() const
    {
        return mNetworkInfo.mPingSiteLatencyByAliasMap;
    }
    const PingSiteInfoByAliasMap& getQosPingSitesInfo() const { return mConfig.mPingSiteInfoByAliasMap; }
    void setQosPingSiteLatencyDebug(const PingSiteLatencyByAliasMap& latencies);
    void setNetworkQosDataDebug(const Util::NetworkQosData& data);

    void setPortOverride(uint16_t port) { miPortOverride = port; }
    void setUpdateWanted() { mbUpdateWanted = true; }
    bool isFirstRunFinished() const { return mbFirstRunFinished; }
    bool isRunFinished() const { return mbRunFinished; }
    QosApiRefT* getQosApi() const { return mpQosApi; }

    void onExtendedUserDataInfoChanged(int64_t corvaId) override;
    void onCorvaStateChange(CorvaStateProvider* provider, uint32_t userIndex, int32_t oldState,
                            int32_t newState, int32_t error) override;

private:
    struct Pending {
        uint32_t miRequestId;
        char maSite[65];
    };

    static void qosApiCb(QosApiRefT* ref, QosApiCBInfoT* info, QosApiCBTypeE type, void* user);
    void qosApiStatusCb(const QosApiCBInfoT& info);
    void registerWithUserManager();
    bool createQosApi();
    void destroyQosApi();
    bool startQosProcess(const char* name, const QosPingSiteInfo* site, uint32_t type);
    void chooseBandwidthSite(bool lastOnTies);
    void finishQosProcess();
    void sendNetworkInfo();
    Pending* findPending(uint32_t requestId);
    void erasePending(Pending* pending);
    void setLatency(const char* site, int32_t latency);

    CorvaHub& mHub;
    bool mbInitialised = false;
    QosApiRefT* mpQosApi = nullptr;
    NetworkInfo mNetworkInfo;
    uint16_t miPortOverride = 0;
    bool mbUpdateWanted = false;
    bool mbRunFinished = false;
    bool mbFirstRunFinished = false;
    QosConfigInfo mConfig;
    Pending* mpPending = nullptr;
    uint32_t miPendingCount = 0;
    uint32_t miPendingCapacity = 0;
    UserManager::UserManager* mpUserManager = nullptr;
    FinishedCallback mFinished;
};

} // namespace ConnectionManager
} // namespace Corva
