#include "CorvaSDK/CorvaHub.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <thread>

#include "CorvaSDK/ConnectionManager.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/TdfDecoder.h"
#include "CorvaSDK/UserManager.h"
#include "CorvaSDK/UserSessionsComponent.h"
#include "CorvaSDK/gen/AuthenticationComponent.h"
#include "CorvaSDK/gen/UtilComponent.h"
#include "GreltSDK/NetCrit.h"
#include "GreltSDK/NetTick.h"

#include "FrameworkArray.h"
#include "Heat2Decoder.h"
#include "ServiceResolver.h"

namespace Corva {

namespace {

// How long settle sleeps between two looks at the connections.
constexpr uint32_t K_SETTLE_POLL_MS = 1;

constexpr uint32_t fourCc(const char (&text)[5])
{
    return (static_cast<uint32_t>(text[0]) << 24) | (static_cast<uint32_t>(text[1]) << 16) |
           (static_cast<uint32_t>(text[2]) << 8) | static_cast<uint32_t>(text[3]);
}

int32_t defaultNetStatus(uint32_t selector)
{
    if (selector == fourCc("vers"))
        return -1;
    if (selector == fourCc("open"))
        return 1;
    return 0;
}

CorvaHub::NetStatusFunction gNetStatus = &defaultNetStatus;

// The memory group each known API id is freed to (0: the hub does not destroy it).
constexpr MemoryGroupId kApiGroups[CorvaHub::K_API_COUNT] = {0,  2,  4,  5, 6, 7, 8, 11, 9,
                                                             13, 14, 12, 0, 0, 0, 0, 1};
constexpr bool apiOwnedByHub(uint32_t id)
{
    return (id >= 1 && id <= 11) || id == 16;
}

} // namespace

void CorvaHub::setNetStatusFunction(NetStatusFunction function)
{
    gNetStatus = function ? function : &defaultNetStatus;
}

int32_t CorvaHub::initialize(CorvaHub** hub, const InitParameters& parameters,
                             Vy::Allocator::ICoreAllocator* allocator, LogFunction, void*)
{
    if (*hub != nullptr)
        return SDK_ERR_CORVA_HUB_ALREADY_INITIALIZED;
    if (parameters.ClientName[0] == '\0')
        return SDK_ERR_NO_CLIENT_NAME_PROVIDED;
    if (parameters.ClientVersion[0] == '\0')
        return SDK_ERR_NO_CLIENT_VERSION_PROVIDED;
    if (parameters.ClientSkuId[0] == '\0')
        return SDK_ERR_NO_CLIENT_SKU_ID_PROVIDED;
    if (parameters.ServiceName[0] == '\0')
        return SDK_ERR_NO_SERVICE_NAME_PROVIDED;
    const int32_t version = gNetStatus(fourCc("vers"));
    if (version != -1 && static_cast<uint32_t>(version) != K_GS_VERSION)
        return SDK_ERR_GS_VERSION_MISMATCH;
    if (gNetStatus(fourCc("open")) == 0)
        return SDK_ERR_GRELTSOCK_UNINITIALIZED;
    // The 'scbs' control and the player-sync service do nothing in this network layer: not made.

    for (unsigned slot = 0; slot < Allocator::K_SLOT_COUNT; ++slot) {
        const auto group = static_cast<MemoryGroupId>(slot);
        if (!Allocator::isSet(group))
            Allocator::setAllocator(group, allocator);
    }

    void* memory = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(CorvaHub));
    if (memory == nullptr)
        return SDK_ERR_NO_MEM;
    auto* created = new (memory) CorvaHub(parameters);
    *hub = created;
    return created->initializeInternal();
}

void CorvaHub::shutdown(CorvaHub* hub)
{
    if (hub == nullptr)
        return;
    hub->~CorvaHub();
    Allocator::free(MEM_GROUP_FRAMEWORK, hub);
}

