#pragma once
// The game's connect (type 0) and disconnect (type 39) requests on the online client's connection
// manager. Every connect waiting when the connection state changes is answered together: 0 once
// connected, the translated error when the connection fails (redirector answers: client not
// compatible 11, server sunset 12, server down 13), 4 when the game cancels it. A disconnect is
// carried out before the next game update; it is answered once the connection is down, and the
// collection hears of every drop of an established connection. The first message the server sent
// with the connection is kept for the game's error screen.

#include <cstdint>

#include "CorvaSDK/gen/RedirectorRecords.h"
#include "CorvaSDK/StateProvider.h"
#include "HgxNetwork/CorvaRequestMessages.h"
#include "HgxNetwork/CorvaServiceBase.h"

namespace HgxNetwork {

// Told when an established online connection drops.
class ICorvaDisconnectHandler {
public:
    virtual void OnDisconnectedFromCorva() = 0;

protected:
    ~ICorvaDisconnectHandler() = default;
};

class CorvaConnectionService : public CorvaServiceBase, public Corva::CorvaStateEventHandler {
public:
    static constexpr int32_t KI_MESSAGE_CHARS = 2048;

    void Construct(ICorvaDisconnectHandler* handler);
    bool Prepare() { return CorvaServiceBase::Prepare(); }
    bool Release() { return CorvaServiceBase::Release(); }
    void Destruct() { CorvaServiceBase::Destruct(); }

    void RegisterServices(NetworkServiceCollection* collection) override;
    void ProcessServerServiceRequest(const ServerServiceRequest* request) override;
    void CancelServerOperation(int operation) override;
    const char* GetDebugName() override { return "Connection Service"; }
    void Initialise(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator,
                    Corva::CorvaNetworkAdapter::ConnApiAdapter* adapter) override;
    void Shutdown(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator) override;
    void onCorvaStateChange(Corva::CorvaStateProvider* provider, uint32_t userIndex, int32_t oldState,
                            int32_t newState, int32_t error) override;

    // Moves the answers out, then carries out a disconnect asked for since the last update.
    void ProcessBeforeSimulation(ServerServiceUpdatesQueue* updates, ServerServiceResultsQueue* results);
    void ConnectionMessagesCb(int32_t error, const Corva::Redirector::StringVector* messages);

    // A hub with a user whose state is above 8.
    bool IsConnected() const;
    // The last connection message (UTF-16, terminated) while one is kept, else null.
    const char16_t* GetConnectionMessage() const
    {
        return mbHasConnectionMessage ? maConnectionMessage : nullptr;
    }
    void ClearConnectionMessage() { mbHasConnectionMessage = false; }
    // Why the last connection attempt (or connection) failed, in words; empty while none has
    // failed since the last connect. Each failure is also logged as it happens.
    const char* GetLastFailure() const { return macLastFailure; }

private:
    static constexpr int32_t KI_FAILURE_CHARS = 160;

    int32_t ConnectionState() const;
    void NoteFailure(int32_t error);

    char macLastFailure[KI_FAILURE_CHARS] = {};

    char16_t maConnectionMessage[KI_MESSAGE_CHARS] = {};
    bool mbHasConnectionMessage = false;
    ICorvaDisconnectHandler* mpDisconnectHandler = nullptr;
    bool mbDisconnectRequested = false;
};

} // namespace HgxNetwork
