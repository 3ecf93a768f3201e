#pragma once
// The platform network layer's owner of everything that talks to the online services: the
// connection, login, util, stats and telemetry services, the core allocator the online client draws on
// (from the network heap) and the client's hub, made the first time the game posts a request one
// of the services serves. Before each game update's simulation it ticks the hub (every callback of
// the client runs there) and moves the services' answers into the frame's queues; after the
// simulation it routes the frame's requests and cancellations to the services and hands the
// owner's telemetry events of the update to the telemetry service. When the hub
// cannot be made, the services answer for themselves (a connect fails with 1) and the next routed
// request tries again. Prepare and Release are resumable: a failed step is tried again at the next
// call. Main thread only.

#include <cstdint>

#include "CSNetwork/CorvaAssociationListService.h"
#include "CSNetwork/CorvaStatsService.h"
#include "CSNetwork/CorvaUtilService.h"
#include "CSNetwork/DeviceAccountSignUp.h"
#include "CSNetwork/NetworkManager.h"
#include "HgxMemory/HeapMallocRefCoreAllocator.h"
#include "HgxNetwork/CorvaConnectionService.h"
#include "HgxNetwork/CorvaFriendNotifications.h"
#include "HgxNetwork/CorvaLoginService.h"
#include "HgxNetwork/CorvaTelemetryService.h"
#include "HgxNetwork/NetworkServiceCollection.h"

namespace Corva {
class CorvaHub;
}

namespace CSNetwork {

class CorvaServiceCollection : public IServiceCollection, public HgxNetwork::ICorvaDisconnectHandler {
public:
    static constexpr int32_t KI_SERVICE_COUNT = 6;
    // The redirector's name of the game's service, per environment.
    static constexpr const char* KAC_REDIRECTOR_SERVICE_NAMES[4] = {"torvane-zarvo-ios", "torvane-zarvo-ios",
                                                                    "torvane-zarvo-ios", "torvane-zarvo-ios"};
    // The online client's environment per game environment (DEV, TEST, CERT, PROD).
    static constexpr uint32_t KAE_CORVA_ENVIRONMENT[4] = {0, 1, 2, 3};
    static constexpr const char* KPC_CLIENT_NAME = "Torvane Zarvo";
    static constexpr const char* KPC_CLIENT_VERSION = "1.0";
    // The game's SKU number, the same in every environment.
    static constexpr const char* KPC_CLIENT_SKU = "30412";

    CorvaServiceCollection() = default;
    CorvaServiceCollection(const CorvaServiceCollection&) = delete;
    CorvaServiceCollection& operator=(const CorvaServiceCollection&) = delete;

    void Construct(NetworkManager* owner);
    // The network heap (the caller's; it must outlive Release) and the online environment.
    bool Prepare(HgxMemory::HeapMalloc* heap, ENetworkEnvironment environment);
    bool Release();
    void Destruct();

    // The device's language as a four-letter code ('enUS' unless set).
    void SetLocale(uint32_t locale);
    // Where the redirector is, replacing the environment's (empty host: the environment's). A
    // deployment and test setting.
    void SetRedirectorOverride(const char* host, uint16_t port);

    // Once prepared, every request of a type one of its services serves, hub or no hub: a service
    // answers a request it cannot send with its failure.
    bool TakesRequest(int32_t type) const override
    {
        return miPrepareStep >= 8 && mCollection.GetProvider(type) != nullptr;
    }
    void ProcessBeforeSimulation(HgxNetwork::ServerServiceUpdatesQueue* updates,
                                 HgxNetwork::ServerServiceResultsQueue* results) override;
    void ProcessAfterSimulation(const HgxNetwork::ServerServiceRequestQueue* requests,
                                const HgxNetwork::ServerOperationCancelQueue* cancels) override;
    // Makes the hub first when there is none, then routes the request to its service.
    void ProcessServiceRequest(const HgxNetwork::ServerServiceRequest* request);
    void OnDisconnectedFromCorva() override;

    // The online id of the hub's first local user; 0 without one.
    int64_t GetCorvaId() const;
    Corva::CorvaHub* GetHub() const { return mpHub; }
    const HgxNetwork::CorvaConnectionService& GetConnectionService() const { return mConnectionService; }
    HgxNetwork::CorvaConnectionService& GetConnectionService() { return mConnectionService; }
    const HgxNetwork::CorvaLoginService& GetLoginService() const { return mLoginService; }
    const CorvaUtilService& GetUtilService() const { return mUtilService; }
    const CorvaStatsService& GetStatsService() const { return mStatsService; }
    const CorvaAssociationListService& GetAssociationListService() const { return mAssociationListService; }
    CorvaAssociationListService& GetAssociationListService() { return mAssociationListService; }
    // Who hears of friends the server's list gained or lost (room for one).
    HgxNetwork::CorvaFriendNotifications& GetFriendNotifications() { return mFriendNotifications; }

private:
    void InitialiseCorva();
    void ShutdownCorva();
    HgxNetwork::CorvaServiceBase* Service(int32_t index);

    HgxNetwork::NetworkServiceCollection mCollection;
    NetworkManager* mpOwner = nullptr;
    HgxNetwork::CorvaConnectionService mConnectionService;
    HgxNetwork::CorvaLoginService mLoginService;
    // The login service's results of an update, on their way through the device's account road.
    HgxContainers::FixedMessageQueue<HgxNetwork::ServerServiceResult, NetworkManager::KI_ANSWER_MESSAGES,
                                     NetworkManager::KI_ANSWER_BYTES, false>
        mLoginResults;
    DeviceAccountSignUp mDeviceSignUp;
    CorvaUtilService mUtilService;
    CorvaStatsService mStatsService;
    HgxNetwork::CorvaFriendNotifications mFriendNotifications;
    CorvaAssociationListService mAssociationListService;
    HgxNetwork::CorvaTelemetryService mTelemetryService;
    HgxNetwork::NetworkServiceBase* mapServices[KI_SERVICE_COUNT] = {};
    HgxMemory::HeapMallocRefCoreAllocator mCoreAllocator;
    Corva::CorvaHub* mpHub = nullptr;
    Corva::CorvaNetworkAdapter::ConnApiAdapter* mpAdapter = nullptr;
    HgxMemory::HeapMalloc* mpHeap = nullptr;
    int32_t miPrepareStep = 0;
    int32_t miReleaseStep = 0;
    ENetworkEnvironment meEnvironment = E_NETWORK_ENVIRONMENT_NOT_SET;
    char macClientVersion[64] = {};
    uint32_t muLocale = 0x656E5553; // 'enUS'
    char macRedirectorHost[256] = {};
    uint16_t muRedirectorPort = 0;
};

} // namespace CSNetwork
