#pragma once
// The root object of the online-services client. The platform network layer creates one hub with
// initialize, calls idle (settle on a stepped clock) once per game update and destroys it with
// shutdown. The hub owns the job scheduler, one state provider, state helper and component
// manager per local user, the table of optional APIs, the service resolver, the connection
// manager (whose connection the component managers send through), the user manager and the
// idlers it ticks. Every callback of the client runs inside idle, on the thread that calls it,
// while the hub holds the network SDK's "CorvaSDK" lock; idle does not nest (a call from inside a
// callback returns at once).

#include <cstdint>

#include "CorvaSDK/Allocator.h"
#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/Dispatcher.h"
#include "CorvaSDK/Idler.h"
#include "CorvaSDK/JobScheduler.h"
#include "CorvaSDK/SortedTable.h"
#include "CorvaSDK/StateProvider.h"
#include "CorvaSDK/TdfValues.h"

struct NetCritT;

namespace Corva {

// Answers for the user groups of one object type (its own interface lives with its users).
class UserGroupProvider;
class ServiceResolver;
class Heat2Decoder;

namespace LoginManager {
// Signs one local user in (its own header comes with it).
class LoginManager;
} // namespace LoginManager
namespace UserManager {
class UserManager;
} // namespace UserManager
namespace ConnectionManager {
class ConnectionManager;
} // namespace ConnectionManager

class CorvaHub final : public CorvaStateEventHandler {
public:
    struct InitParameters {
        char ClientName[64] = "";
        char ClientVersion[64] = "";
        char ClientSkuId[64] = "";
        char ServiceName[64] = "";
        char ReservedText[256] = "";
        char AdditionalConnectParams[128] = "";
        uint32_t UserCount = 1;
        uint32_t MaxCachedUsers = 0;
        uint32_t ReservedCount = 100;
        uint32_t OutgoingBufferSize = 65536;
        uint32_t OverflowOutgoingBufferSize = 65536;
        uint32_t IncomingBufferSize = 32768;
        uint32_t MaxIncomingBufferSize = 0;
        uint32_t Locale = 0x656E5553; // 'enUS'
        uint32_t PlayerSyncParam = 0;
        uint32_t NetworkControlValue = 0;
        uint32_t ClientType = 0;
        bool ClientDataIitoFlag = false;
        bool UseSecureConnection = true;
        uint32_t Environment = 3;
        bool PlainTextLegalDocuments = false;
        bool EnableQos = true;
        bool ReservedFlag = true;
        uint32_t ConnectionTimeout = 20000;
        bool DetailedErrors = false;
        char RedirectorAddressOverride[256] = "";
        uint16_t RedirectorPortOverride = 0;

        // The local game port of untunnelled game meshes.
        static constexpr uint16_t GamePort = 3659;
    };

    using LogFunction = void (*)(const char* text, void* data);
    // Answers the network SDK's status selectors 'vers' (its version, or -1 when it reports none)
    // and 'open' (non-zero once started). Until the network connection module is built the
    // default reports no version and a started SDK; tests set their own.
    using NetStatusFunction = int32_t (*)(uint32_t selector);
    static void setNetStatusFunction(NetStatusFunction function);

    static constexpr uint32_t K_GS_VERSION = 0x080E0500;
    static constexpr uint32_t K_API_COUNT = 32;

    // 0 and the new hub in *hub, or an SDK error code (and *hub untouched). The log function and
    // its data are accepted and not used.
    static int32_t initialize(CorvaHub** hub, const InitParameters& parameters,
                              Vy::Allocator::ICoreAllocator* allocator, LogFunction log = nullptr,
                              void* logData = nullptr);
    // Destroys a non-null hub; the caller clears its own pointer.
    static void shutdown(CorvaHub* hub);

    // One client tick.
    void idle();
    // The tick of a host on a stepped clock, in place of idle. That clock stands still while the
    // host makes a frame and then jumps a frame's length, so an answer would come at whatever
    // tick the server's and the machine's speed made, and a server slower than the frames would
    // see its requests and connections time out on ticks that went by in no real time. This
    // idles, and while the connection to the main server is being made, or a request made before
    // the call still waits for its reply, waits a moment of real time and idles again: each reply
    // comes at the first tick after its request, and a connection is made in one tick, however
    // slow the server is. What has waited, over all calls, as long as its own time-out in real
    // time (the connection time-out; for a request requestLimitMs, the requests' usual time-out)
    // is left to its time-out on the tick, so a server that does not answer is still found out.
    static constexpr uint32_t K_SETTLE_LIMIT_MS = 10000;
    void settle(uint32_t requestLimitMs = K_SETTLE_LIMIT_MS);