CorvaHub::CorvaHub(const InitParameters& parameters)
    : miUserCount(parameters.UserCount), mParameters(parameters), miPreviousTick(NetTick())
{
    mpUserStates = newArray<UserStateProvider>(miUserCount);
    mpStateHelpers = newArray<StateHelper>(miUserCount);
    mpComponentManagers = newArray<ComponentManager>(miUserCount);
    mpLoginManagers = newArray<LoginManager::LoginManager*>(miUserCount);
    void* lock = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(NetCritT));
    if (lock != nullptr) {
        mpLock = static_cast<NetCritT*>(lock);
        NetCritInit(mpLock, "CorvaSDK");
    }
}

int32_t CorvaHub::initializeInternal()
{
    if (miUserCount != 0 && (mpUserStates == nullptr || mpStateHelpers == nullptr ||
                             mpComponentManagers == nullptr || mpLoginManagers == nullptr))
        return SDK_ERR_NO_MEM;
    if (mpLock == nullptr)
        return SDK_ERR_NO_MEM;
    // The scheduler is the first idler.
    mIdlers.addDispatchee(&mScheduler);
    void* resolver = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(ServiceResolver));
    if (resolver == nullptr)
        return SDK_ERR_NO_MEM;
    mpServiceResolver = new (resolver) ServiceResolver(*this);
    for (uint32_t user = 0; user < miUserCount; ++user)
        mpComponentManagers[user].init(nullptr, user);
    // Notifications decode with the wire codec, in place. Creating the user-sessions proxy also
    // links the user-session records, whose census record registers itself with the factory.
    void* decoder = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(Heat2Decoder));
    if (decoder == nullptr)
        return SDK_ERR_NO_MEM;
    mpDecoder = new (decoder) Heat2Decoder(true);
    TdfDecoder::setNotificationDecoder(mpDecoder);
    UserSessions::createComponent(this);
    Util::UtilComponent::createComponent(this);
    Authentication::AuthenticationComponent::createComponent(this);
    for (uint32_t user = 0; user < miUserCount; ++user) {
        mpUserStates[user].setUserIndex(user);
        mpUserStates[user].setState(CorvaStateProvider::STATE_DISCONNECTED, user, 0);
        mpStateHelpers[user].addProvider(&mpUserStates[user]);
    }
    void* users = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(UserManager::UserManager));
    if (users == nullptr)
        return SDK_ERR_NO_MEM;
    mpUserManager = new (users) UserManager::UserManager(*this);
    void* connection = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(ConnectionManager::ConnectionManager));
    if (connection == nullptr)
        return SDK_ERR_NO_MEM;
    mpConnectionManager = new (connection) ConnectionManager::ConnectionManager(*this);
    // A duplicate login that the server reports ends the connection.
    mpUserManager->setDisconnectHandler(
        Functor1<int32_t>::bind<ConnectionManager::ConnectionManager,
                                &ConnectionManager::ConnectionManager::disconnect>(mpConnectionManager));
    for (uint32_t user = 0; user < miUserCount; ++user) {
        mpLoginManagers[user] = LoginManager::LoginManager::create(*this, user);
        if (mpLoginManagers[user] == nullptr)
            return SDK_ERR_NO_MEM;
        // The user's state follows the login as it follows the connection: signed in is 11.
        mpLoginManagers[user]->apiHandlers().addDispatchee(this);
    }
    return 0;
}

CorvaHub::~CorvaHub()
{
    // The login managers go first (their jobs with them), then the connection, whose requests
    // are cancelled while their callers still live.
    for (uint32_t user = 0; mpLoginManagers != nullptr && user < miUserCount; ++user) {
        LoginManager::LoginManager::destroy(mpLoginManagers[user]);
        mpLoginManagers[user] = nullptr;
    }
    if (mpConnectionManager != nullptr) {
        mpConnectionManager->~ConnectionManager();
        Allocator::free(MEM_GROUP_FRAMEWORK, mpConnectionManager);
        mpConnectionManager = nullptr;
    }
    if (mpUserManager != nullptr) {
        mpUserManager->~UserManager();
        Allocator::free(MEM_GROUP_FRAMEWORK, mpUserManager);
        mpUserManager = nullptr;
    }
    deleteArray(mpStateHelpers, miUserCount);
    mpStateHelpers = nullptr;
    for (uint32_t id = 0; id < K_API_COUNT; ++id) {
        API* api = mapApis[id];
        if (api == nullptr || !apiOwnedByHub(id))
            continue;
        mapApis[id] = nullptr;
        api->~API();
        Allocator::free(kApiGroups[id], api);
    }
    deleteArray(mpLoginManagers, miUserCount);
    if (mpServiceResolver != nullptr) {
        mpServiceResolver->~ServiceResolver();
        Allocator::free(MEM_GROUP_FRAMEWORK, mpServiceResolver);
        mpServiceResolver = nullptr;
    }
    deleteArray(mpComponentManagers, miUserCount);
    mIdlers.removeDispatchee(&mScheduler);
    if (mpLock != nullptr) {
        NetCritKill(mpLock);
        Allocator::free(MEM_GROUP_FRAMEWORK, mpLock);
    }
    deleteArray(mpUserStates, miUserCount);
    if (mpDecoder != nullptr) {
        if (&TdfDecoder::notificationDecoder() == mpDecoder)
            TdfDecoder::setNotificationDecoder(nullptr);
        mpDecoder->~Heat2Decoder();
        Allocator::free(MEM_GROUP_FRAMEWORK, mpDecoder);
    }
}

