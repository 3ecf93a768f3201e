#include "CSNetwork/ServerOperation.h"

#include <cstring>

#include "CSNetwork/NetworkInputInterface.h"
#include "CSNetwork/NetworkManagerState.h"

namespace Network {

int32_t ServerOperation::siNextOperationId = 0;

int32_t ServerOperation::NextOperationId()
{
    const int32_t id = siNextOperationId;
    siNextOperationId = id + 1 >= KI_NUM_IDS ? 0 : id + 1;
    return id;
}

void ServerOperation::Clear()
{
    std::memset(maResult, 0, sizeof(maResult));
    meState = E_STATE_IDLE;
    miError = 0;
    miSDKError = -1;
    mpCallback = nullptr;
    mpUserData = nullptr;
}

void ServerOperation::Construct()
{
    Clear();
    miOperationId = KI_UNSET_ID;
}

void ServerOperation::Destruct()
{
    Clear();
}

void ServerOperation::Finish()
{
    Clear();
}

void ServerOperation::StartInternal(HgxNetwork::ServerServiceRequest* request, int32_t size,
                                    UpdateCallback callback, void* userData)
{
    mpCallback = callback;
    mpUserData = userData;
    if (CSNetwork::NetworkInputInterface::RequestServerService(request, size, request->miType)) {
        meState = E_STATE_RUNNING;
        return;
    }
    meState = E_STATE_FINISHED;
    miError = HgxNetwork::E_SERVER_ERROR_NO_ROOM;
    miSDKError = -1;
}

void ServerOperation::Update()
{
    const CSNetwork::NetworkManagerState* state = CSNetwork::NetworkManagerState::GetNetworkManagerState();
    if (state == nullptr)
        return;
    const HgxNetwork::ServerServiceUpdatesQueue* updates = state->GetServerServiceUpdates();
    for (int32_t i = 0; updates != nullptr && i < updates->GetCount(); ++i) {
        if (updates->GetMessage(i)->miOperationId == miOperationId && mpCallback != nullptr)
            mpCallback(updates->GetMessage(i), mpUserData);
    }
    const HgxNetwork::ServerServiceResultsQueue* results = state->GetServerServiceResults();
    for (int32_t i = 0; results != nullptr && i < results->GetCount(); ++i) {
        const HgxNetwork::ServerServiceResult* result = results->GetMessage(i);
        // A message too short to be a result is no answer.
        if (results->GetLength(i) < static_cast<int32_t>(sizeof(HgxNetwork::ServerServiceResult)) ||
            result->miOperationId != miOperationId)
            continue;
        std::memset(maResult, 0, sizeof(maResult));
        const int32_t length = results->GetLength(i);
        std::memcpy(maResult, result,
                    static_cast<size_t>(
                        length < HgxNetwork::KI_MAX_RESULT_BYTES ? length : HgxNetwork::KI_MAX_RESULT_BYTES));
        miError = result->miError;
        miSDKError = result->miSDKError;
        meState = E_STATE_FINISHED;
    }
}

} // namespace Network
