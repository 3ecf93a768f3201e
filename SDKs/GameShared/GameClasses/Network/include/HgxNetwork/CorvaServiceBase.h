#pragma once
// What every online-services (Corva) service shares: a table of the requests still waiting for
// their answer (10 entries of request type and operation id, taken from a free-list stack), the
// service's own result and update queues, which its collection moves into the frame's queues
// before each game update, and the translation of the online client's error codes into the
// game's errors through the service's table. Every answer is a ServerServiceResult {operation id,
// game error, client error (-1 when there is none)}, possibly followed by the service's own
// fields. Main thread only.

#include <cstdint>

#include "HgxNetwork/BaseMessageQueue.h"
#include "HgxNetwork/NetworkServiceBase.h"

namespace Corva {
class CorvaHub;
namespace CorvaNetworkAdapter {
class ConnApiAdapter;
}
} // namespace Corva

namespace HgxMemory {
class HeapMallocRefCoreAllocator;
}

namespace HgxNetwork {

// One row of a service's error table: the client's error code and the game error it gives.
struct CorvaErrorMapping {
    int32_t miCorvaError;
    EServerError meServerError;
};

class CorvaServiceBase : public NetworkServiceBase {
public:
    static constexpr int32_t KI_PENDING_OPERATIONS = 10;
    static constexpr int32_t KI_RESULT_MESSAGES = 10;
    static constexpr int32_t KI_UPDATE_MESSAGES = 5;
    // Room for every result to carry two pointers after the common fields.
    static constexpr int32_t KI_RESULT_BYTES = KI_RESULT_MESSAGES * 32;
    static constexpr int32_t KI_UPDATE_BYTES = KI_UPDATE_MESSAGES * 16;
    static constexpr int32_t KI_NO_CORVA_ERROR = -1;
    // The client's codes for a lost connection and a request that timed out (its own and the
    // server's).
    static constexpr int32_t KI_SDK_ERR_SERVER_DISCONNECT = static_cast<int32_t>(0x800E0000u);
    static constexpr int32_t KI_ERR_DISCONNECTED = 0x40060000;
    static constexpr int32_t KI_SDK_ERR_RPC_TIMEOUT = static_cast<int32_t>(0x80040000u);
    static constexpr int32_t KI_ERR_TIMEOUT = 0x40050000;

    // Empties the table and the queues and installs the error table (rows, count).
    void Construct(const CorvaErrorMapping* errors, int32_t errorCount);
    // Every entry free again: 9, 8, ..., 0 on the stack, so entry 0 is taken first.
    bool Prepare();
    void Destruct();

    // The online client's hub came (its allocator and network adapter, which may be null) or goes.
    // The base keeps the hub.
    virtual void Initialise(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator,
                            Corva::CorvaNetworkAdapter::ConnApiAdapter* adapter);
    virtual void Shutdown(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator);
    Corva::CorvaHub* GetHub() const { return mpHub; }

    // Takes a free entry for the request; without one, answers {operation, 7, -1} at once and
    // gives false.
    bool TakeEntry(int32_t type, int32_t operation);
    // Answers every waiting request of the type with the errors and frees its entry.
    void CompleteType(int32_t type, int32_t error, int32_t corvaError);
    // The same with a longer result of size bytes, copied for each request with its operation id.
    void CompleteType(int32_t type, ServerServiceResult* result, int32_t size);
    // Answers every waiting request, whatever its type.
    void CompleteAll(int32_t error, int32_t corvaError);
    // Frees the entries of the operation without answering.
    void FreeOperation(int32_t operation);
    // The type of the operation's waiting request, or -1.
    int32_t FindOperationType(int32_t operation) const;
    int32_t GetPendingCount() const;

    // Posts a result of size bytes (at least a ServerServiceResult); false when the queue is full.
    bool PostResult(const ServerServiceResult* result, int32_t size);
    bool PostResult(int32_t operation, int32_t error, int32_t corvaError);

    // 0 for 0; 2 for a lost connection, 3 for a time-out; else the first row of the table for the
    // code, 1 when none names it.
    EServerError TranslateCorvaError(int32_t error) const;

    // Appends the service's queues to the frame's and empties them.
    void MoveQueues(ServerServiceUpdatesQueue* updates, ServerServiceResultsQueue* results);
    const ServerServiceResultsQueue& GetResults() const { return mResults; }
    const ServerServiceUpdatesQueue& GetUpdates() const { return mUpdates; }

private:
    struct PendingOperation {
        int32_t miType;
        int32_t miOperationId;
    };
    void Free(int32_t index);

    Corva::CorvaHub* mpHub = nullptr;
    PendingOperation maPending[KI_PENDING_OPERATIONS] = {};
    int32_t maFree[KI_PENDING_OPERATIONS] = {};
    int32_t miFreeCount = 0;
    uint64_t muUsedMask = 0;
    HgxContainers::FixedMessageQueue<ServerServiceResult, KI_RESULT_MESSAGES, KI_RESULT_BYTES, false>
        mResults;
    HgxContainers::FixedMessageQueue<ServerServiceUpdate, KI_UPDATE_MESSAGES, KI_UPDATE_BYTES, false>
        mUpdates;
    const CorvaErrorMapping* mpErrors = nullptr;
    int32_t miErrorCount = 0;
};

} // namespace HgxNetwork
