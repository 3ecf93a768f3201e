#pragma once
// One network service: it registers the request types it serves with a collection, takes the
// requests of those types after each game update's simulation and answers later through its own
// queues, which its collection moves into the frame queues.

#include "HgxNetwork/ServerServiceMessages.h"

namespace HgxNetwork {

class NetworkServiceCollection;

class NetworkServiceBase {
public:
    virtual ~NetworkServiceBase() = default;
    virtual void RegisterServices(NetworkServiceCollection* collection) = 0;
    virtual void ProcessServerServiceRequest(const ServerServiceRequest* request) = 0;
    virtual void CancelServerOperation(int operation) = 0;
    virtual const char* GetDebugName() = 0;

    void Construct() { }
    bool Prepare() { return true; }
    bool Release() { return true; }
    void Destruct() { }
};

} // namespace HgxNetwork
