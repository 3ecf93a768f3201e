#include "ServiceResolver.h"

#include <cstdio>
#include <new>

#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/RpcJob.h"
#include "gen/RedirectorComponent.h"

namespace Corva {

namespace {

using Redirector::ServerInstanceError;
using Redirector::ServerInstanceInfo;
using Redirector::ServerInstanceRequest;
using AnswerJob = RpcJob<ServerInstanceInfo, ServerInstanceError>;

// The redirector of each environment. The real hosts are deployment values; every one defaults
// to loopback here, and RedirectorAddressOverride names another.
constexpr const char* kRedirectorHosts[] = {"127.0.0.1", "127.0.0.1", "127.0.0.1", "127.0.0.1"};
constexpr const char* kEnvironments[] = {Redirector::ENVIRONMENT_SDEV, Redirector::ENVIRONMENT_STEST,
                                         Redirector::ENVIRONMENT_SCERT, Redirector::ENVIRONMENT_PROD};

// The client library's build stamp and the network SDK's version, as the request reports them.
constexpr const char* K_BUILD_DATE = "Nov 14 2011";
constexpr const char* K_BUILD_TIME = "14:36:09";
constexpr int K_NETWORK_SDK_VERSION[] = {8, 14, 5, 0};

} // namespace

void ServiceResolver::RequestList::pushBack(Request* request)
{
    request->mpNext = nullptr;
    if (mpTail != nullptr)
        mpTail->mpNext = request;
    else
        mpHead = request;
    mpTail = request;
}

ServiceResolver::Request* ServiceResolver::RequestList::popFront()
{
    Request* request = mpHead;
    if (request == nullptr)
        return nullptr;
    mpHead = request->mpNext;
    if (mpHead == nullptr)
        mpTail = nullptr;
    request->mpNext = nullptr;
    return request;
}

ServiceResolver::Request* ServiceResolver::RequestList::take(JobId id)
{
    Request* previous = nullptr;
    for (Request* request = mpHead; request != nullptr; previous = request, request = request->mpNext) {
        if (!request->mId.sameAs(id))
            continue;
        (previous ? previous->mpNext : mpHead) = request->mpNext;
        if (mpTail == request)
            mpTail = previous;
        request->mpNext = nullptr;
        return request;
    }
    return nullptr;
}

void ServiceResolver::RequestList::freeAll()
{
    while (Request* request = popFront())
        freeRequest(request);
}

void ServiceResolver::freeRequest(Request* request)
{
    request->~Request();
    Allocator::free(MEM_GROUP_FRAMEWORK, request);
}

ServiceResolver::ServiceResolver(CorvaHub& hub, FireTransport* transport)
    : mHub(hub), mConnection(hub, K_RECEIVE_SIZE, K_MAX_RECEIVE_SIZE, K_SEND_SIZE, 0, transport)
{
    Redirector::RedirectorComponent::createComponent(mConnection.getComponentManager(0));
}

ServiceResolver::~ServiceResolver()
{
    mStarting.freeAll();
    mQueue.freeAll();
    removeTimeout();
    mHub.getScheduler().removeByAssociatedObject(this);
}

uint32_t ServiceResolver::getQueuedCount() const
{
    uint32_t count = 0;
    for (const Request* request = mQueue.mpHead; request != nullptr; request = request->mpNext)
        ++count;
    return count;
}

const char* ServiceResolver::redirectorHost(uint32_t environment)
{
    return environment < 4 ? kRedirectorHosts[environment] : nullptr;
}

void ServiceResolver::fillRequest(const CorvaHub& hub, const char* serviceName,
                                  ServerInstanceRequest& request)
{
    const CorvaHub::InitParameters& p = hub.getInitParameters();
    request.mName.set(serviceName);
    request.mEnvironment.set(p.Environment < 4 ? kEnvironments[p.Environment] : "");
    request.mPlatform.set("iPhone");
    request.mConnectionProfile.set(p.UseSecureConnection
                                       ? Redirector::CONNECTIONPROFILE_STANDARD_CLIENT_SECURE
                                       : Redirector::CONNECTIONPROFILE_STANDARD_CLIENT);
    request.mClientName.set(p.ClientName);
    request.mClientVersion.set(p.ClientVersion);
    request.mClientSkuId.set(p.ClientSkuId);
    request.mClientType = static_cast<int32_t>(p.ClientType);
    request.mClientLocale = p.Locale;
    request.mCorvaSDKVersion.set(getCorvaSdkVersionString());
    char text[64];
    std::snprintf(text, sizeof(text), "%s %s", K_BUILD_DATE, K_BUILD_TIME);
    request.mCorvaSDKBuildDate.set(text);
    std::snprintf(text, sizeof(text), "%d.%d.%d.%d", K_NETWORK_SDK_VERSION[0], K_NETWORK_SDK_VERSION[1],
                  K_NETWORK_SDK_VERSION[2], K_NETWORK_SDK_VERSION[3]);
    request.mNetworkSDKVersion.set(text);
}

JobId ServiceResolver::resolveService(const char* serviceName, const Callback& callback)
{
    void* block = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(Request));
    if (block == nullptr)
        return JobId();
    auto* request = new (block) Request();
    std::snprintf(request->maName, sizeof(request->maName), "%s", serviceName ? serviceName : "");
    request->mCallback = callback;
    JobScheduler& scheduler = mHub.getScheduler();
    request->mId = scheduler.reserveJobId();
    mStarting.pushBack(request);
    scheduler.scheduleJob(newJob<MethodCallJob1<ServiceResolver, uint32_t>>(
                              MEM_GROUP_FRAMEWORK, this, &ServiceResolver::startRequest, request->mId.get()),
                          this, 0, request->mId);
    return request->mId;
}

