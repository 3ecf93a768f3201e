#include "HgxNetwork/CorvaServiceBase.h"

namespace HgxNetwork {

void CorvaServiceBase::Construct(const CorvaErrorMapping* errors, int32_t errorCount)
{
    NetworkServiceBase::Construct();
    mpHub = nullptr;
    muUsedMask = 0;
    miFreeCount = 0;
    mResults.Clear();
    mUpdates.Clear();
    mpErrors = errors;
    miErrorCount = errors != nullptr ? errorCount : 0;
}

bool CorvaServiceBase::Prepare()
{
    NetworkServiceBase::Prepare();
    muUsedMask = 0;
    for (int32_t i = 0; i < KI_PENDING_OPERATIONS; ++i)
        maFree[i] = KI_PENDING_OPERATIONS - 1 - i;
    miFreeCount = KI_PENDING_OPERATIONS;
    return true;
}

void CorvaServiceBase::Destruct()
{
    mpHub = nullptr;
    mResults.Clear();
    mUpdates.Clear();
    muUsedMask = 0;
    miFreeCount = 0;
    NetworkServiceBase::Destruct();
}

void CorvaServiceBase::Initialise(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator*,
                                  Corva::CorvaNetworkAdapter::ConnApiAdapter*)
{
    mpHub = hub;
}

void CorvaServiceBase::Shutdown(Corva::CorvaHub*, HgxMemory::HeapMallocRefCoreAllocator*)
{
    mpHub = nullptr;
}

bool CorvaServiceBase::TakeEntry(int32_t type, int32_t operation)
{
    if (miFreeCount <= 0) {
        PostResult(operation, E_SERVER_ERROR_NO_ROOM, KI_NO_CORVA_ERROR);
        return false;
    }
    const int32_t index = maFree[--miFreeCount];
    muUsedMask |= uint64_t{1} << index;
    maPending[index] = {type, operation};
    return true;
}

void CorvaServiceBase::Free(int32_t index)
{
    muUsedMask &= ~(uint64_t{1} << index);
    maFree[miFreeCount++] = index;
}

void CorvaServiceBase::CompleteType(int32_t type, int32_t error, int32_t corvaError)
{
    ServerServiceResult result{0, error, corvaError};
    CompleteType(type, &result, static_cast<int32_t>(sizeof(result)));
}

void CorvaServiceBase::CompleteType(int32_t type, ServerServiceResult* result, int32_t size)
{
    for (int32_t i = 0; i < KI_PENDING_OPERATIONS; ++i) {
        if ((muUsedMask & (uint64_t{1} << i)) == 0 || maPending[i].miType != type)
            continue;
        result->miOperationId = maPending[i].miOperationId;
        PostResult(result, size);
        Free(i);
    }
}

void CorvaServiceBase::CompleteAll(int32_t error, int32_t corvaError)
{
    for (int32_t i = 0; i < KI_PENDING_OPERATIONS; ++i) {
        if ((muUsedMask & (uint64_t{1} << i)) == 0)
            continue;
        PostResult(maPending[i].miOperationId, error, corvaError);
        Free(i);
    }
}

void CorvaServiceBase::FreeOperation(int32_t operation)
{
    for (int32_t i = 0; i < KI_PENDING_OPERATIONS; ++i) {
        if ((muUsedMask & (uint64_t{1} << i)) != 0 && maPending[i].miOperationId == operation)
            Free(i);
    }
}

int32_t CorvaServiceBase::FindOperationType(int32_t operation) const
{
    for (int32_t i = 0; i < KI_PENDING_OPERATIONS; ++i) {
        if ((muUsedMask & (uint64_t{1} << i)) != 0 && maPending[i].miOperationId == operation)
            return maPending[i].miType;
    }
    return -1;
}

int32_t CorvaServiceBase::GetPendingCount() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < KI_PENDING_OPERATIONS; ++i)
        count += (muUsedMask >> i) & 1u;
    return count;
}

bool CorvaServiceBase::PostResult(const ServerServiceResult* result, int32_t size)
{
    return mResults.Post(result, size, 0);
}

bool CorvaServiceBase::PostResult(int32_t operation, int32_t error, int32_t corvaError)
{
    const ServerServiceResult result{operation, error, corvaError};
    return PostResult(&result, static_cast<int32_t>(sizeof(result)));
}

EServerError CorvaServiceBase::TranslateCorvaError(int32_t error) const
{
    if (error == 0)
        return E_SERVER_ERROR_NONE;
    if (error == KI_SDK_ERR_SERVER_DISCONNECT || error == KI_ERR_DISCONNECTED)
        return E_SERVER_ERROR_DISCONNECTED;
    if (error == KI_SDK_ERR_RPC_TIMEOUT || error == KI_ERR_TIMEOUT)
        return E_SERVER_ERROR_TIMED_OUT;
    for (int32_t i = 0; i < miErrorCount; ++i) {
        if (mpErrors[i].miCorvaError == error)
            return mpErrors[i].meServerError;
    }
    return E_SERVER_ERROR_FAILED;
}

void CorvaServiceBase::MoveQueues(ServerServiceUpdatesQueue* updates, ServerServiceResultsQueue* results)
{
    if (updates != nullptr)
        updates->Append(mUpdates);
    if (results != nullptr)
        results->Append(mResults);
    mUpdates.Clear();
    mResults.Clear();
}

} // namespace HgxNetwork