void CorvaHub::idle()
{
    if (mbInIdle)
        return;
    NetCritEnter(mpLock);
    mbInIdle = true;
    const uint32_t now = NetTick();
    const uint32_t elapsed = now - miPreviousTick;
    miPreviousTick = now;
    mIdlers.dispatch(&Idler::idle, now, elapsed);
    mbInIdle = false;
    NetCritLeave(mpLock);
}

uint32_t CorvaHub::settleLimitMs(uint32_t jobNumber, uint32_t requestLimitMs) const
{
    const int32_t state =
        mpConnectionManager != nullptr ? mpConnectionManager->getState() : CorvaStateProvider::STATE_INACTIVE;
    if (state == CorvaStateProvider::STATE_NETWORK_CONNECTED ||
        state == CorvaStateProvider::STATE_SERVER_CONNECTING)
        return mParameters.ConnectionTimeout != 0 ? mParameters.ConnectionTimeout : K_SETTLE_LIMIT_MS;
    return mScheduler.countWaitingRepliesBefore(jobNumber) != 0 ? requestLimitMs : 0;
}

void CorvaHub::settle(uint32_t requestLimitMs)
{
    const uint32_t before = mScheduler.nextJobNumber();
    idle();
    auto last = std::chrono::steady_clock::now();
    for (uint32_t limitMs = settleLimitMs(before, requestLimitMs); limitMs != 0;
         limitMs = settleLimitMs(before, requestLimitMs)) {
        if (muSettleWaitedUs >= uint64_t{limitMs} * 1000)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(K_SETTLE_POLL_MS));
        idle();
        const auto now = std::chrono::steady_clock::now();
        muSettleWaitedUs +=
            static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now - last).count());
        last = now;
    }
    muSettleWaitedUs = 0;
}

ComponentManager* CorvaHub::getComponentManager(uint32_t userIndex) const
{
    return userIndex < miUserCount ? &mpComponentManagers[userIndex] : nullptr;
}

UserStateProvider* CorvaHub::getUserStateProvider(uint32_t userIndex) const
{
    return userIndex < miUserCount ? &mpUserStates[userIndex] : nullptr;
}

StateHelper* CorvaHub::getStateHelper(uint32_t userIndex) const
{
    return userIndex < miUserCount && mpStateHelpers ? &mpStateHelpers[userIndex] : nullptr;
}

LoginManager::LoginManager* CorvaHub::getLoginManager(uint32_t userIndex) const
{
    return userIndex < miUserCount && mpLoginManagers ? mpLoginManagers[userIndex] : nullptr;
}

void CorvaHub::addUserStateEventHandler(CorvaStateEventHandler* handler, uint32_t userIndex)
{
    if (userIndex < miUserCount)
        mpUserStates[userIndex].userHandlers().addDispatchee(handler);
}

void CorvaHub::removeUserStateEventHandler(CorvaStateEventHandler* handler, uint32_t userIndex)
{
    if (userIndex < miUserCount)
        mpUserStates[userIndex].userHandlers().removeDispatchee(handler);
}