void ServiceResolver::startRequest(uint32_t requestId)
{
    Request* request = mStarting.take(JobId(requestId));
    if (request == nullptr)
        return;
    if (request->maName[0] == '\0') {
        request->mCallback(SDK_ERR_NO_SERVICE_NAME_PROVIDED, nullptr, nullptr, nullptr, 0, 0);
        freeRequest(request);
        return;
    }
    const UserStateProvider* user = mHub.getUserStateProvider(0);
    if (user == nullptr || user->getState() <= CorvaStateProvider::STATE_NETWORK_CONNECTING) {
        request->mCallback(SDK_ERR_INVALID_STATE, request->maName, nullptr, nullptr, 0, 0);
        freeRequest(request);
        return;
    }
    mQueue.pushBack(request);
    switch (mConnection.getState()) {
    case CorvaConnection::ST_CONNECTED:
        if (mQueue.mpHead == request)
            sendFirst();
        break;
    case CorvaConnection::ST_CONNECTING:
        break;
    case CorvaConnection::ST_DISCONNECTED:
        startConnection();
        break;
    }
}

void ServiceResolver::startConnection()
{
    const CorvaHub::InitParameters& p = mHub.getInitParameters();
    JobScheduler& scheduler = mHub.getScheduler();
    // Every start of the connection is bounded: a request that waits for a second connection
    // (after the first answer) must not wait for ever either.
    if (p.ConnectionTimeout != 0 && !mTimeoutJob.isValid() && mQueue.mpHead != nullptr) {
        mTimeoutJob = scheduler.scheduleJob(
            newJob<MethodCallJob1<ServiceResolver, uint32_t>>(
                MEM_GROUP_FRAMEWORK, this, &ServiceResolver::onTimeout, mQueue.mpHead->mId.get()),
            this, p.ConnectionTimeout);
    }
    const char* host = p.RedirectorAddressOverride;
    uint16_t port = p.RedirectorPortOverride != 0 ? p.RedirectorPortOverride : K_REDIRECTOR_PORT;
    if (host[0] == '\0') {
        host = redirectorHost(p.Environment);
        port = K_REDIRECTOR_PORT;
        if (host == nullptr)
            return; // no redirector for this environment: the request waits for its time-out
    }
    mConnection.connect(
        host, port, 1,
        CorvaConnection::ConnectCallback::bind<ServiceResolver, &ServiceResolver::onConnect>(this),
        CorvaConnection::ConnectCallback::bind<ServiceResolver, &ServiceResolver::onDisconnect>(this),
        CorvaConnection::ReconnectionCallback(), CorvaConnection::ReconnectionCallback());
}

