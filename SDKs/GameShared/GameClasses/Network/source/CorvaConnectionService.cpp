#include "HgxNetwork/CorvaConnectionService.h"

#include <cstdio>
#include <string>

#include "CorvaSDK/ConnectionManager.h"
#include "CorvaSDK/CorvaHub.h"
#include "HgxCore/HgxUnicode.h"
#include "HgxNetwork/ConnectionFailure.h"
#include "HgxNetwork/NetworkServiceCollection.h"
#include "Platform/LogText.h"

namespace HgxNetwork {

namespace {

using Corva::CorvaStateProvider;

// The redirector's refusals the game tells apart; every other one is a plain failure.
constexpr CorvaErrorMapping KA_ERROR_CODE_MAPPING_TABLE[] = {
    {static_cast<int32_t>(0x800D0000u), E_SERVER_ERROR_FAILED}, // SDK_ERR_CONN_FAILED
    {0x00010005, E_SERVER_ERROR_FAILED}, // REDIRECTOR_SERVER_NOT_FOUND
    {0x00020005, E_SERVER_ERROR_FAILED}, // REDIRECTOR_NO_SERVER_CAPACITY
    {0x00030005, E_SERVER_ERROR_FAILED}, // REDIRECTOR_NO_MATCHING_INSTANCE
    {0x00040005, E_SERVER_ERROR_FAILED}, // REDIRECTOR_SERVER_NAME_ALREADY_IN_USE
    {0x00050005, E_SERVER_ERROR_CLIENT_NOT_COMPATIBLE}, // REDIRECTOR_CLIENT_NOT_COMPATIBLE
    {0x00060005, E_SERVER_ERROR_FAILED}, // REDIRECTOR_CLIENT_UNKNOWN
    {0x00070005, E_SERVER_ERROR_FAILED}, // REDIRECTOR_UNKNOWN_CONNECTION_PROFILE
    {0x00080005, E_SERVER_ERROR_SERVER_SUNSET}, // REDIRECTOR_SERVER_SUNSET
    {0x00090005, E_SERVER_ERROR_SERVER_DOWN}, // REDIRECTOR_SERVER_DOWN
    {0x000A0005, E_SERVER_ERROR_FAILED}, // REDIRECTOR_INVALID_PARAMETER
};

Corva::ConnectionManager::ConnectionManager* Connections(Corva::CorvaHub* hub)
{
    return hub != nullptr ? hub->getConnectionManager() : nullptr;
}

} // namespace

void CorvaConnectionService::Construct(ICorvaDisconnectHandler* handler)
{
    CorvaServiceBase::Construct(
        KA_ERROR_CODE_MAPPING_TABLE,
        static_cast<int32_t>(sizeof(KA_ERROR_CODE_MAPPING_TABLE) / sizeof(KA_ERROR_CODE_MAPPING_TABLE[0])));
    mpDisconnectHandler = handler;
    mbDisconnectRequested = false;
    maConnectionMessage[0] = u'\0';
    mbHasConnectionMessage = false;
}

void CorvaConnectionService::RegisterServices(NetworkServiceCollection* collection)
{
    collection->RegisterServiceProvider(E_REQUEST_CONNECT, this);
    collection->RegisterServiceProvider(E_REQUEST_DISCONNECT, this);
}

void CorvaConnectionService::Initialise(Corva::CorvaHub* hub,
                                        HgxMemory::HeapMallocRefCoreAllocator* allocator,
                                        Corva::CorvaNetworkAdapter::ConnApiAdapter* adapter)
{
    CorvaServiceBase::Initialise(hub, allocator, adapter);
    if (hub != nullptr)
        hub->addUserStateEventHandler(this, 0);
}

void CorvaConnectionService::Shutdown(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator)
{
    if (GetHub() != nullptr)
        GetHub()->removeUserStateEventHandler(this, 0);
    CorvaServiceBase::Shutdown(hub, allocator);
}

int32_t CorvaConnectionService::ConnectionState() const
{
    const Corva::ConnectionManager::ConnectionManager* connections = Connections(GetHub());
    return connections != nullptr ? connections->getState() : CorvaStateProvider::STATE_INITIAL;
}

bool CorvaConnectionService::IsConnected() const
{
    Corva::CorvaHub* hub = GetHub();
    if (hub == nullptr || hub->getUserCount() == 0 || hub->getUserStateProvider(0) == nullptr)
        return false;
    return hub->getUserStateProvider(0)->getState() > CorvaStateProvider::STATE_SERVER_CONNECTING;
}

void CorvaConnectionService::ProcessServerServiceRequest(const ServerServiceRequest* request)
{
    if (!TakeEntry(request->miType, request->miOperationId))
        return;
    if (request->miType == E_REQUEST_DISCONNECT) {
        mbDisconnectRequested = true;
        return;
    }
    Corva::ConnectionManager::ConnectionManager* connections = Connections(GetHub());
    if (connections == nullptr) {
        CompleteType(E_REQUEST_CONNECT, E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
        return;
    }
    if (connections->getState() == CorvaStateProvider::STATE_SERVER_CONNECTED) {
        CompleteType(E_REQUEST_CONNECT, E_SERVER_ERROR_NONE, KI_NO_CORVA_ERROR);
        return;
    }
    const auto* connect = reinterpret_cast<const ServerServiceConnectRequest*>(request);
    using Callback = Corva::ConnectionManager::ConnectionManager::RedirectorMessageCallback;
    connections->connect(
        Callback::bind<CorvaConnectionService, &CorvaConnectionService::ConnectionMessagesCb>(this),
        connect->mbFlag != 0);
}

void CorvaConnectionService::CancelServerOperation(int operation)
{
    if (FindOperationType(operation) != E_REQUEST_CONNECT)
        return;
    if (Corva::ConnectionManager::ConnectionManager* connections = Connections(GetHub()))
        connections->disconnect(0);
    CompleteType(E_REQUEST_CONNECT, E_SERVER_ERROR_CANCELLED, KI_NO_CORVA_ERROR);
}

void CorvaConnectionService::ProcessBeforeSimulation(ServerServiceUpdatesQueue* updates,
                                                     ServerServiceResultsQueue* results)
{
    MoveQueues(updates, results);
    if (!mbDisconnectRequested)
        return;
    mbDisconnectRequested = false;
    Corva::ConnectionManager::ConnectionManager* connections = Connections(GetHub());
    if (connections == nullptr)
        CompleteType(E_REQUEST_DISCONNECT, E_SERVER_ERROR_FAILED, KI_NO_CORVA_ERROR);
    else if (connections->getState() > CorvaStateProvider::STATE_NETWORK_CONNECTED)
        connections->disconnect(0);
    else
        CompleteType(E_REQUEST_DISCONNECT, E_SERVER_ERROR_NONE, KI_NO_CORVA_ERROR);
}

void CorvaConnectionService::NoteFailure(int32_t error)
{
    // The connection manager keeps what the stream below it said; a failure it did not note
    // itself is described from the error alone.
    const Corva::ConnectionManager::ConnectionManager* connections = Connections(GetHub());
    Corva::ConnectionManager::ConnectionManager::Failure failure{error, 0, 0};
    if (connections != nullptr && connections->getLastFailure().miError != 0)
        failure = connections->getLastFailure();
    const std::string cause =
        DescribeConnectionFailure(failure.miError, failure.miSslCode, failure.miSocketError);
    std::snprintf(macLastFailure, sizeof macLastFailure, "%s", cause.c_str());
    Platform::Log(
        "Network: the connection to the online services failed: %s (error 0x%08X, SSL %d, socket %d)",
        macLastFailure, static_cast<unsigned>(failure.miError), failure.miSslCode, failure.miSocketError);
}

void CorvaConnectionService::onCorvaStateChange(Corva::CorvaStateProvider*, uint32_t, int32_t oldState,
                                                int32_t newState, int32_t error)
{
    if (newState == CorvaStateProvider::STATE_NETWORK_CONNECTING)
        macLastFailure[0] = '\0';
    if (error != 0) {
        // Only a change to a state without a connection is a connection's failure (a refused
        // log-in keeps the connection).
        if (newState <= CorvaStateProvider::STATE_NETWORK_CONNECTED)
            NoteFailure(error);
        CompleteType(E_REQUEST_CONNECT, TranslateCorvaError(error), error);
    }
    if (newState == CorvaStateProvider::STATE_SERVER_CONNECTED) {
        CompleteType(E_REQUEST_CONNECT, E_SERVER_ERROR_NONE, KI_NO_CORVA_ERROR);
    } else if (newState <= CorvaStateProvider::STATE_NETWORK_CONNECTED &&
               oldState >= CorvaStateProvider::STATE_SERVER_CONNECTING) {
        CompleteType(E_REQUEST_DISCONNECT, E_SERVER_ERROR_NONE, KI_NO_CORVA_ERROR);
        if (mpDisconnectHandler != nullptr)
            mpDisconnectHandler->OnDisconnectedFromCorva();
    }
}

void CorvaConnectionService::ConnectionMessagesCb(int32_t, const Corva::Redirector::StringVector* messages)
{
    if (messages == nullptr || messages->vectorSize() == 0)
        return;
    HgxUnicode::ConvertUtf8ToUtf16N((*messages)[0].c_str(), maConnectionMessage, KI_MESSAGE_CHARS);
    mbHasConnectionMessage = true;
}

} // namespace HgxNetwork