void CorvaHub::addUserStateAPIEventHandler(CorvaStateEventHandler* handler, uint32_t userIndex)
{
    if (userIndex < miUserCount)
        mpUserStates[userIndex].apiHandlers().addDispatchee(handler);
}

void CorvaHub::removeUserStateAPIEventHandler(CorvaStateEventHandler* handler, uint32_t userIndex)
{
    if (userIndex < miUserCount)
        mpUserStates[userIndex].apiHandlers().removeDispatchee(handler);
}

void CorvaHub::addUserStateFrameworkEventHandler(CorvaStateEventHandler* handler, uint32_t userIndex)
{
    if (userIndex < miUserCount)
        mpUserStates[userIndex].frameworkHandlers().addDispatchee(handler);
}

void CorvaHub::removeUserStateFrameworkEventHandler(CorvaStateEventHandler* handler, uint32_t userIndex)
{
    if (userIndex < miUserCount)
        mpUserStates[userIndex].frameworkHandlers().removeDispatchee(handler);
}

void CorvaHub::createAPI(uint16_t apiId, API* api)
{
    if (api == nullptr || apiId == 0 || apiId >= K_API_COUNT || mapApis[apiId] != nullptr)
        return;
    mapApis[apiId] = api;
    api->logStartupParameters();
    for (uint32_t user = 0; user < miUserCount; ++user)
        mpStateHelpers[user].addProvider(api);
}

namespace {
constexpr uint32_t typeKey(const CorvaObjectType& type)
{
    return (static_cast<uint32_t>(type.mComponent) << 16) | type.mType;
}
} // namespace

uint32_t CorvaHub::groupProviderLowerBound(const CorvaObjectType& type) const
{
    return mGroupProviders.lowerBound(typeKey(type),
                                      [](const GroupProviderEntry& entry) { return typeKey(entry.mType); });
}

bool CorvaHub::addUserGroupProvider(const CorvaObjectType& type, UserGroupProvider* provider)
{
    if (provider == nullptr)
        return false;
    const uint32_t position = groupProviderLowerBound(type);
    if (position < mGroupProviders.miCount && mGroupProviders.mpEntries[position].mType == type)
        return false;
    return mGroupProviders.insertAt(position, GroupProviderEntry{type, provider});
}

bool CorvaHub::removeUserGroupProvider(const CorvaObjectType& type, UserGroupProvider* provider)
{
    if (provider == nullptr)
        return false;
    const uint32_t position = groupProviderLowerBound(type);
    if (position == mGroupProviders.miCount || !(mGroupProviders.mpEntries[position].mType == type))
        return false;
    mGroupProviders.eraseAt(position);
    return true;
}

UserGroupProvider* CorvaHub::getUserGroupProvider(const CorvaObjectType& type) const
{
    const uint32_t position = groupProviderLowerBound(type);
    if (position < mGroupProviders.miCount && mGroupProviders.mpEntries[position].mType == type)
        return mGroupProviders.mpEntries[position].mpProvider;
    return nullptr;
}

const char* CorvaHub::getErrorName(int32_t error, uint32_t userIndex) const
{
    const ComponentManager* manager = getComponentManager(userIndex);
    const char* name = manager ? manager->getErrorName(error) : coreErrorName(error);
    if (*name == '\0' && mpServiceResolver != nullptr) {
        // The redirector's errors are named by the resolver connection's proxy.
        if (const ComponentManager* redirector = mpServiceResolver->getConnection().getComponentManager(0))
            name = redirector->getErrorName(error);
    }
    return name;
}

uint32_t CorvaHub::getCurrentTime() const
{
    return NetTick();
}

void CorvaHub::onCorvaStateChange(CorvaStateProvider*, uint32_t userIndex, int32_t, int32_t newState,
                                  int32_t error)
{
    if (userIndex < miUserCount)
        mpUserStates[userIndex].setState(newState, userIndex, error);
}

const char* getCorvaSdkVersionString()
{
    static char sVersion[256];
    static const bool sFormatted = [] {
        std::snprintf(sVersion, sizeof(sVersion), "%u.%u.%u.%u%s", 3u, 15u, 4u, 0u, "");
        return true;
    }();
    (void)sFormatted;
    return sVersion;
}

} // namespace Corva