void ServiceResolver::sendFirst()
{
    Request* request = mQueue.mpHead;
    if (request == nullptr)
        return;
    ComponentManager* manager = mConnection.getComponentManager(0);
    ServerInstanceRequest record(MEM_GROUP_FRAMEWORK_TEMP);
    fillRequest(mHub, request->maName, record);
    AnswerJob* job = newJob<AnswerJob>(
        MEM_GROUP_FRAMEWORK_TEMP, Redirector::RedirectorComponent::COMPONENT_ID,
        uint16_t{Redirector::RedirectorComponent::CMD_GET_SERVER_INSTANCE}, nullptr, manager,
        AnswerJob::Callback::bind<ServiceResolver, &ServiceResolver::onAnswer>(this));
    if (job == nullptr || manager == nullptr) {
        if (job != nullptr)
            deleteJob(job);
        return; // the time-out answers the request
    }
    mInFlight = manager->sendRequest(Redirector::RedirectorComponent::COMPONENT_ID,
                                     Redirector::RedirectorComponent::CMD_GET_SERVER_INSTANCE, &record, job,
                                     request->mId, K_RPC_TIMEOUT_MS, this);
    // Cancelling by the caller's callback object also cancels the call to the redirector.
    RpcJobBase::addTitleCbAssociatedObject(mHub.getScheduler(), mInFlight, request->mCallback);
}

void ServiceResolver::onConnect(int32_t error, int32_t sslCode, int32_t socketError)
{
    if (mQueue.mpHead == nullptr) {
        scheduleDisconnect();
        return;
    }
    if (error == 0) {
        sendFirst();
        return;
    }
    Request* request = mQueue.popFront();
    request->mCallback(error, request->maName, nullptr, nullptr, sslCode, socketError);
    freeRequest(request);
    scheduleDisconnect();
}

void ServiceResolver::onDisconnect(int32_t error, int32_t sslCode, int32_t socketError)
{
    Request* request = mQueue.popFront();
    if (request == nullptr)
        return;
    request->mCallback(error, request->maName, nullptr, nullptr, sslCode, socketError);
    freeRequest(request);
    if (mQueue.mpHead != nullptr && mConnection.getState() == CorvaConnection::ST_DISCONNECTED)
        startConnection();
}

void ServiceResolver::onAnswer(const ServerInstanceInfo* info, const ServerInstanceError* errorRecord,
                               int32_t error, JobId)
{
    mInFlight = JobId();
    removeTimeout();
    Request* request = mQueue.popFront();
    if (request == nullptr)
        return;
    if (error == 0 && info != nullptr && info->mSecure == 0 && mHub.getInitParameters().UseSecureConnection) {
        // A plain server instance would carry the log-in in the clear.
        request->mCallback(SDK_ERR_CONN_FAILED, request->maName, nullptr, nullptr, 0, 0);
    } else {
        request->mCallback(error, request->maName, error == 0 ? info : nullptr,
                           error != 0 ? errorRecord : nullptr, 0, 0);
    }
    freeRequest(request);
    scheduleDisconnect();
}

void ServiceResolver::onTimeout(uint32_t requestId)
{
    mTimeoutJob = JobId();
    Request* request = mQueue.take(JobId(requestId));
    if (request != nullptr) {
        request->mCallback(SDK_ERR_RESOLVER_TIMEOUT, request->maName, nullptr, nullptr, 0, 0);
        freeRequest(request);
    }
    mConnection.disconnect();
    // A request queued behind the one that timed out would otherwise wait for ever: it gets a
    // connection of its own, bounded by a time-out of its own.
    if (mQueue.mpHead != nullptr)
        startConnection();
}

void ServiceResolver::scheduleDisconnect()
{
    mHub.getScheduler().scheduleJob(
        newJob<MethodCallJob<ServiceResolver>>(MEM_GROUP_FRAMEWORK, this, &ServiceResolver::disconnectJob),
        this, 0);
}

void ServiceResolver::disconnectJob()
{
    // A request made from an answer's callback may have gone out at once on the still open
    // connection; closing it now would fail that request for nothing. Its own answer closes it.
    if (mInFlight.isValid() && mConnection.getState() == CorvaConnection::ST_CONNECTED)
        return;
    mConnection.disconnect();
    removeTimeout();
    if (mQueue.mpHead != nullptr)
        startConnection();
}

void ServiceResolver::removeTimeout()
{
    if (mTimeoutJob.isValid())
        mHub.getScheduler().removeJob(mTimeoutJob);
    mTimeoutJob = JobId();
}

} // namespace Corva
