// The module is made and destroyed inside the network SDK's memory scope of the API's group, so
// its memory comes from the allocator the game gave this API.
#include "CorvaSDK/TelemetryAPI.h"

#include <new>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/JobScheduler.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/RpcJob.h"
#include "CorvaSDK/UserManager.h"
#include "CorvaSDK/gen/UtilComponent.h"
#include "GreltSDK/NetConn.h"
#include "GreltSDK/NetMem.h"
#include "GreltSDK/PlatStr.h"
#include "GreltSDK/Socket.h"
#include "GreltSDK/TelemetryApi.h"
#include "TelemetrySetup.h"

namespace Corva {
namespace Telemetry {

namespace {

constexpr int32_t K_SDK_MEMORY_SCOPE = 0x6FFFFFFF;
constexpr int32_t K_DEFAULT_BUFFER_SIZE = 4096;
// The MAC address text sent: at most 31 characters.
constexpr int32_t K_MAC_TEXT_SIZE = 32;

class ModuleMemoryScope {
public:
    ModuleMemoryScope()
    {
        GreltMemGroupEnter(K_SDK_MEMORY_SCOPE, Allocator::getAllocator(TelemetryAPI::MEMORY_GROUP));
    }
    ~ModuleMemoryScope() { GreltMemGroupLeave(); }
    ModuleMemoryScope(const ModuleMemoryScope&) = delete;
    ModuleMemoryScope& operator=(const ModuleMemoryScope&) = delete;
};

} // namespace

void TelemetryAPI::createAPI(CorvaHub* hub, const TelemetryApiParams& params,
                             Vy::Allocator::ICoreAllocator* allocator)
{
    if (hub == nullptr || hub->getAPI(API_ID) != nullptr)
        return;
    if (!Allocator::isSet(MEMORY_GROUP))
        Allocator::setAllocator(MEMORY_GROUP, allocator != nullptr ? allocator : Allocator::getAllocator());
    void* memory = Allocator::alloc(MEMORY_GROUP, sizeof(TelemetryAPI));
    if (memory == nullptr)
        return;
    hub->createAPI(API_ID, new (memory) TelemetryAPI(hub, params));
}

TelemetryAPI* TelemetryAPI::getAPI(CorvaHub* hub)
{
    return hub != nullptr ? static_cast<TelemetryAPI*>(hub->getAPI(API_ID)) : nullptr;
}

TelemetryAPI::TelemetryAPI(CorvaHub* hub, const TelemetryApiParams& params) : API(hub), mParams(params)
{
    setId(API_ID);
    Util::UtilComponent::createComponent(hub);
    ModuleMemoryScope scope;
    if (mParams.mExtended != 0)
        mpModule =
            TelemetryApiCreateEx(mParams.mFirst, mParams.mSecond,
                                 mParams.mBufferSize != 0 ? mParams.mBufferSize : K_DEFAULT_BUFFER_SIZE);
    else
        mpModule = TelemetryApiCreate(mParams.mFirst, mParams.mSecond);
}

TelemetryAPI::~TelemetryAPI()
{
    // A getTelemetryServer answer must not reach a destroyed API.
    getHub()->getScheduler().removeByAssociatedObject(this);
    if (mpModule != nullptr) {
        ModuleMemoryScope scope;
        TelemetryApiDestroy(mpModule);
        mpModule = nullptr;
    }
}

void TelemetryAPI::onCorvaStateChange(CorvaStateProvider* provider, uint32_t userIndex, int32_t oldState,
                                      int32_t newState, int32_t error)
{
    API::onCorvaStateChange(provider, userIndex, oldState, newState, error);
    if (newState == STATE_AUTHENTICATED)
        configure();
    if (oldState == STATE_AUTHENTICATED && mpModule != nullptr) {
        TelemetryApiControl(mpModule, GRELT_CODE('h', 'a', 'l', 't'), 1, nullptr);
        TelemetryApiDisconnect(mpModule);
    }
}

void TelemetryAPI::configure()
{
    if (mpModule == nullptr)
        return;
    const LoginManager::LoginManager* login = getHub()->getLoginManager(0);
    if (login != nullptr && !login->getTelemetryServer().mKey.empty()) {
        initTelemetryModule(mpModule, login->getTelemetryServer(), 0, nullptr);
        return;
    }
    ComponentManager* manager = getHub()->getComponentManager(0);
    if (manager == nullptr)
        return;
    Util::GetTelemetryServerRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    char mac[K_MAC_TEXT_SIZE];
    const char* text = NetConnMAC();
    gs_strnzcpy(mac, text != nullptr ? text : "", K_MAC_TEXT_SIZE);
    request.mMacAddress.set(mac);
    using Reply = RpcJob<Util::GetTelemetryServerResponse>;
    auto* job = newJob<Reply>(MEM_GROUP_FRAMEWORK_TEMP, Util::UtilComponent::COMPONENT_ID,
                              Util::UtilComponent::CMD_GET_TELEMETRY_SERVER, nullptr, manager,
                              Reply::Callback::bind<TelemetryAPI, &TelemetryAPI::onTelemetryServer>(this));
    if (job == nullptr)
        return;
    manager->sendRequest(Util::UtilComponent::COMPONENT_ID, Util::UtilComponent::CMD_GET_TELEMETRY_SERVER,
                         &request, job, JobId(), Util::UtilComponent::REQUEST_TIMEOUT_MS, this);
}

void TelemetryAPI::onTelemetryServer(const Util::GetTelemetryServerResponse* response, int32_t error, JobId)
{
    // A failed or unanswered request leaves the module unconfigured until the next sign-in.
    if (response == nullptr || error != 0)
        return;
    const UserManager::UserManager* users = getHub()->getUserManager();
    const UserManager::LocalUser* local = users != nullptr ? users->getLocalUser(0) : nullptr;
    uint32_t locale = 0;
    if (local != nullptr && local->mpUser != nullptr)
        locale = local->mpUser->getAccountLocale();
    initTelemetryModule(mpModule, *response, error,
                        local != nullptr && local->mpUser != nullptr ? &locale : nullptr);
}

} // namespace Telemetry
} // namespace Corva