    uint32_t getUserCount() const { return miUserCount; }
    const InitParameters& getInitParameters() const { return mParameters; }
    JobScheduler& getScheduler() { return mScheduler; }
    Dispatcher<Idler, 8>& getIdlers() { return mIdlers; }
    // Null for a user index not below the user count.
    ComponentManager* getComponentManager(uint32_t userIndex) const;
    UserStateProvider* getUserStateProvider(uint32_t userIndex) const;
    StateHelper* getStateHelper(uint32_t userIndex) const;
    // The user's login manager (the hub makes one per user); null for a user index not below the
    // user count.
    LoginManager::LoginManager* getLoginManager(uint32_t userIndex) const;
    // The users the client knows (null only when initialize failed).
    UserManager::UserManager* getUserManager() const { return mpUserManager; }
    // The redirector step, with its own connection (null only when initialize failed).
    ServiceResolver* getServiceResolver() const { return mpServiceResolver; }
    // The connection to the main server, which the component managers send through (null only
    // when initialize failed).
    ConnectionManager::ConnectionManager* getConnectionManager() const { return mpConnectionManager; }

    void addUserStateEventHandler(CorvaStateEventHandler* handler, uint32_t userIndex);
    void removeUserStateEventHandler(CorvaStateEventHandler* handler, uint32_t userIndex);
    void addUserStateAPIEventHandler(CorvaStateEventHandler* handler, uint32_t userIndex);
    void removeUserStateAPIEventHandler(CorvaStateEventHandler* handler, uint32_t userIndex);
    void addUserStateFrameworkEventHandler(CorvaStateEventHandler* handler, uint32_t userIndex);
    void removeUserStateFrameworkEventHandler(CorvaStateEventHandler* handler, uint32_t userIndex);

    // Registers an API at id 1..31 unless the id is taken or the API null; the hub destroys the
    // APIs of the ids it knows the memory group of.
    void createAPI(uint16_t apiId, API* api);
    API* getAPI(uint16_t apiId) const { return apiId < K_API_COUNT ? mapApis[apiId] : nullptr; }

    // Providers by object type (component first, then type), at most one per type. Add: false for
    // a null provider or a type already served (the first stays). Remove: false for a null
    // provider, else erases the type's entry whatever provider it holds and says whether it did.
    bool addUserGroupProvider(const CorvaObjectType& type, UserGroupProvider* provider);
    bool removeUserGroupProvider(const CorvaObjectType& type, UserGroupProvider* provider);
    UserGroupProvider* getUserGroupProvider(const CorvaObjectType& type) const;

    // The user's component manager's name; "" when nobody names the code.
    const char* getErrorName(int32_t error, uint32_t userIndex) const;
    uint32_t getLocale() const { return mParameters.Locale; }
    uint32_t getCountryOfResidence() const { return 0; }
    uint32_t getCurrentTime() const;

    // Sets the user's state provider to the new state (from the connection and login managers).
    void onCorvaStateChange(CorvaStateProvider* provider, uint32_t userIndex, int32_t oldState,
                            int32_t newState, int32_t error) override;

private:
    explicit CorvaHub(const InitParameters& parameters);
    ~CorvaHub() override;
    int32_t initializeInternal();
    struct GroupProviderEntry {
        CorvaObjectType mType;
        UserGroupProvider* mpProvider;
    };
    // The first entry whose type is not below the given one.
    uint32_t groupProviderLowerBound(const CorvaObjectType& type) const;
    // How long (real milliseconds) settle waits at most for what is still due: 0 when nothing is.
    uint32_t settleLimitMs(uint32_t jobNumber, uint32_t requestLimitMs) const;

    uint32_t miUserCount;
    InitParameters mParameters;
    UserStateProvider* mpUserStates = nullptr;
    StateHelper* mpStateHelpers = nullptr;
    ComponentManager* mpComponentManagers = nullptr;
    // One per user, made at start.
    LoginManager::LoginManager** mpLoginManagers = nullptr;
    ServiceResolver* mpServiceResolver = nullptr;
    UserManager::UserManager* mpUserManager = nullptr;
    ConnectionManager::ConnectionManager* mpConnectionManager = nullptr;
    API* mapApis[K_API_COUNT] = {};
    SortedTable<GroupProviderEntry> mGroupProviders;
    Dispatcher<Idler, 8> mIdlers;
    JobScheduler mScheduler;
    NetCritT* mpLock = nullptr;
    uint32_t miPreviousTick = 0;
    // The real time (microseconds) settle has waited for the replies still due; back to 0 once
    // none is.
    uint64_t muSettleWaitedUs = 0;
    bool mbInIdle = false;
    // Notifications decode in place with the wire codec; made at start.
    Heat2Decoder* mpDecoder = nullptr;
};

// "3.15.4.0".
const char* getCorvaSdkVersionString();

} // namespace Corva
