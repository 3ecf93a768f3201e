#include "CorvaSDK/CorvaConnection.h"

#include <cstdio>
#include <cstring>

#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/Debug.h"
#include "CorvaSDK/RpcJob.h"
#include "FrameworkArray.h"
#include "PrintEncoder.h"

namespace Corva {

namespace {

constexpr uint32_t K_DEFAULT_RECEIVE_SIZE = 32768;
constexpr uint32_t K_DEFAULT_SEND_SIZE = 524288;
constexpr uint32_t K_MESSAGE_NUMBER_LIMIT = 0x100000;
constexpr uint32_t K_LOG_BUFFER_SIZE = 1024;

void discardLine(const char* line, void*)
{
    DebugLinePrinter(line);
}

CorvaConnection::LogLineSink gLogSink = &discardLine;
void* gLogContext = nullptr;

} // namespace

ProtoFire::CreateParams CorvaConnection::framingParams(CorvaConnection* self, uint32_t receiveSize,
                                                       uint32_t maxReceiveSize, uint32_t sendSize,
                                                       uint32_t overflowSendSize, FireTransport* transport)
{
    ProtoFire::CreateParams params;
    params.miReceiveSize = receiveSize == 0 ? K_DEFAULT_RECEIVE_SIZE : receiveSize;
    if (maxReceiveSize < K_MIN_MAX_RECEIVE_SIZE)
        maxReceiveSize = K_MIN_MAX_RECEIVE_SIZE;
    else if (maxReceiveSize < params.miReceiveSize)
        maxReceiveSize = params.miReceiveSize;
    params.miMaxReceiveSize = maxReceiveSize;
    params.miSendSize = sendSize == 0 ? K_DEFAULT_SEND_SIZE : sendSize;
    params.miOverflowSendSize = overflowSendSize < sendSize ? 0 : overflowSendSize;
    params.mOnConnect =
        ProtoFire::ConnectCallback::bind<CorvaConnection, &CorvaConnection::onFramingConnect>(self);
    params.mOnDisconnect =
        ProtoFire::ConnectCallback::bind<CorvaConnection, &CorvaConnection::onFramingDisconnect>(self);
    params.mOnPacket = ProtoFire::PacketCallback::bind<CorvaConnection, &CorvaConnection::onPacket>(self);
    params.mpTransport = transport;
    return params;
}

CorvaConnection::CorvaConnection(CorvaHub& hub, uint32_t receiveSize, uint32_t maxReceiveSize,
                                 uint32_t sendSize, uint32_t overflowSendSize, FireTransport* transport,
                                 ComponentManager* sharedManagers)
    : mHub(hub),
      mFire(framingParams(this, receiveSize, maxReceiveSize, sendSize, overflowSendSize, transport)),
      miUserCount(hub.getUserCount()), mbOwnsManagers(sharedManagers == nullptr)
{
    mpComponentManagers = mbOwnsManagers ? newArray<ComponentManager>(miUserCount) : sharedManagers;
    if (mpComponentManagers != nullptr) {
        for (uint32_t user = 0; user < miUserCount; ++user)
            mpComponentManagers[user].init(this, user);
    }
}

CorvaConnection::~CorvaConnection()
{
    if (meState != ST_DISCONNECTED || isReconnecting())
        disconnect();
    JobScheduler& scheduler = mHub.getScheduler();
    // No RPC may outlive the connection whose component managers it names, and no job of the
    // connection may run after it.
    scheduler.cancelByProvider(this, SDK_ERR_SERVER_DISCONNECT);
    scheduler.removeByAssociatedObject(this);
    mHub.getIdlers().removeDispatchee(this);
    if (mbOwnsManagers) {
        deleteArray(mpComponentManagers, miUserCount);
    } else if (mpComponentManagers != nullptr) {
        // The managers stay with their owner, sending nothing from now on.
        for (uint32_t user = 0; user < miUserCount; ++user)
            mpComponentManagers[user].init(nullptr, user);
    }
}

ComponentManager* CorvaConnection::getComponentManager(uint32_t userIndex) const
{
    return userIndex < miUserCount && mpComponentManagers ? &mpComponentManagers[userIndex] : nullptr;
}

void CorvaConnection::connect(const char* host, uint16_t port, int8_t secure,
                              const ConnectCallback& onConnect, const ConnectCallback& onDisconnect,
                              const ReconnectionCallback& onReconnectionBegin,
                              const ReconnectionCallback& onReconnectionEnd)
{
    mHub.getIdlers().addDispatchee(this);
    mOnConnect = onConnect;
    mOnDisconnect = onDisconnect;
    mOnReconnectionBegin = onReconnectionBegin;
    mOnReconnectionEnd = onReconnectionEnd;
    if (meState != ST_DISCONNECTED) {
        Debug::callVerifyHook("false && \"Cannot connect while already connecting.\"", "corvaconnection",
                              181);
        return;
    }
    std::snprintf(maHost, sizeof(maHost), "%s", host ? host : "");
    miPort = port;
    mbSecure = secure != 0;
    meState = ST_CONNECTING;
    mHub.getScheduler().scheduleJob(
        newJob<MethodCallJob<CorvaConnection>>(MEM_GROUP_FRAMEWORK, this, &CorvaConnection::beginConnection),
        this, 0);
}

void CorvaConnection::beginConnection()
{
    const int32_t result = mFire.connect(mbSecure, maHost, miPort, false);
    if (result == 0)
        return;
    const int32_t sslCode = mFire.streamStatus(FireTransport::K_FAIL);
    disconnect();
    mOnConnect(SDK_ERR_CONN_FAILED, sslCode, result);
}

void CorvaConnection::onFramingConnect(int32_t error, int32_t sslCode, int32_t socketError)
{
    if (error == 0) {
        meState = ST_CONNECTED;
        miLastSendTick = mHub.getScheduler().now();
    }
    if (!isReconnecting()) {
        if (error != 0)
            disconnect();
        mOnConnect(error, sslCode, socketError);
        return;
    }
    // The reconnection ended one way or the other: its time-out is no longer needed.
    mHub.getScheduler().removeJob(mReconnectionJob);
    if (error != 0) {
        mOnReconnectionEnd(false);
        onFramingDisconnect(error, sslCode, socketError);
        return;
    }
    mOnReconnectionEnd(true);
    mReconnectionJob = JobId();
}

void CorvaConnection::scheduleHandleDisconnect(int32_t error, int32_t sslCode, int32_t socketError,
                                               uint32_t delayMs)
{
    mReconnectionJob = JobId();
    const JobId id = mHub.getScheduler().scheduleJob(
        newJob<MethodCallJob3<CorvaConnection, int32_t, int32_t, int32_t>>(
            MEM_GROUP_FRAMEWORK, this, &CorvaConnection::handleDisconnect, error, sslCode, socketError),
        this, delayMs);
    (void)id;
}

void CorvaConnection::onFramingDisconnect(int32_t error, int32_t sslCode, int32_t socketError)
{
    JobScheduler& scheduler = mHub.getScheduler();
    if (!isReconnecting() && error == SDK_ERR_SERVER_DISCONNECT && mbReconnectionAllowed) {
        miReconnectionCodes[0] = sslCode;
        miReconnectionCodes[1] = socketError;
        mReconnectionJob =
            scheduler.scheduleJob(newJob<MethodCallJob3<CorvaConnection, int32_t, int32_t, int32_t>>(
                                      MEM_GROUP_FRAMEWORK, this, &CorvaConnection::handleDisconnect,
                                      SDK_ERR_SERVER_DISCONNECT, sslCode, socketError),
                                  this, mHub.getInitParameters().ConnectionTimeout);
        mOnReconnectionBegin(true);
        scheduler.scheduleJob(
            newJob<MethodCallJob<CorvaConnection>>(MEM_GROUP_FRAMEWORK, this, &CorvaConnection::reconnectJob),
            this, 0);
        return;
    }
    scheduleHandleDisconnect(error, sslCode, socketError, 0);
}

void CorvaConnection::reconnectJob()
{
    if (mFire.getState() == ProtoFire::ST_RECONNECTING)
        return;
    if (mFire.getState() == ProtoFire::ST_IDLE) {
        const int32_t result = mFire.connect(mbSecure, maHost, miPort, true);
        if (result == 0)
            return;
        const int32_t sslCode = mFire.streamStatus(FireTransport::K_FAIL);
        disconnect();
        mOnDisconnect(SDK_ERR_CONN_FAILED, sslCode, result);
        return;
    }
    disconnect();
    mOnDisconnect(ERR_SYSTEM, 0, 0);
}

void CorvaConnection::handleDisconnect(int32_t error, int32_t sslCode, int32_t socketError)
{
    disconnect();
    mOnDisconnect(error, sslCode, socketError);
}

void CorvaConnection::clearAddress()
{
    maHost[0] = '\0';
    miPort = 0;
    mbSecure = false;
}

void CorvaConnection::disconnect()
{
    JobScheduler& scheduler = mHub.getScheduler();
    if (isReconnecting()) {
        mOnReconnectionEnd(false);
        const JobId timeout = mReconnectionJob;
        mReconnectionJob = JobId();
        // The reconnection's time-out runs at once and ends the connection through handle
        // disconnect, as it would have when its time came. When it is that time-out running now,
        // the connection ends here: otherwise its failure would be reported while the stream
        // went on reconnecting.
        const Job* job = scheduler.getJob(timeout);
        if (job != nullptr && !job->isExecuting()) {
            scheduler.removeJob(timeout);
            scheduleHandleDisconnect(SDK_ERR_SERVER_DISCONNECT, miReconnectionCodes[0],
                                     miReconnectionCodes[1], 0);
            return;
        }
    }
    scheduler.cancelByProvider(this, SDK_ERR_SERVER_DISCONNECT);
    if (meState != ST_DISCONNECTED || mFire.getState() != ProtoFire::ST_IDLE) {
        mFire.reset();
        meState = ST_DISCONNECTED;
        clearAddress();
    }
    mHub.getIdlers().removeDispatchee(this);
}

void CorvaConnection::reconnect(int32_t error)
{
    mHub.getScheduler().cancelByProvider(this, SDK_ERR_SERVER_DISCONNECT);
    mReconnectionJob = JobId();
    if (meState != ST_DISCONNECTED || mFire.getState() != ProtoFire::ST_IDLE) {
        mFire.reset();
        meState = ST_DISCONNECTED;
    }
    onFramingDisconnect(error, 0, 0);
}

JobId CorvaConnection::sendRequest(uint16_t componentId, uint16_t commandId, const Tdf* request,
                                   RpcJobBase* job, JobId reservedId, uint32_t timeoutMs, uint32_t userIndex,
                                   void* associatedObject)
{
    JobScheduler& scheduler = mHub.getScheduler();
    if (job == nullptr)
        return JobId();
    if (meState != ST_CONNECTED) {
        job->setError(SDK_ERR_NOT_CONNECTED);
        return scheduler.scheduleJob(job, associatedObject, 0, reservedId);
    }
    uint32_t number = miNextMessageNumber;
    if (number >= K_MESSAGE_NUMBER_LIMIT)
        number = 0;
    miNextMessageNumber = number + 1;
    // The encoder only reads the record.
    Tdf* record = const_cast<Tdf*>(request);
    const int32_t sent = mFire.send(userIndex, componentId, commandId, FireFrame::MESSAGE, number, record);
    if (sent < 0) {
        job->setError(SDK_ERR_RPC_SEND_FAILED);
        return scheduler.scheduleJob(job, associatedObject, 0, reservedId);
    }
    logMessage(getComponentManager(userIndex), "->", record, number, componentId, commandId, 0);
    job->setProvider(this, number);
    miLastSendTick = scheduler.now();
    return scheduler.scheduleJob(job, associatedObject, timeoutMs, reservedId);
}

void CorvaConnection::onPacket(const FireFrame& frame, RawBuffer& payload)
{
    ComponentManager* manager = getComponentManager(frame.miUserIndex);
    if (frame.miMessageType == FireFrame::REPLY || frame.miMessageType == FireFrame::ERROR_REPLY) {
        const int32_t error = frame.error();
        logMessage(manager, "<-", nullptr, frame.miMessageNumber, frame.miComponentId, frame.miCommandId,
                   error);
        JobScheduler& scheduler = mHub.getScheduler();
        auto* job = dynamic_cast<RpcJobBase*>(scheduler.getJob(this, frame.miMessageNumber));
        if (job == nullptr)
            return; // timed out or cancelled: nobody waits for it any more
        scheduler.removeJob(job, false);
        job->handleReply(error, mFire.getDecoder(), payload);
        deleteJob(job);
        return;
    }
    if (frame.miMessageType == FireFrame::NOTIFICATION && manager != nullptr)
        manager->handleNotification(frame.miComponentId, frame.miCommandId, payload.data(),
                                    payload.datasize());
}

uint32_t CorvaConnection::getOutstandingRequestCount() const
{
    return mHub.getScheduler().countByProvider(this);
}

void CorvaConnection::idle(uint32_t, uint32_t)
{
    mFire.idle();
}

void CorvaConnection::logMessage(ComponentManager* manager, const char* prefix, Tdf* record,
                                 uint32_t messageNumber, uint16_t componentId, uint16_t commandId,
                                 int32_t error)
{
    char errorText[128] = "";
    if (error != 0)
        std::snprintf(errorText, sizeof(errorText), ", ERR[%s (0x%X)]",
                      manager ? manager->getErrorName(error) : "", static_cast<unsigned>(error));
    char line[256];
    std::snprintf(line, sizeof(line), "%s component %u command %u message %u%s\n", prefix, componentId,
                  commandId, messageNumber, errorText);
    gLogSink(line, gLogContext);
    if (record == nullptr)
        return;
    uint8_t text[K_LOG_BUFFER_SIZE];
    RawBuffer buffer(text, sizeof(text));
    // The record's lines sit one level in, under the message's own line.
    PrintEncoder printer(1);
    printer.setBuffer(buffer);
    printer.setLineCallback(gLogSink, gLogContext);
    printer.visit(*record, *record);
}

void CorvaConnection::setLogLineSink(LogLineSink sink, void* context)
{
    gLogSink = sink ? sink : &discardLine;
    gLogContext = sink ? context : nullptr;
}

} // namespace Corva
