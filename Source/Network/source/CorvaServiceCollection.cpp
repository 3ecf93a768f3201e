/*
 * Owns the Corva hub, its network adapter and the six online services, and drives them frame by
 * frame. Prepare and Release run in resumable steps, while the hub is created later, by the first
 * request that has a provider. Before the simulation the hub runs and the services' results and
 * updates move to the game's queues; after it, the game's requests and cancels go to the services
 * and the telemetry queue is handled. The hub, adapter and services share mCoreAllocator, so it
 * has to outlive them.
 */
#include "CSNetwork/CorvaServiceCollection.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/Debug.h"
#include "CorvaSDK/NetworkAdapter.h"
#include "Platform/TimeBase.h"

namespace CSNetwork {

namespace {

// The online client's log and assertion lines are not kept.
void CorvaLogFunction(const char*, void*) { }
void CorvaAssertFunction(bool, const char*, const char*, unsigned long, void*) { }

// Cuts the text to Capacity - 1 characters and terminates it; null gives an empty text. The size
// is deduced from the array, so a plain pointer as target does not compile. The text goes through
// "%s" so that a percent sign in it stays a character.
template <size_t Capacity>
void CopyText(char (&out)[Capacity], const char* text)
{
    std::snprintf(out, Capacity, "%s", text != nullptr ? text : "");
}

} // namespace

// Sets the hub and adapter pointers to null without closing anything, so it must not run while a
// hub is open; ShutdownCorva comes first.
void CorvaServiceCollection::Construct(NetworkManager* owner)
{
    Corva::Debug::SetAssertHook(&CorvaAssertFunction, this);
    mCollection.Construct();
    mpOwner = owner;
    miPrepareStep = 0;
    miReleaseStep = 0;
    meEnvironment = E_NETWORK_ENVIRONMENT_NOT_SET;
    mpHub = nullptr;
    mpAdapter = nullptr;
    mpHeap = nullptr;
    mCoreAllocator.Construct();
    mConnectionService.Construct(this);
    mLoginService.Construct();
    mUtilService.Construct();
    mStatsService.Construct();
    mFriendNotifications.Construct();
    mAssociationListService.Construct(&mFriendNotifications);
    mTelemetryService.Construct();
    macClientVersion[0] = '\0';
}

// Read only when InitialiseCorva fills the hub's parameters. A call made while a hub is open takes
// effect at the next hub.
void CorvaServiceCollection::SetRedirectorOverride(const char* host, uint16_t port)
{
    CopyText(macRedirectorHost, host);
    muRedirectorPort = port;
}

// The table is filled in the first step of Prepare, so this must not be called earlier. The cast
// holds as long as each entry put there derives from CorvaServiceBase.
HgxNetwork::CorvaServiceBase* CorvaServiceCollection::Service(int32_t index)
{
    return static_cast<HgxNetwork::CorvaServiceBase*>(mapServices[index]);
}

// Call it again until it returns true. Each finished step is remembered: if the statistics service
// is not ready, miPrepareStep stays at 5 and the next call starts with that service. The heap and
// environment are taken in step 0 only, so different values passed on a later call are ignored.
bool CorvaServiceCollection::Prepare(HgxMemory::HeapMalloc* heap, ENetworkEnvironment environment)
{
    if (miPrepareStep == 0) {
        CopyText(macClientVersion, KPC_CLIENT_VERSION);
        meEnvironment = environment;
        mpHeap = heap;
        mapServices[0] = &mConnectionService;
        mapServices[1] = &mLoginService;
        mapServices[2] = &mUtilService;
        mapServices[3] = &mStatsService;
        mapServices[4] = &mAssociationListService;
        mapServices[5] = &mTelemetryService;
        if (!mCollection.Prepare(heap, mapServices, KI_SERVICE_COUNT, HgxNetwork::KI_NUM_REQUEST_TYPES))
            return false;
        miPrepareStep = 1;
    }
    if (miPrepareStep == 1) {
        if (!mCoreAllocator.Prepare(heap))
            return false;
        miPrepareStep = 2;
    }
    if (miPrepareStep == 2) {
        if (!mConnectionService.Prepare())
            return false;
        miPrepareStep = 3;
    }
    if (miPrepareStep == 3) {
        if (!mLoginService.Prepare())
            return false;
        miPrepareStep = 4;
    }
    if (miPrepareStep == 4) {
        if (!mUtilService.Prepare())
            return false;
        miPrepareStep = 5;
    }
    if (miPrepareStep == 5) {
        if (!mStatsService.Prepare())
            return false;
        miPrepareStep = 6;
    }
    if (miPrepareStep == 6) {
        if (!mAssociationListService.Prepare())
            return false;
        miPrepareStep = 7;
    }
    if (miPrepareStep == 7) {
        if (!mTelemetryService.Prepare())
            return false;
        miPrepareStep = 8;
        // Rearms Release, which otherwise stays at step 8 from an earlier round and would skip the
        // services.
        miReleaseStep = 0;
    }
    return true;
}

// Repeated like Prepare until it returns true. The connection service goes last among the
// services, and the hub closes only after all six have released.
bool CorvaServiceCollection::Release()
{
    if (miReleaseStep <= 1) {
        miReleaseStep = 1;
        if (!mTelemetryService.Release())
            return false;
        miReleaseStep = 2;
    }
    if (miReleaseStep == 2) {
        if (!mStatsService.Release())
            return false;
        miReleaseStep = 3;
    }
    if (miReleaseStep == 3) {
        if (!mUtilService.Release())
            return false;
        miReleaseStep = 4;
    }
    if (miReleaseStep == 4) {
        if (!mLoginService.Release())
            return false;
        miReleaseStep = 5;
    }
    if (miReleaseStep == 5) {
        if (!mAssociationListService.Release())
            return false;
        miReleaseStep = 6;
    }
    if (miReleaseStep == 6) {
        if (!mConnectionService.Release())
            return false;
        miReleaseStep = 7;
    }
    if (miReleaseStep == 7) {
        // The adapter's block goes back to mCoreAllocator in here, so the allocator may be
        // released only afterwards.
        ShutdownCorva();
        mCoreAllocator.Release();
        miReleaseStep = 8;
    }
    meEnvironment = E_NETWORK_ENVIRONMENT_NOT_SET;
    miPrepareStep = 0;
    // If the collection is not finished, the next call finds step 8, passes over all the steps
    // above and tries just this again.
    return mCollection.Release();
}

void CorvaServiceCollection::Destruct()
{
    ShutdownCorva();
    mConnectionService.Destruct();
    mLoginService.Destruct();
    mStatsService.Destruct();
    mAssociationListService.Destruct();
    mTelemetryService.Destruct();
    mCoreAllocator.Destruct();
    meEnvironment = E_NETWORK_ENVIRONMENT_NOT_SET;
    miPrepareStep = 0;
    miReleaseStep = 0;
    mpOwner = nullptr;
    mCollection.Destruct();
    Corva::Debug::SetAssertHook(nullptr, nullptr);
}

// Opens the hub and hands it to the services; does nothing when one is open. On failure mpHub
// stays null, so the next request tries again.
void CorvaServiceCollection::InitialiseCorva()
{
    if (mpHub != nullptr)
        return;
    Corva::CorvaHub::InitParameters parameters;
    // The value indexes two tables below, so one outside the DEV to PROD range is replaced by
    // PROD.
    const int32_t environment =
        meEnvironment >= E_NETWORK_ENVIRONMENT_DEV && meEnvironment <= E_NETWORK_ENVIRONMENT_PROD
            ? meEnvironment
            : E_NETWORK_ENVIRONMENT_PROD;
    CopyText(parameters.ServiceName, KAC_REDIRECTOR_SERVICE_NAMES[environment]);
    CopyText(parameters.ClientName, KPC_CLIENT_NAME);
    CopyText(parameters.ClientVersion, macClientVersion);
    CopyText(parameters.ClientSkuId, KPC_CLIENT_SKU);
    parameters.Environment = KAE_CORVA_ENVIRONMENT[environment];
    parameters.Locale = muLocale;
    parameters.MaxCachedUsers = 128;
    parameters.PlainTextLegalDocuments = true;
    parameters.UseSecureConnection = true;
    // Copies the whole array, terminator included, so the target must be at least as large as
    // macRedirectorHost.
    std::memcpy(parameters.RedirectorAddressOverride, macRedirectorHost, sizeof(macRedirectorHost));
    parameters.RedirectorPortOverride = muRedirectorPort;
    Corva::CorvaHub* hub = nullptr;
    if (Corva::CorvaHub::initialize(&hub, parameters, &mCoreAllocator, &CorvaLogFunction, this) != 0 ||
        hub == nullptr)
        return;
    mpHub = hub;
    void* block = mCoreAllocator.Alloc(sizeof(Corva::CorvaNetworkAdapter::ConnApiAdapter),
                                       "Corva::CorvaNetworkAdapter::ConnApiAdapter", 0);
    // Built in the allocator's memory, so ShutdownCorva has to call the destructor and Free itself
    // instead of delete. Without a block the adapter is null, and the services are initialised
    // with that null.
    mpAdapter = block != nullptr ? new (block) Corva::CorvaNetworkAdapter::ConnApiAdapter(
                                       Corva::CorvaNetworkAdapter::ConnApiAdapterConfig())
                                 : nullptr;
    for (int32_t i = 0; i < KI_SERVICE_COUNT; ++i)
        Service(i)->Initialise(mpHub, &mCoreAllocator, mpAdapter);
}

// Closes in the reverse order of InitialiseCorva: services from last to first while the hub still
// lives, then the hub, then the adapter. Both Release and Destruct call it; the null check makes
// the second call do nothing.
void CorvaServiceCollection::ShutdownCorva()
{
    if (mpHub == nullptr)
        return;
    mDeviceSignUp.Stop();
    for (int32_t i = KI_SERVICE_COUNT - 1; i >= 0; --i)
        Service(i)->Shutdown(mpHub, &mCoreAllocator);
    Corva::CorvaHub::shutdown(mpHub);
    mpHub = nullptr;
    if (mpAdapter != nullptr) {
        mpAdapter->~ConnApiAdapter();
        mCoreAllocator.Free(mpAdapter);
        mpAdapter = nullptr;
    }
}

// The hub runs first, so results that its callbacks post are moved to the game in this same frame.
void CorvaServiceCollection::ProcessBeforeSimulation(HgxNetwork::ServerServiceUpdatesQueue* updates,
                                                     HgxNetwork::ServerServiceResultsQueue* results)
{
    if (miPrepareStep < 8)
        return;
    // On the stepped clock the frames do not wait for real time: the hub waits there for the
    // replies to the requests in flight, so they come at the frame after their requests whatever
    // the servers' and the machine's speed, instead of timing out on frames made in no time.
    if (mpHub != nullptr && Platform::TimeBase::HasOverride())
        mpHub->settle();
    else if (mpHub != nullptr)
        mpHub->idle();
    mConnectionService.ProcessBeforeSimulation(updates, results);
    // Login results take a detour through mLoginResults so that the device sign-up can handle them
    // before they reach the game's queue. The detour queue is emptied each frame, or old results
    // would be passed on again.
    mLoginService.MoveQueues(updates, &mLoginResults);
    mDeviceSignUp.MoveResults(mLoginResults, results, mpHub != nullptr ? mpHub->getLoginManager(0) : nullptr);
    mLoginResults.Clear();
    mUtilService.MoveQueues(updates, results);
    mStatsService.ProcessBeforeSimulation(updates, results);
    mAssociationListService.MoveQueues(updates, results);
}

// Creates the hub on demand. The request is passed on even when that failed, which leaves the
// answer to the service.
void CorvaServiceCollection::ProcessServiceRequest(const HgxNetwork::ServerServiceRequest* request)
{
    if (mpHub == nullptr)
        InitialiseCorva();
    mCollection.ProcessServiceRequest(request);
}

void CorvaServiceCollection::ProcessAfterSimulation(const HgxNetwork::ServerServiceRequestQueue* requests,
                                                    const HgxNetwork::ServerOperationCancelQueue* cancels)
{
    if (miPrepareStep < 8)
        return;
    for (int32_t i = 0; requests != nullptr && i < requests->GetCount(); ++i) {
        const HgxNetwork::ServerServiceRequest* request = requests->GetMessage(i);
        // Checked before anything else, so a request that no service takes neither creates the hub
        // nor reaches the device sign-up.
        if (mCollection.GetProvider(request->miType) == nullptr)
            continue;
        mDeviceSignUp.OnRequest(request);
        ProcessServiceRequest(request);
    }
    // The count is held to the capacity so that the loop stays inside maIds. Cancels follow the
    // requests, so an operation requested and cancelled in the same frame is already known when
    // its cancel arrives.
    const uint32_t count = cancels == nullptr ? 0
                           : cancels->muCount < HgxNetwork::ServerOperationCancelQueue::KI_CAPACITY
                               ? cancels->muCount
                               : HgxNetwork::ServerOperationCancelQueue::KI_CAPACITY;
    for (uint32_t i = 0; i < count; ++i)
        mCollection.CancelOperation(cancels->maIds[i]);
    mStatsService.ProcessAfterSimulation();
    mTelemetryService.ProcessAfterSimulation(mpOwner != nullptr ? &mpOwner->GetTelemetryQueue() : nullptr);
}

// The locale is four characters packed in 32 bits: 'enUS' is 0x656E5553, so shifting by 8 gives
// 0x55 ('U') and the low byte is 0x53 ('S'). The hub reads muLocale when it is created, while the
// sign-up gets the country at once.
void CorvaServiceCollection::SetLocale(uint32_t locale)
{
    muLocale = locale;
    // The device's country is the locale's last two letters ('enUS' gives "US").
    const char country[3] = {static_cast<char>((locale >> 8) & 0xFF), static_cast<char>(locale & 0xFF), '\0'};
    mDeviceSignUp.SetCountry(country);
}

void CorvaServiceCollection::OnDisconnectedFromCorva()
{
    if (mpOwner != nullptr)
        mpOwner->OnDisconnectedFromCorva();
}

int64_t CorvaServiceCollection::GetCorvaId() const
{
    return GetLocalCorvaId(mpHub);
}

} // namespace CSNetwork
